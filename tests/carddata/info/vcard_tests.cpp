// The contact card that QR codes carry, built from a card's fields, and
// read back from exported cards and from the cards of a batch.
#include "carddata/batch/batch_list.h"
#include "carddata/card_fixture.h"
#include "carddata/info/apply_info.h"
#include "carddata/info/info_map.h"
#include "carddata/info/vcard.h"
#include "objects/kinds/draw_qr_code.h"
#include "render/output/card_png_export.h"
#include "support/qr_decoding.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<QString, QString>>;

// Joins the lines, ending each one with CR LF as the vCard text does, the last line included.
QString Lines(std::initializer_list<const char*> lines) {
    QString text;
    for (const char* line : lines) {
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    }
    return text;
}

// Adds one text per field, named by the pair's first item, placing them 40 units apart along x.
void AddFields(COrvikDoc& card, const Fields& fields) {
    double x = 10;
    for (const auto& [name, text] : fields) {
        AddText(card, name, text, x);
        x += 40;
    }
}

// Shows how BuildVCard maps keys. A Chinese name fills N and FN whole and puts the English name in
// NICKNAME. Company and department share ORG. Both address lines join with a comma in the street
// part, with the postcode after. QQ gives no line. BEGIN, VERSION, N, FN and END are written even
// for an empty card.
TEST(VCardTest, FieldsBecomePropertiesAndEmptyOnesAreLeftOut) {
    const struct {
        const char* what;
        Fields fields;
        QString expected;
    } cases[] = {
        {"no fields: the properties the format requires",
         {},
         Lines({"BEGIN:VCARD", "VERSION:3.0", "N:;;;;", "FN:", "END:VCARD"})},
        {"a Chinese name with an English one, and the other items",
         {{"姓名", "张伟"},
          {"en_Name", "Wei Zhang"},
          {"职位", "总经理"},
          {"公司", "芮朔印刷"},
          {"部门", "设计部"},
          {"手机", "13800138000"},
          {"电话", "010-12345678"},
          {"传真", "010-12345679"},
          {"邮箱", "wei@corvessa.example"},
          {"地址1", "建国路1号"},
          {"地址2", "A座"},
          {"邮编", "100022"},
          {"网址", "https://www.corvessa.example"},
          {"QQ", "12345"}},
         Lines({"BEGIN:VCARD", "VERSION:3.0", "N:张伟;;;;", "FN:张伟", "NICKNAME:Wei Zhang",
                "TITLE:总经理", "ORG:芮朔印刷;设计部", "TEL;TYPE=CELL:13800138000",
                "TEL;TYPE=WORK,VOICE:010-12345678", "TEL;TYPE=WORK,FAX:010-12345679",
                "EMAIL;TYPE=INTERNET:wei@corvessa.example",
                "ADR;TYPE=WORK:;;建国路1号,A座;;;100022;", "URL:https://www.corvessa.example",
                "END:VCARD"})},
        {"English fields only: the family name last",
         {{"en_Name", "Ann Mary Lee"}, {"en_Title", "Designer"}, {"en_Company", "Corvessa"}},
         Lines({"BEGIN:VCARD", "VERSION:3.0", "N:Lee;Ann Mary;;;", "FN:Ann Mary Lee",
                "TITLE:Designer", "ORG:Corvessa", "END:VCARD"})},
        {"no name: the company names the card",
         {{"公司", "芮朔印刷"}, {"职位", "  "}},
         Lines(
             {"BEGIN:VCARD", "VERSION:3.0", "N:;;;;", "FN:芮朔印刷", "ORG:芮朔印刷", "END:VCARD"})},
        {"text with the characters vCard escapes",
         {{"姓名", "李;四"}, {"公司", "甲,乙\\丙"}, {"地址1", "一行\n二行"}},
         Lines({"BEGIN:VCARD", "VERSION:3.0", "N:李\\;四;;;;", "FN:李\\;四", "ORG:甲\\,乙\\\\丙",
                "ADR;TYPE=WORK:;;一行\\n二行;;;;", "END:VCARD"})},
        {"names that are no keys, and empty fields, are not read",
         {{"职位 ", "x"}, {"姓名", ""}},
         Lines({"BEGIN:VCARD", "VERSION:3.0", "N:;;;;", "FN:", "END:VCARD"})},
    };
    // Each case builds a fresh design, so the fields of one case never reach the next.
    for (const auto& [what, fields, expected] : cases) {
        SCOPED_TRACE(what);
        COrvikMultiDoc design;
        COrvikDoc& card = design.AppendNewCard();
        AddFields(card, fields);
        EXPECT_EQ(BuildVCard(card).toStdString(), expected.toStdString());
    }
}

// A leading label for the field's own item, in Chinese or English, is dropped when a space, colon
// or full-width colon follows it, together with the spaces around it. The text stays as it is when
// no separator follows the label, when the label is another item's, or when the label is not the
// field's key, such as 地址 for 地址1.
TEST(VCardTest, FieldsGiveTheirValuesWithoutTheLabelBeforeThem) {
    const struct {
        const char* name;
        const char* text;
        const char* line;
    } cases[] = {
        {"电话", "电话 010-6543 2101", "TEL;TYPE=WORK,VOICE:010-6543 2101"},
        {"电话", "电话:010-1", "TEL;TYPE=WORK,VOICE:010-1"},
        {"电话", "电话：  010-1", "TEL;TYPE=WORK,VOICE:010-1"},
        {"电话", "TEL: 010-1", "TEL;TYPE=WORK,VOICE:010-1"},
        {"en_Tel", "Tel 010-1", "TEL;TYPE=WORK,VOICE:010-1"},
        {"手机", " 手机 139 1111 2222", "TEL;TYPE=CELL:139 1111 2222"},
        {"邮箱", "邮箱 u0@corvessa.example", "EMAIL;TYPE=INTERNET:u0@corvessa.example"},
        {"en_Email", "email: u0@corvessa.example", "EMAIL;TYPE=INTERNET:u0@corvessa.example"},
        {"网址", "网址：www.corvessa.example", "URL:www.corvessa.example"},
        // Text that merely begins like a label, or another item's label, stays.
        {"手机", "139 1111 2222", "TEL;TYPE=CELL:139 1111 2222"},
        {"电话", "电话010-1", "TEL;TYPE=WORK,VOICE:电话010-1"},
        {"电话", "传真 010-1", "TEL;TYPE=WORK,VOICE:传真 010-1"},
        {"地址1", "地址 建国路 88 号", "ADR;TYPE=WORK:;;地址 建国路 88 号;;;;"},
    };
    for (const auto& [name, text, line] : cases) {
        SCOPED_TRACE(text);
        COrvikMultiDoc design;
        COrvikDoc& card = design.AppendNewCard();
        AddFields(card, {{QString::fromUtf8(name), QString::fromUtf8(text)}});
        EXPECT_EQ(BuildVCard(card).toStdString(),
                  Lines({"BEGIN:VCARD", "VERSION:3.0", "N:;;;;", "FN:", line, "END:VCARD"})
                      .toStdString());
    }
}

// The map's values carry their labels into the card's texts, yet the contact card holds the values
// alone.
TEST(VCardTest, PersonalInformationWithLabelsGivesTheValuesAlone) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    AddFields(card, {{"姓名", ""}, {"电话", ""}, {"邮箱", ""}});
    InfoMap information;
    information.Set(QStringLiteral("姓名"), QStringLiteral("张伟"));
    information.Set(QStringLiteral("电话"), QStringLiteral("电话:123"));
    information.Set(QStringLiteral("邮箱"), QStringLiteral("邮箱：wei@corvessa.example"));
    ApplyCurrentInfo(card, information);
    EXPECT_EQ(BuildVCard(card).toStdString(),
              Lines({"BEGIN:VCARD", "VERSION:3.0", "N:张伟;;;;", "FN:张伟",
                     "TEL;TYPE=WORK,VOICE:123", "EMAIL;TYPE=INTERNET:wei@corvessa.example",
                     "END:VCARD"})
                  .toStdString());
}

// Gives its tests a temporary folder and a design, a QR code object to place on a card, and a way
// to read the code back from an exported picture.
class CardCodeTest : public ::testing::Test {
protected:
    // Adds a QR code spanning (300, 20) to (425, 145) and returns the card's object as a
    // CDrawQrCode.
    CDrawQrCode& AddCode(COrvikDoc& card) {
        auto code = std::make_unique<CDrawQrCode>(&card);
        code->SetCornerA(DesignPoint{300, 20});
        code->SetCornerB(DesignPoint{425, 145});
        code->SetAwaitingFirstPoint(false);
        return dynamic_cast<CDrawQrCode&>(*card.Add(std::move(code)));
    }
    // What a phone reads from the card's exported picture.
    QByteArray ReadExportedCode(const COrvikDoc& card) {
        // Every call writes the same file, so each read gets the picture of the latest export.
        const QString path = folder.filePath(QStringLiteral("card.png"));
        EXPECT_TRUE(ExportPng(card, path, PngExportOptions{.scalingPercent = 200}));
        return DecodeQrFile(path);
    }

    QTemporaryDir folder;
    COrvikMultiDoc design;
};

TEST_F(CardCodeTest, TheExportedPictureReadsAsTheContactCardOfTheCardsFields) {
    COrvikDoc& card = design.AppendNewCard();
    AddFields(card, {{"姓名", "欧阳娜娜"},
                     {"en_Name", "Nana Ouyang"},
                     {"职位", "总经理"},
                     {"手机", "13800138000"},
                     {"邮箱", "nana@corvessa.example"}});
    AddCode(card);
    const QString expected =
        Lines({"BEGIN:VCARD", "VERSION:3.0", "N:欧阳娜娜;;;;", "FN:欧阳娜娜",
               "NICKNAME:Nana Ouyang", "TITLE:总经理", "TEL;TYPE=CELL:13800138000",
               "EMAIL;TYPE=INTERNET:nana@corvessa.example", "END:VCARD"});
    // The code is compared as the decoder reports it, so the expected vCard text goes through
    // ZbarOutputFor first.
    EXPECT_EQ(ReadExportedCode(card), ZbarOutputFor(expected));

    // Applying other personal information rebuilds the code.
    InfoMap information;
    information.Set(QStringLiteral("姓名"), QStringLiteral("张伟"));
    // An empty 职位 clears that field and drops TITLE. en_Name, 手机 and 邮箱 are not in the map, so
    // their texts and lines stay.
    information.Set(QStringLiteral("职位"), QString());
    // Applying the map is enough for the code to follow the new fields; nothing rebuilds it by
    // hand.
    ApplyCurrentInfo(card, information);
    EXPECT_EQ(ReadExportedCode(card),
              ZbarOutputFor(Lines({"BEGIN:VCARD", "VERSION:3.0", "N:张伟;;;;", "FN:张伟",
                                   "NICKNAME:Nana Ouyang", "TEL;TYPE=CELL:13800138000",
                                   "EMAIL;TYPE=INTERNET:nana@corvessa.example", "END:VCARD"})));
}

TEST_F(CardCodeTest, ABatchWithTheUsualLabelRowCodesTheValuesAlone) {
    const QString templatePath = folder.filePath(QStringLiteral("coded.dst"));
    WriteTemplate(templatePath, {{QStringLiteral("姓名"), QString()},
                                 {QStringLiteral("电话"), QString()},
                                 {QStringLiteral("手机"), QString()},
                                 {QStringLiteral("邮箱"), QString()}});
    // The first row names the fields and the 模板 column, and only the third row is a record. The
    // second row holds labels, which the card's texts carry before each value, as the 电话 check
    // below shows.
    const QString list = WriteTestFile(folder.filePath(QStringLiteral("list.csv")),
                                       ("姓名,电话,手机,邮箱,模板\n"
                                        ",电话 ,手机 ,邮箱 ,\n"
                                        "赵敏,010-6543 2101,139 1111 2222,u0@corvessa.example,"
                                        "coded\n"));
    // Template names in the list are looked up in this folder. The label row adds no card, so the
    // one record gives one card.
    ASSERT_EQ(BatchFromList(design, list, {folder.path() + QLatin1Char('/'), {}}).cardsAdded, 1);
    const COrvikDoc& card = *design.Card(0);
    EXPECT_EQ(FieldText(card, QStringLiteral("电话")), QStringLiteral("电话 010-6543 2101"));
    // The card's field keeps its label, but the code holds only the number; the cell number comes
    // before the work number even though the list gives 电话 first.
    EXPECT_EQ(BuildVCard(card).toStdString(),
              Lines({"BEGIN:VCARD", "VERSION:3.0", "N:赵敏;;;;", "FN:赵敏",
                     "TEL;TYPE=CELL:139 1111 2222", "TEL;TYPE=WORK,VOICE:010-6543 2101",
                     "EMAIL;TYPE=INTERNET:u0@corvessa.example", "END:VCARD"})
                  .toStdString());
}

TEST_F(CardCodeTest, ABatchOfThreeRecordsGivesEachCardItsOwnCode) {
    const QString templatePath = folder.filePath(QStringLiteral("coded.dst"));
    {
        COrvikMultiDoc templateDesign;
        COrvikDoc& card = templateDesign.AppendNewCard();
        AddRectangle(card, QStringLiteral("_tmpl"));
        AddFields(card, {{"姓名", "name"}, {"电话", "tel"}});
        AddCode(card);
        ASSERT_TRUE(WriteToFile(templateDesign, templatePath, TextForm::Text, PrintCheck::Skip));
    }
    // With an empty second row, the three records give three cards from the same coded template.
    const QString list =
        WriteTestFile(folder.filePath(QStringLiteral("list.csv")), ("姓名,电话,模板\n,,\n"
                                                                    "甲一,010-1,coded\n"
                                                                    "乙二,010-2,coded\n"
                                                                    "丙三,010-3,coded\n"));
    const BatchReport report = BatchFromList(design, list, {folder.path() + QLatin1Char('/'), {}});
    ASSERT_EQ(report.cardsAdded, 3);
    // Each card's expected code is built from its own field texts, so a code left over from the
    // template or another card would not match.
    for (int index = 0; index < design.CardCount(); ++index) {
        const COrvikDoc& card = *design.Card(index);
        SCOPED_TRACE(card.GetCardName().toStdString());
        const QString expected =
            Lines({"BEGIN:VCARD", "VERSION:3.0"}) +
            QStringLiteral("N:%1;;;;\r\nFN:%1\r\n").arg(FieldText(card, QStringLiteral("姓名"))) +
            QStringLiteral("TEL;TYPE=WORK,VOICE:%1\r\n")
                .arg(FieldText(card, QStringLiteral("电话"))) +
            Lines({"END:VCARD"});
        EXPECT_EQ(ReadExportedCode(card), ZbarOutputFor(expected));
    }
    // Card order is not checked, so the names are sorted before being compared with the three
    // records.
    QStringList names;
    for (int index = 0; index < design.CardCount(); ++index) {
        names << FieldText(*design.Card(index), QStringLiteral("姓名"));
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("丙三"), QStringLiteral("乙二"),
                                  QStringLiteral("甲一")}));
}

} // namespace
