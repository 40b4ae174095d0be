// The print-ready PDF of a batch at production scale, in one run:
// - a two-face card with an RGBA PNG logo, a CMYK JPEG photo, a small PNG
//   and a personal QR code against the same card with its pictures removed
//   (time and peak memory, 1 000 and 5 000 records);
// - the file's size at 100 and 1 000 records, as bytes per card face and a
//   fixed part, for one-face and two-face cards with and without a QR code.
#include "common/benchmark_main.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "model/document/list_of_fill_styles.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_qr_code.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "render/pdf/print_pdf.h"
#include "support/picture_files.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's resident and peak resident memory in megabytes; the peak
// starts again from the resident size when reset.
double StatusMegabytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(static_cast<qsizetype>(std::strlen(key))).trimmed().split(' ')[0].toDouble() /
                   1024.0;
        }
    }
    return 0.0;
}

// Freed memory goes back to the system first, so that the peak of a run is
// not hidden in what an earlier run left behind.
void ResetPeakMemory() {
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// The pictures of the card, written once as files that every card reads,
// as the cards of a batch each read their template's pictures.
struct PictureFiles {
    explicit PictureFiles(const QTemporaryDir& folder) {
        QImage logo(240, 120, QImage::Format_ARGB32);
        for (int y = 0; y < logo.height(); ++y) {
            for (int x = 0; x < logo.width(); ++x) {
                const int ring = static_cast<int>(std::hypot(x - 120, y - 60)) % 40;
                logo.setPixel(x, y, qRgba(20 + x / 2, 60 + ring * 4, 180 - y,
                                          ring < 20 ? 255 : (ring - 20) * 12));
            }
        }
        logoPath = folder.filePath(QStringLiteral("logo.png"));
        logo.save(logoPath);
        QImage small(64, 64, QImage::Format_RGB32);
        small.fill(QColor(200, 40, 40));
        smallPath = folder.filePath(QStringLiteral("small.png"));
        small.save(smallPath);
        photoPath = folder.filePath(QStringLiteral("photo.jpg"));
        QFile photo(photoPath);
        if (photo.open(QIODevice::WriteOnly)) {
            photo.write(MakeCmykJpeg(300, 400, 30, 60, 90, 10));
        }
    }
    QString logoPath;
    QString smallPath;
    QString photoPath;
};

struct CardKind {
    bool twoFaces = true;
    bool qrCode = true;
    bool pictures = true;
};

void AddBox(COrvikDoc& card, DesignRect box, CmykColour inks) {
    auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    square->SetCornerA({box.x1, box.y1});
    square->SetCornerB({box.x2, box.y2});
    square->fillStyle = static_cast<std::uint16_t>(
        card.options.fillStyles.Add(std::make_unique<ListOfFillStyles>(kFillSolid, inks), -1));
    square->SetAwaitingFirstPoint(false);
    card.Add(std::move(square));
}

void AddText(COrvikDoc& card, const QString& text, DesignPoint at) {
    auto object = std::make_unique<CDrawText>(&card);
    object->SetText(text);
    object->SetCornerA(at);
    object->SetAwaitingFirstPoint(false);
    card.Add(std::move(object));
}

void AddPicture(COrvikDoc& card, const QString& path, DesignRect box) {
    auto picture = std::make_unique<CDrawMetaFile>(&card);
    picture->SetImageFromFile(path);
    picture->SetCornerA({box.x1, box.y1});
    picture->SetCornerB({box.x2, box.y2});
    picture->SetAwaitingFirstPoint(false);
    card.Add(std::move(picture));
}

// The card of one record: fixed artwork and texts, the person's fields and,
// on the back, the photo and the QR code of the person's contact.
void AddCard(COrvikMultiDoc& design, int record, const CardKind& kind,
             const PictureFiles& files) {
    COrvikDoc& card = design.AppendNewCard();
    card.details.pageWidth = kind.twoFaces ? 960 : 460;
    card.details.pageHeight = 280;
    AddBox(card, {{0, 0}, {460, 40}}, MakeCmyk(255, 120, 0, 20));
    AddBox(card, {{0, 250}, {460, 280}}, MakeCmyk(0, 0, 0, 255));
    AddText(card, QStringLiteral("芮朔设计有限公司 Corvessa Design"), {30, 60});
    AddText(card, QStringLiteral("北京市朝阳区建国路88号"), {30, 200});
    if (kind.pictures) {
        AddPicture(card, files.logoPath, {{300, 50}, {440, 120}});
        AddPicture(card, files.smallPath, {{400, 200}, {440, 240}});
    }
    AddText(card, QStringLiteral("张伟%1").arg(record), {30, 110});
    AddText(card, QStringLiteral("手机 138 0013 %1").arg(record, 4, 10, QLatin1Char('0')),
            {30, 150});
    if (!kind.twoFaces) {
        return;
    }
    AddBox(card, {{500, 0}, {960, 280}}, MakeCmyk(10, 0, 5, 0));
    AddText(card, QStringLiteral("zw%1@example.com").arg(record), {540, 220});
    if (kind.pictures) {
        AddPicture(card, files.photoPath, {{540, 30}, {660, 190}});
    }
    if (kind.qrCode) {
        auto code = std::make_unique<CDrawQrCode>(&card);
        code->mode = QrMode::Text;
        code->text = QStringLiteral("MECARD:N:张伟%1;TEL:1380013%2;EMAIL:zw%1@example.com;;")
                         .arg(record)
                         .arg(record, 4, 10, QLatin1Char('0'));
        code->SetCornerA({780, 40});
        code->SetCornerB({920, 180});
        code->SetAwaitingFirstPoint(false);
        code->Rebuild();
        card.Add(std::move(code));
    }
}

QByteArray Pdf(const COrvikMultiDoc& design) {
    std::vector<const COrvikDoc*> cards;
    for (int i = 0; i < design.CardCount(); ++i) {
        cards.push_back(design.Card(i));
    }
    PdfPrintOptions options;
    options.title = QStringLiteral("bench");
    PdfWriteReport report;
    return MakePrintPdf(cards, options, {}, report);
}

// Builds the cards and writes the PDF file; the seconds of the writing, the
// peak memory of both above what was resident before.
struct BatchRun {
    double seconds = 0.0;
    double peakMegabytes = 0.0;
    double cardsMegabytes = 0.0; // resident once the cards are built
    bool ok = false;
};

BatchRun RunBatch(int records, const CardKind& kind, const PictureFiles& files,
                  const QString& path) {
    ResetPeakMemory();
    const double before = StatusMegabytes("VmRSS:");
    BatchRun run;
    {
        COrvikMultiDoc design;
        for (int record = 0; record < records; ++record) {
            AddCard(design, record, kind, files);
        }
        run.cardsMegabytes = StatusMegabytes("VmRSS:") - before;
        PdfPrintOptions options;
        options.title = QStringLiteral("bench");
        const Clock::time_point start = Clock::now();
        run.ok = WritePrintPdf(design, path, options).written;
        run.seconds = SecondsSince(start);
    }
    run.peakMegabytes = StatusMegabytes("VmHWM:") - before;
    return run;
}

void BM_PicturesAgainstWithout(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const QTemporaryDir folder;
    const PictureFiles files(folder);
    const QString path = folder.filePath(QStringLiteral("batch.pdf"));
    double withSeconds = 0.0;
    double withoutSeconds = 0.0;
    double withPeak = 0.0;
    double withoutPeak = 0.0;
    double withCards = 0.0;
    bool picturesFirst = true;
    for (auto _ : state) {
        const auto with = [&] {
            const BatchRun run = RunBatch(records, {true, true, true}, files, path);
            withSeconds += run.seconds;
            withPeak = std::max(withPeak, run.peakMegabytes);
            withCards = std::max(withCards, run.cardsMegabytes);
            if (!run.ok) {
                state.SkipWithError("no PDF");
            }
        };
        const auto without = [&] {
            const BatchRun run = RunBatch(records, {true, true, false}, files, path);
            withoutSeconds += run.seconds;
            withoutPeak = std::max(withoutPeak, run.peakMegabytes);
        };
        if (picturesFirst) {
            with();
            without();
        } else {
            without();
            with();
        }
        picturesFirst = !picturesFirst;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["pictures_s"] = withSeconds / runs;
    state.counters["plain_s"] = withoutSeconds / runs;
    state.counters["ratio"] = withSeconds / withoutSeconds;
    state.counters["pictures_peak_MB"] = withPeak;
    state.counters["pictures_cards_MB"] = withCards;
    state.counters["plain_peak_MB"] = withoutPeak;
}

BENCHMARK(BM_PicturesAgainstWithout)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Bytes per face from the growth between 100 and 1 000 records; the fixed
// part is what 100 records take beyond their faces.
void BM_SizePerFace(benchmark::State& state) {
    const CardKind kinds[] = {{false, false, false}, {true, false, false}, {true, true, false},
                              {true, true, true}};
    const CardKind kind = kinds[state.range(0)];
    const QTemporaryDir folder;
    const PictureFiles files(folder);
    qsizetype small = 0;
    qsizetype large = 0;
    for (auto _ : state) {
        for (const int records : {100, 1000}) {
            COrvikMultiDoc design;
            for (int record = 0; record < records; ++record) {
                AddCard(design, record, kind, files);
            }
            (records == 100 ? small : large) = Pdf(design).size();
        }
    }
    const int faces = kind.twoFaces ? 2 : 1;
    const double perFace = static_cast<double>(large - small) / (900.0 * faces);
    state.counters["faces"] = faces;
    state.counters["qr"] = kind.qrCode ? 1 : 0;
    state.counters["pictures"] = kind.pictures ? 1 : 0;
    state.counters["bytes_per_face"] = perFace;
    state.counters["fixed_bytes"] = static_cast<double>(small) - 100.0 * faces * perFace;
    state.counters["bytes_1000"] = static_cast<double>(large);
}

BENCHMARK(BM_SizePerFace)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windowless);
}
