// The batch builds every card from its template's kept content, without
// undo records; what it saves and prints must be byte for byte what the
// same cards give when each is made the ordinary way: a new card, the
// template loaded from its file, the record applied through ApplyTemplate.
#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "carddata/batch/batch_list.h"
#include "carddata/info/apply_info.h"
#include "carddata/info/info_map.h"
#include "model/design_format/design_file.h"
#include "model/design_format/design_reader.h"
#include "model/design_format/design_writer.h"
#include "model/document/multi_card_document.h"
#include "objects/import/design_import.h"
#include "render/pdf/print_pdf.h"
#include "support/test_files.h"
#include "support/unstamped_pdf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The list's header row. BuildRecordByRecord pairs kKeys[i], kPrefixes[i] and values[i] by the
// same index, so all three must keep the same five positions, with the template column last.
const QStringList kKeys = {kNameColumn, QStringLiteral("地址"), QStringLiteral("电话"),
                           kBoxCountColumn, kTemplateColumn};
// The list's prefix row, one entry per key; only the third column carries a prefix. The plain
// build prepends each prefix itself, so a record's third value v reaches ApplyTemplate as "电话: " +
// v.
const QStringList kPrefixes = {QString(), QString(), QStringLiteral("电话: "), QString(),
                               QString()};

// Reads a whole file from the design data folder. When the file cannot be opened, the failure
// names the file and the returned bytes are empty.
QByteArray DataFile(const char* name) {
    QFile file(QStringLiteral(CORVESSA_DESIGN_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Serialises the design to text XML in memory. Both designs being compared go through the same
// ClearAllUsed call first. The writer's scope closes before Content() is read, so anything it
// writes on destruction is part of the bytes.
QByteArray DesignXml(COrvikMultiDoc& design) {
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        design.ClearAllUsed();
        EXPECT_TRUE(WriteDesign(design, writer, TextForm::Text, PrintCheck::Skip));
    }
    return stream.Content();
}

// A list line of the record's values, quoted as the CSV dialect reads them.
QByteArray CsvLine(const QStringList& values) {
    QStringList quoted;
    for (const QString& value : values) {
        // Each value is quoted and its inner quotes are doubled: a"b becomes "a""b", and an empty
        // value becomes "", which is still a field of its own.
        quoted << QLatin1Char('"') +
                      QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                      QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(',')).toUtf8() + '\n';
}

// Fixture holding a temporary folder with two saved templates and a 60-record list. The test
// compares the batch's result with BuildRecordByRecord's result on the same records.
class BatchOutputIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveTemplate("all_elements.xml", QStringLiteral("every.dst"));
        SaveTemplate("example_design.xml", QStringLiteral("plain.dst"));
    }

    // Reads a design from its XML data file and saves it in the folder as a template file. Its
    // ASSERTs end only this helper, so after a failure SetUp still goes on to the next template.
    void SaveTemplate(const char* xml, const QString& name) {
        COrvikMultiDoc design;
        CStreamClipboard stream(DataFile(xml));
        CXMLReader reader(stream);
        ASSERT_TRUE(ReadDesign(design, reader));
        ASSERT_TRUE(WriteToFile(design, folder.filePath(name), TextForm::Text, PrintCheck::Skip));
    }

    // Records with Chinese and Latin texts, a quote, an empty value, box
    // counts out of order and repeated, both templates and a missing one.
    std::vector<QStringList> Records() const {
        // Cycled by i % 4. The empty entry leaves the template column empty, so that card falls
        // back to the design's TemplatePath.
        const QStringList templates = {QStringLiteral("every"), QStringLiteral("plain"), QString(),
                                       QStringLiteral("every")};
        std::vector<QStringList> records;
        // Every fifth name is the quoted Latin one, every seventh address is empty, and the phone
        // is padded to four digits (i = 7 gives 010-8888 0007). The box count (i * 37) % 11 - 2
        // runs from -2 to 8: i = 0 gives -2, i = 1 gives 2, and i = 3 gives -1. Record 13 names
        // lost.dst, which is never written.
        for (int i = 0; i < 60; ++i) {
            records.push_back(
                {i % 5 == 4 ? QStringLiteral("Anna \"Ann\" Schmidt %1").arg(i)
                            : QStringLiteral("张伟%1").arg(i),
                 i % 7 == 0 ? QString()
                            : QStringLiteral("北京市朝阳区建国路%1号 Room %2").arg(i).arg(100 + i),
                 QStringLiteral("010-8888 %1").arg(i, 4, 10, QLatin1Char('0')),
                 QString::number((i * 37) % 11 - 2),
                 i == 13 ? folder.filePath(QStringLiteral("lost.dst"))
                         : templates[i % templates.size()]});
        }
        return records;
    }

    QString WriteList(const std::vector<QStringList>& records) const {
        // The header and prefix rows come first, then one row per record in record order.
        QByteArray list = CsvLine(kKeys) + CsvLine(kPrefixes);
        for (const QStringList& record : records) {
            list += CsvLine(record);
        }
        return WriteTestFile(folder.filePath(QStringLiteral("list.csv")), list);
    }

    // One card after the other as the program's card commands make them.
    void BuildRecordByRecord(COrvikMultiDoc& design, const std::vector<QStringList>& records) {
        for (const QStringList& values : records) {
            InfoMap record;
            for (qsizetype i = 0; i < kKeys.size(); ++i) {
                record.Set(kKeys[i], kPrefixes[i] + values[i]);
            }
            const QString name = record.Value(kTemplateColumn).isEmpty()
                                     ? design.TemplatePath
                                     : record.Value(kTemplateColumn);
            const QString path = ResolveTemplateName(name, folder.path(), TemplateFolder());
            COrvikDoc& card = design.InsertCard(0, nullptr);
            const COrvikDoc::ObjectList objects = LoadObjectsFromFile(card, path);
            // For record 13 the template yields no objects. The card inserted above stays in the
            // design empty, and the test's card-count check holds the batch to the same result.
            if (objects.empty()) {
                continue;
            }
            ApplyTemplate(card, objects, record, false);
            card.details.docNumber = record.Value(kBoxCountColumn);
            if (!record.Value(kNameColumn).isEmpty()) {
                card.SetCardName(record.Value(kNameColumn));
            }
            card.CardTemplatePath = path;
        }
        SortCardsByBoxCount(design);
        design.SetModified(true);
    }

    QString TemplateFolder() const { return folder.path() + QLatin1Char('/'); }

    QTemporaryDir folder;
};

TEST_F(BatchOutputIdentityTest, SavedDesignEqualsTheOneBuiltRecordByRecord) {
    const std::vector<QStringList> records = Records();
    const QString list = WriteList(records);
    for (const bool intoExisting : {false, true}) {
        // Runs once into an empty design and once into a design already holding the cards of
        // all_elements.xml, the same on both sides.
        SCOPED_TRACE(intoExisting);
        COrvikMultiDoc batch;
        COrvikMultiDoc plain;
        for (COrvikMultiDoc* design : {&batch, &plain}) {
            design->TemplatePath = folder.filePath(QStringLiteral("plain.dst"));
            if (intoExisting) {
                CStreamClipboard stream(DataFile("all_elements.xml"));
                CXMLReader reader(stream);
                ASSERT_TRUE(ReadDesign(*design, reader));
            }
        }
        const BatchReport report = BatchFromList(batch, list, {TemplateFolder(), {}});
        BuildRecordByRecord(plain, records);
        // All 60 records count as added, including the one with the lost template, and only that
        // one record stays unbuilt.
        ASSERT_EQ(report.cardsAdded, static_cast<int>(records.size()));
        ASSERT_EQ(report.unbuilt.size(), 1U);
        ASSERT_EQ(batch.CardCount(), plain.CardCount());
        const QByteArray batchXml = DesignXml(batch);
        const QByteArray plainXml = DesignXml(plain);
        EXPECT_EQ(batchXml.count("<Corvessa>"), batch.CardCount());
        EXPECT_TRUE(batchXml == plainXml) << "the batch's design differs from the plain one";
        // Faces on pages of their own, and imposed on sheets that hold
        // several of these A4-sized card pages.
        for (const std::optional<SheetSize>& sheet :
             {std::optional<SheetSize>(), ParseSheetSize(QStringLiteral("1000x1000"))}) {
            PdfPrintOptions options;
            options.sheet = sheet;
            EXPECT_TRUE(PdfWithoutDatesAndIds(batch, options) ==
                        PdfWithoutDatesAndIds(plain, options))
                << "the batch's PDF differs from the plain one" << (sheet ? " on sheets" : "");
        }
    }
}

} // namespace
