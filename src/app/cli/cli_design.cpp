/*
 * Loads designs for the commands and carries out info, resave and template. Two process-wide
 * flags, set before a command runs, steer LoadDesign: whether a damaged design read in part is
 * used and whether a design past its budget is read. LoadDesign collects the messages the loader
 * would show, replaces them with the tool's own message in the budget and damage cases, prints
 * them on err and turns the outcome into an exit status. Each command loads first, then prints or
 * saves through SaveLoadedDesign.
 */
#include "app/cli/cli_design.h"

#include "base/services/process_hooks.h"
#include "base/services/template_edit_mode.h"
#include "base/services/user_messages.h"
#include "model/design_format/design_budget.h"
#include "model/design_format/design_file.h"
#include "model/document/multi_card_document.h"

#include <map>

namespace {

// Both stay false until the setters are called.
bool acceptDamaged = false;
bool acceptLarge = false;

} // namespace

void SetAcceptLargeDesigns(bool accept) {
    acceptLarge = accept;
}

bool AcceptLargeDesigns() {
    return acceptLarge;
}

void SetAcceptDamagedDesigns(bool accept) {
    acceptDamaged = accept;
}

bool AcceptDamagedDesigns() {
    return acceptDamaged;
}

DesignLoad LoadDesign(const QString& path, COrvikMultiDoc& design, QTextStream& err) {
    // Messages the loading would show in a box go to the error stream.
    QStringList shown;
    FileProblem problem;
    bool loaded = false;
    {
        const ScopedHook<UserMessageHandler> collect(
            &ProcessHooks::userMessage,
            [&shown](const QString& text, MessageIcon) { shown << text; });
        // The hook collects messages only while the file is loaded.
        loaded = LoadDesignFile(design, path, &problem,
                                AcceptLargeDesigns() ? PastBudget::Read : PastBudget::Refuse);
    }
    // A refusal for size replaces every collected message with one naming the budget.
    if (!loaded && IsPastBudget(problem)) {
        shown = QStringList{PastBudgetRefusedMessage(problem, path)};
    }
    // A damaged design read in part gets one message, chosen by the accept flag, instead of
    // whatever the loader said.
    if (loaded && problem.kind == FileFailure::Damaged) {
        // The program's message speaks of a copy opened in a window; the
        // tool says what it does with the part instead.
        shown = QStringList{AcceptDamagedDesigns()
                                ? DamagedDesignReadInPartMessage(path, design.CardCount())
                                : DamagedDesignRefusedMessage(path, design.CardCount())};
    }
    for (const QString& text : shown) {
        err << "corvessa-cli: " << text << '\n';
    }
    // Damaged and unread, or damaged and not accepted, gives kExitDamagedInput; damaged and
    // accepted falls through to 0; otherwise 0 when loaded, 1 when not.
    if (problem.kind == FileFailure::Damaged && (!loaded || !AcceptDamagedDesigns())) {
        return {kExitDamagedInput};
    }
    return {loaded ? 0 : 1};
}

namespace {

QString UsedIndexes(const CDocResource& list) {
    QStringList used;
    // Walks the resource list through next from the entry passed in; for example used entries 0
    // and 2 give "0,2", and no used entry gives "none".
    for (const CDocResource* walk = &list; walk != nullptr; walk = walk->next.get()) {
        if (walk->used) {
            used << QString::number(walk->index);
        }
    }
    return used.isEmpty() ? QStringLiteral("none") : used.join(QLatin1Char(','));
}

void PrintCard(int number, COrvikDoc& card, QTextStream& out) {
    const CardDetails& details = card.details;
    out << "card " << number << ": " << card.GetCardName() << '\n';
    out << "  page: " << details.pageWidth << " x " << details.pageHeight << " design units\n";
    out << "  details: title '" << details.title << "', author '" << details.author
        << "', revision '" << details.revision << "', document '" << details.docNumber
        << "', organisation '" << details.organisation << "', sheets '" << details.sheets
        << "', date '" << details.date << "'\n";
    // std::map keeps the kinds sorted by name, so the counts print alphabetically.
    std::map<QString, int> kinds;
    // Old used marks are cleared first, so only this card's objects mark the resources listed
    // below.
    card.options.ClearAllUsed();
    for (const std::unique_ptr<CDrawingObject>& object : card.Objects()) {
        ++kinds[object->KindName()];
        object->MarkUsedResources(TextForm::Text);
    }
    QStringList counts;
    for (const auto& [kind, count] : kinds) {
        counts << kind + QLatin1Char(' ') + QString::number(count);
    }
    out << "  objects: " << card.Objects().size();
    if (!counts.isEmpty()) {
        out << " (" << counts.join(QStringLiteral(", ")) << ')';
    }
    out << '\n';
    const CardOptions& options = card.options;
    out << "  resources used: fonts " << UsedIndexes(options.fonts) << "; styles "
        << UsedIndexes(options.styles) << "; fills " << UsedIndexes(options.fillStyles)
        << "; pictures " << UsedIndexes(options.metaFiles) << "; embedded fonts "
        << UsedIndexes(options.fontResources) << "; symbols " << UsedIndexes(options.symbols)
        << '\n';
}

} // namespace

int RunInfo(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 1) {
        err << "usage: corvessa-cli info FILE\n";
        return 2;
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(arguments[0], design, err); !load) {
        return load.exitStatus;
    }
    out << arguments[0] << ": " << design.CardCount() << " card(s)\n";
    // Cards are numbered from 1 in the order the design holds them.
    int number = 0;
    for (const std::unique_ptr<COrvikDoc>& card : design.Cards()) {
        PrintCard(++number, *card, out);
    }
    return 0;
}

namespace {

// Saves design to path as the program does; tells out or err how it went.
int SaveLoadedDesign(COrvikMultiDoc& design, const QString& path, QTextStream& out,
                     QTextStream& err) {
    QString problem;
    bool written = false;
    {
        const ScopedHook<UserMessageHandler> report(
            &ProcessHooks::userMessage,
            [&err](const QString& text, MessageIcon) { err << "corvessa-cli: " << text << '\n'; });
        written = WriteToFile(design, path, TextForm::Text, PrintCheck::Skip, &problem);
    }
    if (!written) {
        // The reason names the file, in the program's words (a full disk).
        err << "corvessa-cli: "
            << (problem.isEmpty() ? QStringLiteral("cannot write ") + path : problem) << '\n';
        return 1;
    }
    // The design takes the new path only after a successful write.
    design.filePath = path;
    out << "saved " << design.CardCount() << " card(s) to " << path << '\n';
    return 0;
}

} // namespace

int RunResave(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 2) {
        err << "usage: corvessa-cli resave IN OUT\n";
        return 2;
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(arguments[0], design, err); !load) {
        return load.exitStatus;
    }
    return SaveLoadedDesign(design, arguments[1], out, err);
}

int RunTemplate(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // OUT must be a template path, else the usage line and status 2.
    if (arguments.size() != 2 || !IsTemplatePath(arguments[1])) {
        err << "usage: corvessa-cli template IN OUT.dst\n";
        return 2;
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(arguments[0], design, err); !load) {
        return load.exitStatus;
    }
    // Saved as in template edit mode, so that the template carries its
    // thumbnail and the template bar lists it.
    design.filePath = arguments[1];
    // Template edit mode is process-wide; it is set only for this save and put back as it was.
    const bool wasOn = TemplateEditMode();
    SetTemplateEditMode(true);
    const int status = SaveLoadedDesign(design, arguments[1], out, err);
    SetTemplateEditMode(wasOn);
    return status;
}
