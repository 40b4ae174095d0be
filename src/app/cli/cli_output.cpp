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
#include "render/output/card_png_export.h"
#include "render/output/print_sheets.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <thread>

namespace {

constexpr int kFirstPageSize = 0;
// Pictures finer than a print shop's imagesetter are of no use.
constexpr int kLargestDpi = 2400;

// Messages that writing would show in a box go to the error stream.
ScopedHook<UserMessageHandler> ReportTo(QTextStream& err) {
    return ScopedHook<UserMessageHandler>(
        &ProcessHooks::userMessage,
        [&err](const QString& text, MessageIcon) { err << "corvessa-cli: " << text << '\n'; });
}

// OUT.png for one card; OUT-N.png for card N of all.
QString CardPictureName(const QString& output, int number, bool allCards) {
    if (!allCards) {
        return output;
    }
    const QFileInfo info(output);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = output.left(output.size() - suffix.size());
    return stem + QLatin1Char('-') + QString::number(number) + suffix;
}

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
    if (input.isEmpty() || output.isEmpty() || (allCards && cardNumber != 0) ||
        (scale != 0 && dpi != 0)) {
        err << "usage: corvessa-cli export-png FILE [--card N | --all-cards] [--scale P | --dpi D] "
               "[--turn] -o OUT.png\n";
        return 2;
    }
    if (scale != 0) {
        options.scalingPercent = scale;
    } else if (dpi != 0) {
        options.scalingPercent = 100.0 * dpi / kDesignUnitsPerInch;
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(input, design, err); !load) {
        return load.exitStatus;
    }
    int first = cardNumber != 0 ? cardNumber : 1;
    int last = allCards ? design.CardCount() : first;
    if (first > design.CardCount()) {
        err << "corvessa-cli export-png: " << input << " has " << design.CardCount()
            << " card(s), no card " << first << '\n';
        return 1;
    }
    // Each picture is encoded and saved on another thread while the next card
    // is drawn here: encoding costs several times the drawing.
    struct Saving {
        int number;
        QString path;
        std::future<QString> problem;
    };
    std::deque<Saving> savings;
    // Pictures being encoded and saved while the next is drawn: one for each
    // core and one more, so that no core idles while a picture is written out
    // or the drawing waits for the oldest.
    const std::size_t picturesInFlight = std::max(1U, std::thread::hardware_concurrency()) + 1U;
    bool failed = false;
    const auto finishOldest = [&] {
        Saving& saving = savings.front();
        const QString problem = saving.problem.get();
        if (!problem.isEmpty()) {
            err << "corvessa-cli export-png: cannot write " << saving.path << ": " << problem
                << '\n';
            failed = true;
        } else if (!failed) {
            out << "card " << saving.number << " written to " << saving.path << '\n';
        }
        savings.pop_front();
    };
    for (int number = first; number <= last && !failed; ++number) {
        const QString path = CardPictureName(output, number, allCards);
        DibSection picture = RenderExportPicture(*design.Card(number - 1), options);
        savings.push_back(
            {number, path,
             std::async(std::launch::async, [picture = std::move(picture), path, &options] {
                 QString problem;
                 SaveExportPicture(picture, path, options.palette, &problem);
                 return problem;
             })});
        if (savings.size() >= picturesInFlight) {
            finishOldest();
        }
    }
    while (!savings.empty()) {
        finishOldest();
    }
    return failed ? 1 : 0;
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
    if (design.ActiveCard() == nullptr) {
        return 1;
    }
    const CardDetails& page = design.ActiveCard()->details;
    const QSizeF millimetres = paper->size(QPageSize::Millimeter);
    options.scalePercent = fit ? FitScale(page.pageWidth, page.pageHeight,
                                          std::max(millimetres.width(), millimetres.height()),
                                          std::min(millimetres.width(), millimetres.height()))
                               : scale;
    int sheets = 0;
    {
        QPdfWriter writer(output);
        writer.setPageLayout(QPageLayout(*paper,
                                         IsPortraitPage(page.pageWidth, page.pageHeight)
                                             ? QPageLayout::Portrait
                                             : QPageLayout::Landscape,
                                         QMarginsF()));
        sheets = PrintDesign(writer, design, options);
    }
    if (sheets == 0 || !QFileInfo(output).isFile()) {
        err << "corvessa-cli print: nothing printed to " << output << '\n';
        return 1;
    }
    out << sheets << " sheet(s) at " << options.scalePercent << " % written to " << output << '\n';
    return 0;
}
