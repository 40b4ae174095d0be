/*
 * Names and writes one PNG file per card of a multi-card design. WriteCardPictures draws each card
 * on the calling thread and hands the finished picture to an asynchronous task that encodes and
 * saves it. The pending saves wait in a queue that is finished oldest first, so reports arrive in
 * card order. ScalingForDpi and CardPictureName supply the scaling and the file names.
 */
#include "render/output/card_picture_files.h"

#include "model/document/design_geometry.h"
#include "model/document/multi_card_document.h"

#include <QFileInfo>

#include <algorithm>
#include <deque>
#include <future>
#include <thread>

// At a scaling of s per cent, one design unit becomes s/100 pixels, so dpi pixels per inch needs
// dpi / kDesignUnitsPerInch pixels per unit, times 100 for per cent.
double ScalingForDpi(int dpi) {
    return 100.0 * dpi / kDesignUnitsPerInch;
}

QString CardPictureName(const QString& output, int number, bool allCards) {
    if (!allCards) {
        return output;
    }
    const QFileInfo info(output);
    // For OUT.png the stem is OUT, and card 3 becomes OUT-3.png; a name without a suffix simply
    // gets -3 appended.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = output.left(output.size() - suffix.size());
    return stem + QLatin1Char('-') + QString::number(number) + suffix;
}

bool WriteCardPictures(const CMultiSheetDoc& design, int first, int last, const QString& output,
                       bool allCards, const PngExportOptions& options,
                       const std::function<void(const CardPictureResult&)>& report) {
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
        const CardPictureResult result{saving.number, saving.path, saving.problem.get()};
        // After a failure only further failures are told.
        if (!failed || !result.problem.isEmpty()) {
            report(result);
        }
        failed = failed || !result.problem.isEmpty();
        savings.pop_front();
    };
    for (int number = first; number <= last && !failed; ++number) {
        const QString path = CardPictureName(output, number, allCards);
        // Card numbers count from 1, while Card takes an index from 0.
        DibSection picture = RenderExportPicture(*design.Card(number - 1), options);
        savings.push_back(
            {number, path,
             std::async(std::launch::async, [picture = std::move(picture), path, &options] {
                 QString problem;
                 SaveExportPicture(picture, path, options.palette, &problem);
                 return problem;
             })});
        // With 4 cores, picturesInFlight is 5: once the fifth save is queued, the oldest is waited
        // for before the next card is drawn.
        if (savings.size() >= picturesInFlight) {
            finishOldest();
        }
    }
    // Waits for and reports every save already started, including those queued after a failure was
    // seen.
    while (!savings.empty()) {
        finishOldest();
    }
    return !failed;
}
