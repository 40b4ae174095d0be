/*
 * Runs three output commands of the command-line tool: card pictures as PNG, the design rewritten
 * with its text as outlines, and printing to a PDF on a named paper size. Each command builds a
 * table of options whose handlers write straight into local variables. ParseArguments fills those
 * variables and the input path. Conflicting combinations are refused with a usage line and status
 * 2. The design is then loaded with LoadDesign, whose exit status is returned on failure. A failed
 * write gives 1 and success gives 0.
 */
#include "app/cli/cli_output.h"

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_design.h"
#include "base/services/process_hooks.h"
#include "base/services/same_file.h"
#include "base/services/user_messages.h"
#include "model/design_format/design_file.h"
#include "model/document/card_document.h"
#include "model/document/design_geometry.h"
#include "model/document/multi_card_document.h"
#include "render/output/card_picture_files.h"
#include "render/output/card_png_export.h"
#include "render/output/print_sheets.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <functional>
#include <map>
#include <optional>

namespace {

// First id of QPageSize's enumeration; PaperNamed walks every id from here up to
// QPageSize::LastPageSize inclusive.
constexpr int kFirstPageSize = 0;
// Pictures finer than a print shop's imagesetter are of no use.
constexpr int kLargestDpi = 2400;

// Messages that writing would show in a box go to the error stream.
ScopedHook<UserMessageHandler> ReportTo(QTextStream& err) {
    // The hook is installed only while the returned object lives, so callers keep it in a block
    // around the write. err is captured by reference and must outlive it. Each message gets the
    // tool's prefix, and the icon is dropped.
    return ScopedHook<UserMessageHandler>(
        &ProcessHooks::userMessage,
        [&err](const QString& text, MessageIcon) { err << "corvessa-cli: " << text << '\n'; });
}

// Linear search over every page size id, comparing each valid size's key with name while ignoring
// case, so "a4" and "A4" both match. The first match wins, and an unknown name gives nullopt.
std::optional<QPageSize> PaperNamed(const QString& name) {
    for (int id = kFirstPageSize; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (size.isValid() && size.key().compare(name, Qt::CaseInsensitive) == 0) {
            return size;
        }
    }
    return std::nullopt;
}

} // namespace

int RunExportPng(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QString input;
    QString output;
    // Zero means the option was not given; every option range starts at 1, so zero never collides
    // with a real value. The same holds for scale and dpi below.
    int cardNumber = 0;
    bool allCards = false;
    int scale = 0;
    int dpi = 0;
    PngExportOptions options;
    const std::map<QString, CliOption> known = {
        {QStringLiteral("--card"), {true, IntIn(cardNumber, 1, 1 << 20)}},
        {QStringLiteral("--all-cards"), {false, Set(allCards)}},
        {QStringLiteral("--scale"), {true, IntIn(scale, 1, 100)}},
        {QStringLiteral("--dpi"), {true, IntIn(dpi, 1, kLargestDpi)}},
        {QStringLiteral("--turn"), {false, Set(options.turn)}},
        {QStringLiteral("-o"), {true, Text(output)}},
    };
    if (!ParseArguments("export-png", arguments, known, input, err)) {
        return 2;
    }
    // Card and all-cards exclude each other, and so do scale and dpi. Both checks rely on zero
    // meaning absent.
    if (input.isEmpty() || output.isEmpty() || (allCards && cardNumber != 0) ||
        (scale != 0 && dpi != 0)) {
        err << "usage: corvessa-cli export-png FILE [--card N | --all-cards] [--scale P | --dpi D] "
               "[--turn] -o OUT.png\n";
        return 2;
    }
    if (scale != 0) {
        options.scalingPercent = scale;
    } else if (dpi != 0) {
        // With neither option, the scaling stays at PngExportOptions' default.
        options.scalingPercent = ScalingForDpi(dpi);
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(input, design, err); !load) {
        return load.exitStatus;
    }
    // Example: --card 3 gives first = last = 3; --all-cards on a five-card design gives 1 to 5;
    // neither option gives card 1 alone.
    int first = cardNumber != 0 ? cardNumber : 1;
    int last = allCards ? design.CardCount() : first;
    // Only first needs checking, because last is either first or the card count. A design with no
    // cards also fails here, since first is at least 1.
    if (first > design.CardCount()) {
        err << "corvessa-cli export-png: " << input << " has " << design.CardCount()
            << " card(s), no card " << first << '\n';
        return 1;
    }
    // The callback receives each card's result; an empty problem means that card was written. Only
    // the overall result decides the exit status.
    const bool written = WriteCardPictures(
        design, first, last, output, allCards, options, [&](const CardPictureResult& result) {
            if (result.problem.isEmpty()) {
                out << "card " << result.number << " written to " << result.path << '\n';
            } else {
                err << "corvessa-cli export-png: cannot write " << result.path << ": "
                    << result.problem << '\n';
            }
        });
    return written ? 0 : 1;
}

int RunExportCurves(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QString input;
    QString output;
    const std::map<QString, CliOption> known = {{QStringLiteral("-o"), {true, Text(output)}}};
    if (!ParseArguments("export-curves", arguments, known, input, err)) {
        return 2;
    }
    if (input.isEmpty() || output.isEmpty()) {
        err << "usage: corvessa-cli export-curves FILE -o OUT.dsn\n";
        return 2;
    }
    // Refuses an output that IsSameFile takes for the input. This happens before anything is
    // loaded, so the design cannot be overwritten by its own curves.
    if (IsSameFile(input, output)) {
        err << "corvessa-cli export-curves: " << UserMessageText(kMessageCurvesOverDesign) << '\n';
        return 1;
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(input, design, err); !load) {
        return load.exitStatus;
    }
    QString problem;
    bool written = false;
    {
        // Messages that writing would show in a box go to err only while this block runs. The hook
        // is removed before the result is reported.
        const ScopedHook<UserMessageHandler> report = ReportTo(err);
        written = WriteToFile(design, output, TextForm::Outlines, PrintCheck::Warn, &problem);
    }
    if (!written) {
        err << "corvessa-cli export-curves: cannot write " << output << ": " << problem << '\n';
        return 1;
    }
    out << design.CardCount() << " card(s) in curves written to " << output << '\n';
    return 0;
}

int RunPrint(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QString input;
    QString output;
    QString paperName = QStringLiteral("A4");
    // Percent. scaleGiven records whether --scale appeared, so --fit is refused next to it even
    // when the value given was 100.
    double scale = 100.0;
    bool scaleGiven = false;
    bool fit = false;
    PrintOptions options{.allCards = false};
    const std::map<QString, CliOption> known = {
        {QStringLiteral("--pdf"), {true, Text(output)}},
        {QStringLiteral("--scale"),
         {true,
          [&](const QString& text) {
              bool ok = false;
              scale = text.toDouble(&ok);
              scaleGiven = true;
              // Refuses text that isn't a number and values outside (0, 10000]. scaleGiven is set
              // even when the value is refused.
              return ok && scale > 0.0 && scale <= 10000.0;
          }}},
        {QStringLiteral("--fit"), {false, Set(fit)}},
        {QStringLiteral("--bw"), {false, Set(options.monochrome)}},
        {QStringLiteral("--all-cards"), {false, Set(options.allCards)}},
        {QStringLiteral("--paper"), {true, Text(paperName)}},
    };
    if (!ParseArguments("print", arguments, known, input, err)) {
        return 2;
    }
    if (input.isEmpty() || output.isEmpty() || (fit && scaleGiven)) {
        err << "usage: corvessa-cli print FILE --pdf OUT.pdf [--scale P | --fit] [--bw] "
               "[--all-cards] [--paper A4]\n";
        return 2;
    }
    const std::optional<QPageSize> paper = PaperNamed(paperName);
    if (!paper) {
        err << "corvessa-cli print: unknown paper '" << paperName << "'\n";
        return 2;
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(input, design, err); !load) {
        return load.exitStatus;
    }
    // A loaded design without an active card has nothing to print; the command gives 1 without a
    // message.
    if (design.ActiveCard() == nullptr) {
        return 1;
    }
    const CardDetails& page = design.ActiveCard()->details;
    int sheets = 0;
    {
        // The writer lives only in this block, so it is destroyed before the file on disk is
        // checked below.
        QPdfWriter writer(output);
        // The paper turns to follow the active card's page: portrait when IsPortraitPage says so,
        // landscape otherwise. No margins are set.
        writer.setPageLayout(QPageLayout(*paper,
                                         IsPortraitPage(page.pageWidth, page.pageHeight)
                                             ? QPageLayout::Portrait
                                             : QPageLayout::Landscape,
                                         QMarginsF()));
        // With --fit, FitScaleOn computes the percentage for this writer's page. Otherwise the
        // given scale, or the default 100, is used. The value chosen is echoed in the report.
        options.scalePercent =
            fit ? FitScaleOn(writer, page.pageWidth, page.pageHeight) : scale;
        sheets = PrintDesign(writer, design, options);
    }
    // Zero sheets, or no file at the output path, both count as failure.
    if (sheets == 0 || !QFileInfo(output).isFile()) {
        err << "corvessa-cli print: nothing printed to " << output << '\n';
        return 1;
    }
    out << sheets << " sheet(s) at " << options.scalePercent << " % written to " << output << '\n';
    return 0;
}
