// A batch of 1 000 records read from an .xlsx list with a photo column (100
// distinct JPEG photos of 600 x 800 pixels, each named by ten records)
// against the same list as CSV without photos, built into new designs from
// one template with a picture named 照片, in the same run. Each side runs
// in a child process of its own, forked from the same state, so that its
// peak resident memory is its own: the high-water mark is reset at the
// start and read at the end; the time is the child's processor time, which
// other work on the machine does not stretch.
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

#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kRecords = 1000;
constexpr int kPhotos = 100;
const char* const kFields[] = {"姓名", "职位", "公司", "电话", "手机", "地址1", "邮箱", "网址"};

// Starts a new peak of the resident set (Linux clear_refs 5).
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A value of /proc/self/status in MiB: "VmHWM:" the peak resident set
// since the last reset, "VmRSS:" the resident set now.
double StatusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) {
            return std::stod(line.substr(key.size())) / 1024.0;
        }
    }
    return 0;
}

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct SideResult {
    double seconds = 0;
    double peakMiB = 0;   // the child's peak resident set
    double growthMiB = 0; // that peak above the resident set it started with
    bool built = false;   // every card with its photo
};

// Runs the batch of list in a child process and reads back what it took.
SideResult RunInChild(const QString& list, const QString& templatePath, const QString& folder) {
    int pipeEnds[2];
    SideResult result;
    if (pipe(pipeEnds) != 0) {
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        COrvikMultiDoc design;
        design.TemplatePath = templatePath;
        ResetPeakMemory();
        const double startMiB = StatusMiB("VmRSS:");
        const double start = ProcessorSeconds();
        const BatchReport report = BatchFromList(design, list, {folder + '/', {}});
        SideResult own;
        own.seconds = ProcessorSeconds() - start;
        own.peakMiB = StatusMiB("VmHWM:");
        own.growthMiB = own.peakMiB - startMiB;
        own.built = report.cardsAdded == kRecords && report.pictureProblems.empty();
        const bool sent = write(pipeEnds[1], &own, sizeof own) == sizeof own;
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    if (child > 0 && read(pipeEnds[0], &result, sizeof result) != sizeof result) {
        result = SideResult();
    }
    close(pipeEnds[0]);
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
    return result;
}

bool WriteTemplate(const QString& path, const QString& logo) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    double y = 20;
    for (const char* field : kFields) {
        auto text = std::make_unique<CDrawText>(&card);
        text->SetName(QString::fromUtf8(field));
        text->SetCornerA(DesignPoint{200, y});
        text->SetText(QStringLiteral("示例 ") + text->Name());
        card.Add(std::move(text));
        y += 30;
    }
    auto picture = std::make_unique<CDrawMetaFile>(&card);
    picture->SetName(QStringLiteral("照片"));
    picture->SetCornerA(DesignPoint{20, 20});
    picture->SetCornerB(DesignPoint{140, 180});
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
    SideResult total[2];
    bool xlsxFirst = true;
    for (auto _ : state) {
        const auto run = [&](int side) {
            const SideResult result =
                RunInChild(side == 0 ? xlsxPath : csvPath, templatePath, root.path());
            if (!result.built) {
                state.SkipWithError("the batch did not build every card with its photo");
            }
            total[side].seconds += result.seconds;
            total[side].peakMiB = std::max(total[side].peakMiB, result.peakMiB);
            total[side].growthMiB = std::max(total[side].growthMiB, result.growthMiB);
        };
        run(xlsxFirst ? 0 : 1);
        run(xlsxFirst ? 1 : 0);
        xlsxFirst = !xlsxFirst;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["xlsx_photos_cpu_s"] = total[0].seconds / runs;
    state.counters["csv_cpu_s"] = total[1].seconds / runs;
    state.counters["time_ratio"] = total[0].seconds / total[1].seconds;
    state.counters["xlsx_photos_peak_MiB"] = total[0].peakMiB;
    state.counters["csv_peak_MiB"] = total[1].peakMiB;
    state.counters["peak_ratio"] = total[0].peakMiB / total[1].peakMiB;
    state.counters["xlsx_photos_growth_MiB"] = total[0].growthMiB;
    state.counters["csv_growth_MiB"] = total[1].growthMiB;
}

BENCHMARK(BM_SpreadsheetWithPhotosAgainstCsv)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windowless);
}
