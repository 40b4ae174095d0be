// A batch of 1 000 records read from an .xlsx list with a photo column (100
// distinct JPEG photos of 600 x 800 pixels, each named by ten records)
// against the same list as CSV without photos, built into new designs from
// one template with a picture named 照片, in the same run. Each side's peak
// resident memory is measured from a reset high-water mark.
#include "carddata/batch/batch_list.h"
#include "common/benchmark_main.h"
#include "model/design_format/design_file.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_text.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <zip.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kRecords = 1000;
constexpr int kPhotos = 100;
const char* const kFields[] = {"姓名", "职位", "公司", "电话", "手机", "地址1", "邮箱", "网址"};

using Clock = std::chrono::steady_clock;

// Starts a new peak of the resident set (Linux clear_refs 5).
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident set since the last reset, in MiB.
double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

bool WriteTemplate(const QString& path, const QString& logo) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    double y = 20;
    for (const char* field : kFields) {
        auto text = std::make_unique<CDrawText>(&card);
        text->name = QString::fromUtf8(field);
        text->cornerA = DesignPoint{200, y};
        text->SetText(QStringLiteral("示例 ") + text->name);
        card.Add(std::move(text));
        y += 30;
    }
    auto picture = std::make_unique<CDrawMetaFile>(&card);
    picture->name = QStringLiteral("照片");
    picture->cornerA = DesignPoint{20, 20};
    picture->cornerB = DesignPoint{140, 180};
    if (!picture->SetImageFromFile(logo)) {
        return false;
    }
    card.Add(std::move(picture));
    return WriteToFile(design, path, TextForm::Text, PrintCheck::Skip);
}

// A photograph-like picture: gradients and circles, so that JPEG has detail
// to keep.
bool WritePhoto(const QString& path, int seed) {
    QImage image(600, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 600, 800);
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 120, 230));
    gradient.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 7 + i * 29) % 360, 180, 200));
        painter.drawEllipse(QPoint((seed * 13 + i * 71) % 600, (seed * 17 + i * 97) % 800),
                            20 + i % 30, 25 + i % 40);
    }
    painter.end();
    return image.save(path, "JPEG", 85);
}

QString Record(int i) {
    return QStringLiteral("张伟%1|经理|芮朔设计|010-8888 %1|13800130%2|北京市朝阳区建国路%1号|"
                          "zw%1@example.com|www.example.com|%3|photos/p%4.jpg")
        .arg(i)
        .arg(i % 1000, 3, 10, QLatin1Char('0'))
        .arg(i % 7)
        .arg(i % kPhotos);
}

bool WriteCsv(const QString& path) {
    QByteArray list = "姓名,职位,公司,电话,手机,地址1,邮箱,网址,盒数\n,,,电话:,手机:,,,,\n";
    for (int i = 0; i < kRecords; ++i) {
        QStringList cells = Record(i).split(QLatin1Char('|'));
        cells.removeLast();
        list += cells.join(QLatin1Char(',')).toUtf8() + '\n';
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(list) == list.size();
}

QByteArray InlineCell(const QString& text) {
    QString escaped = text.toHtmlEscaped();
    return "<c t=\"inlineStr\"><is><t>" + escaped.toUtf8() + "</t></is></c>";
}

bool AddEntry(zip_t* archive, const char* name, const QByteArray& bytes) {
    zip_source_t* source =
        zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    return source != nullptr && zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) >= 0;
}

// The list as a spreadsheet program stores it: inline strings, the mobile
// numbers as numbers, and the photo column.
bool WriteXlsx(const QString& path) {
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\""
                       "http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    sheet += "<row>";
    for (const char* header :
         {"姓名", "职位", "公司", "电话", "手机", "地址1", "邮箱", "网址", "盒数", "照片"}) {
        sheet += InlineCell(QString::fromUtf8(header));
    }
    sheet += "</row>";
    for (int i = 0; i < kRecords; ++i) {
        const QStringList cells = Record(i).split(QLatin1Char('|'));
        sheet += "<row>";
        for (int column = 0; column < cells.size(); ++column) {
            sheet += column == 4 || column == 8 ? "<c><v>" + cells[column].toUtf8() + "</v></c>"
                                                : InlineCell(cells[column]);
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"名单\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray relations =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return false;
    }
    const bool added = AddEntry(archive, "xl/workbook.xml", workbook) &&
                       AddEntry(archive, "xl/_rels/workbook.xml.rels", relations) &&
                       AddEntry(archive, "xl/worksheets/sheet1.xml", sheet);
    if (!added) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

void BM_SpreadsheetWithPhotosAgainstCsv(benchmark::State& state) {
    QTemporaryDir folder;
    const QDir root(folder.path());
    bool written = root.mkpath(QStringLiteral("photos"));
    for (int i = 0; written && i < kPhotos; ++i) {
        written = WritePhoto(root.filePath(QStringLiteral("photos/p%1.jpg").arg(i)), i);
    }
    const QString templatePath = root.filePath(QStringLiteral("card.dst"));
    const QString csvPath = root.filePath(QStringLiteral("list.csv"));
    const QString xlsxPath = root.filePath(QStringLiteral("list.xlsx"));
    if (!written || !WriteTemplate(templatePath, root.filePath(QStringLiteral("photos/p0.jpg"))) ||
        !WriteCsv(csvPath) || !WriteXlsx(xlsxPath)) {
        state.SkipWithError("the photos, the template or the lists could not be written");
        return;
    }
    double seconds[2] = {0, 0};
    double peak[2] = {0, 0};
    bool xlsxFirst = true;
    for (auto _ : state) {
        const auto run = [&](int side) {
            COrvikMultiDoc design;
            design.TemplatePath = templatePath;
            ResetPeakMemory();
            const Clock::time_point start = Clock::now();
            const BatchReport report =
                BatchFromList(design, side == 0 ? xlsxPath : csvPath, {root.path() + '/', {}});
            seconds[side] += std::chrono::duration<double>(Clock::now() - start).count();
            peak[side] = std::max(peak[side], PeakMemoryMiB());
            if (report.cardsAdded != kRecords || !report.pictureProblems.empty()) {
                state.SkipWithError("the batch did not build every card with its photo");
            }
        };
        run(xlsxFirst ? 0 : 1);
        run(xlsxFirst ? 1 : 0);
        xlsxFirst = !xlsxFirst;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["xlsx_photos_s"] = seconds[0] / runs;
    state.counters["csv_s"] = seconds[1] / runs;
    state.counters["time_ratio"] = seconds[0] / seconds[1];
    state.counters["xlsx_photos_peak_MiB"] = peak[0];
    state.counters["csv_peak_MiB"] = peak[1];
    state.counters["memory_ratio"] = peak[0] / peak[1];
}

BENCHMARK(BM_SpreadsheetWithPhotosAgainstCsv)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windowless);
}
