/*
 * Runs the batch command: reads the options into a BatchRequest, loads an optional design to add
 * to and picks the template for records without one, then either prints a merge preview (dry run)
 * or builds cards from the list and writes a PDF, a design file or both. Exit statuses are 2 for
 * unusable arguments, 1 when reading or writing fails, 3 when records or pictures could not be
 * used, kExitPreflightErrors when the preflight check stops the run, and 0 otherwise. Failures to
 * read the list arrive as BatchError or CFileException and become one line on err.
 */
#include "app/cli/cli_batch.h"

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_design.h"
#include "app/cli/cli_pdf.h"
#include "app/cli/cli_preflight.h"
#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "base/streams/file_exception.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/batch_list.h"
#include "carddata/batch/merge_preview.h"
#include "carddata/templates/data_folders.h"
#include "model/design_format/design_budget.h"
#include "model/design_format/design_file.h"
#include "model/document/multi_card_document.h"

#include <QFileInfo>

#include <map>

namespace {

// Filled by the option parsers built in ParseRequest; an empty string means the option was not
// given.
struct BatchRequest {
    QString list;
    QString sheet;
    bool dryRun = false;
    QString templatePath;
    QString into;
    QString output;
    QString pdf;
    PdfPrintOptions pdfOptions;
};

bool ParseRequest(const QStringList& arguments, BatchRequest& request, QTextStream& err) {
    // --list and --csv both write request.list, so whichever comes later on the command line wins.
    std::map<QString, CliOption> known = {
        {QStringLiteral("--list"), {true, Text(request.list)}},
        {QStringLiteral("--csv"), {true, Text(request.list)}},
        {QStringLiteral("--worksheet"), {true, Text(request.sheet)}},
        {QStringLiteral("--dry-run"), {false, Set(request.dryRun)}},
        {QStringLiteral("--template"), {true, Text(request.templatePath)}},
        {QStringLiteral("--into"), {true, Text(request.into)}},
        {QStringLiteral("-o"), {true, Text(request.output)}},
        {QStringLiteral("--pdf"), {true, Text(request.pdf)}},
    };
    AddPdfOptions(known, request.pdfOptions);
    QString positional;
    const bool parsed = ParseArguments("batch", arguments, known, positional, err);
    // A run needs a list and at least one of -o, --pdf or --dry-run; batch takes no positional
    // argument, so any is refused.
    if (!parsed || !positional.isEmpty() || request.list.isEmpty() ||
        (request.output.isEmpty() && request.pdf.isEmpty() && !request.dryRun)) {
        err << "usage: corvessa-cli batch --list LIST.csv|.xlsx|.ods [--worksheet NAME] "
               "[--template T.dst] [--into DESIGN] "
               "(--dry-run | [-o OUT.dsn] [--pdf OUT.pdf [pdf options]])\n";
        return false;
    }
    return true;
}

// The field mapping, the counts and the problems of a batch, as the merge
// dialog shows them.
void PrintPreview(const MergePreview& preview, QTextStream& out) {
    out << "columns: " << preview.Columns().join(QStringLiteral(", ")) << '\n';
    out << "fields:\n";
    for (const MergeField& field : preview.Fields()) {
        out << "  " << field.name << (field.picture ? " (picture)" : "") << " <- "
            << (field.filled ? (field.picture ? "picture column " : "column ") + field.name
                             : QStringLiteral("nothing"))
            << '\n';
    }
    out << "columns that fill nothing: " << preview.UnusedColumns().join(QStringLiteral(", "))
        << '\n';
    // Cards are records minus skipped ones; for example 10 records with 2 skipped print "cards:
    // 8".
    out << "records: " << preview.RecordCount()
        << "; cards: " << preview.RecordCount() - preview.SkippedCount()
        << "; skipped (no template): " << preview.SkippedCount()
        << "; empty cards (template unreadable): " << preview.EmptyCardCount() << '\n';
    for (const MergeProblem& problem : preview.Problems()) {
        out << "  line " << problem.line << ": " << problem.text << '\n';
    }
}

// What the batch would do, without making anything.
int RunDryRun(COrvikMultiDoc& design, const BatchRequest& request, QTextStream& out,
              QTextStream& err) {
    try {
        const MergePreview preview(design, request.list, TemplateFolder(), request.sheet);
        if (!preview.Read()) {
            err << "corvessa-cli: " << request.list << ": " << kBadInfoFileMessage << '\n';
            return 1;
        }
        PrintPreview(preview, out);
        // Status 3 when the preview finds problems, although nothing is made.
        return preview.Problems().empty() ? 0 : 3;
    } catch (const BatchError& failure) {
        err << "corvessa-cli: " << request.list << ": " << failure.Message() << '\n';
    } catch (const CFileException& failure) {
        err << "corvessa-cli: " << FileProblemMessage(failure.Problem(), request.list) << '\n';
    }
    // Reached only after one of the caught exceptions has been told on err.
    return 1;
}

} // namespace

int RunBatch(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    BatchRequest request;
    if (!ParseRequest(arguments, request, err)) {
        return 2;
    }
    COrvikMultiDoc design;
    if (!request.into.isEmpty()) {
        if (const DesignLoad load = LoadDesign(request.into, design, err); !load) {
            return load.exitStatus;
        }
        // As when the program opens it.
        if (!IsTemplatePath(request.into)) {
            design.TemplatePath = request.into;
        }
    }
    // Applied after --into, so --template overrides the path taken from the design.
    if (!request.templatePath.isEmpty()) {
        // A path given here is the user's, from the current folder.
        design.TemplatePath =
            ResolveTemplateName(QFileInfo(request.templatePath).absoluteFilePath(), {}, {});
    }
    if (request.dryRun) {
        return RunDryRun(design, request, out, err);
    }
    BatchReport report;
    try {
        // Any exception here ends the run before anything is written.
        report = BatchFromList(design, request.list, {TemplateFolder(), {}}, request.sheet);
    } catch (const BatchError& failure) {
        err << "corvessa-cli: " << request.list << ": " << failure.Message() << '\n';
        return 1;
    } catch (const CFileException& failure) {
        err << "corvessa-cli: " << FileProblemMessage(failure.Problem(), request.list) << '\n';
        return 1;
    }
    // ran is false when the list could not be read as an information file.
    if (!report.ran) {
        err << "corvessa-cli: " << request.list << ": " << kBadInfoFileMessage << '\n';
        return 1;
    }
    // No card was made: status 3, and neither the PDF nor the design is written.
    if (!report.whyNoCard.isEmpty()) {
        err << "corvessa-cli: " << request.list << ": " << report.whyNoCard << '\n';
        return 3;
    }
    // Unbuilt records and picture problems are only reported here; the run goes on and they turn
    // the status into 3.
    if (!report.unbuilt.empty()) {
        err << "corvessa-cli: " << request.list << ": " << UnbuiltRecordsText(report.unbuilt)
            << '\n';
    }
    if (!report.pictureProblems.empty()) {
        err << "corvessa-cli: " << request.list << ": "
            << PictureProblemsText(report.pictureProblems) << '\n';
    }
    // The preflight runs on the built design before any output, so stopping on errors leaves no
    // file written.
    if (!WarnPreflightFindings(design, err)) {
        return kExitPreflightErrors;
    }
    int status = report.unbuilt.empty() && report.pictureProblems.empty() ? 0 : 3;
    if (!request.pdf.isEmpty()) {
        // The PDF title is the list's name without its last suffix, for example "names" for
        // names.csv.
        request.pdfOptions.title = QFileInfo(request.list).completeBaseName();
        // A failed PDF ends the run with 1 before -o is written.
        if (WriteDesignPdf(design, request.pdf, request.pdfOptions, out, err) != 0) {
            return 1;
        }
    }
    // With only --pdf the status still carries 3 for unbuilt records or picture problems.
    if (request.output.isEmpty()) {
        return status;
    }
    QString problem;
    bool written = false;
    {
        // While the design is written, messages meant for a box go to err; the hook lasts only for
        // this block.
        const ScopedHook<UserMessageHandler> toErrorStream(
            &ProcessHooks::userMessage,
            [&err](const QString& text, MessageIcon) { err << "corvessa-cli: " << text << '\n'; });
        written = WriteToFile(design, request.output, TextForm::Text, PrintCheck::Skip, &problem);
    }
    if (!written) {
        err << "corvessa-cli: cannot write " << request.output;
        if (!problem.isEmpty()) {
            err << ": " << problem;
        }
        err << '\n';
        return 1;
    }
    // cardsAdded counts the cards made in this run; CardCount also includes the cards of the
    // --into design.
    out << "added " << report.cardsAdded << " card(s); saved " << design.CardCount()
        << " card(s) to " << request.output << '\n';
    // The design was built here, so it is saved; reading it again needs the
    // user's consent.
    if (const FileProblem over = DesignBudget().CheckObjects(design)) {
        // Only a warning after a successful write; the status stays as it was.
        err << "corvessa-cli: " << SavedPastBudgetWarning(over, request.output) << '\n';
    }
    return status;
}
