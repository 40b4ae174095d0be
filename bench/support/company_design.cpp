/*
 * Builds sample designs for benchmarks, in memory and on disk. AddCompanyCard appends to a
 * caller's design one card of 20 texts, 16 rectangles and ellipses, and 8 lines, whose texts and
 * box positions vary with the card number. WriteBatchTemplate saves a one-card design whose eight
 * texts are named after the list's fields, alongside boxes and texts named _tmpl, and
 * WriteBatchList writes the matching comma-separated list with one row per record.
 */
#include "support/company_design.h"

#include "base/colour/colour_service.h"
#include "model/design_format/design_file.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

#include <QByteArray>
#include <QFile>

#include <array>
#include <memory>

namespace {

constexpr int kTextsPerCard = 20;
constexpr int kBoxesPerCard = 16;
constexpr int kLinesPerCard = 8;

const std::array<QString, 8> kTexts = {
    QStringLiteral("张伟"),
    QStringLiteral("总经理"),
    QStringLiteral("电话: 010-8888 6666"),
    QStringLiteral("手机: 138 0013 8000"),
    QStringLiteral("北京市朝阳区建国路88号"),
    QStringLiteral("E-mail: info@example.com"),
    QStringLiteral("Corvessa Design Studio"),
    QStringLiteral("www.corvessa.example"),
};

const std::array<CmykColour, 4>& Inks() {
    static const std::array<CmykColour, 4> inks = {
        MakeCmyk(0, 0, 0, 255), MakeCmyk(255, 128, 0, 40), MakeCmyk(0, 200, 200, 0),
        MakeCmyk(90, 0, 160, 60)};
    return inks;
}

} // namespace

void AddCompanyCard(COrvikMultiDoc& design, int number) {
    const std::array<CmykColour, 4>& inks = Inks();
    COrvikDoc& card = design.AppendNewCard();
    card.SetCardName(QStringLiteral("名片 %1").arg(number + 1));
    int solidFill = 0;
    // Two solid fills are added; solidFill keeps the index returned for the last one, the fill in
    // inks[2].
    for (const CmykColour ink : {inks[1], inks[2]}) {
        solidFill = card.options.fillStyles.Add(std::make_unique<ListOfFillStyles>(kFillSolid, ink),
                                                -1);
    }
    const int thinLine =
        card.options.styles.Add(std::make_unique<ListOfStyles>(0, 3000, inks[3]), -1);
    for (int i = 0; i < kTextsPerCard; ++i) {
        auto text = std::make_unique<CDrawText>(&card);
        text->text = kTexts[static_cast<std::size_t>(i) % kTexts.size()];
        // Texts from index 8 on repeat the list with the card number appended, e.g. text 13 of
        // card 4 is kTexts[5] followed by " 4".
        if (i >= static_cast<int>(kTexts.size())) {
            text->text += QStringLiteral(" %1").arg(number);
        }
        text->colour = inks[static_cast<std::size_t>(i) % inks.size()];
        text->displayColour = ScreenColourOf(text->colour);
        // Two columns at x 40 and 460, stepping 14 down per text, so text 19 sits at y 306.
        text->SetCornerA(DesignPoint{40.0 + (i % 2) * 420.0, 40.0 + i * 14.0});
        text->SetAwaitingFirstPoint(false);
        card.Add(std::move(text));
    }
    for (int i = 0; i < kBoxesPerCard; ++i) {
        auto box = std::make_unique<CDrawSquare>(&card, i % 2 == 0 ? kKindRectangle : kKindEllipse);
        // Six boxes per row in rows 30 apart; number % 40 shifts the whole grid down per card,
        // e.g. card 45 by 5. Each box is 90 by 50.
        box->SetCornerA(DesignPoint{20.0 + (i % 6) * 120.0, 200.0 + (i / 6) * 30.0 + number % 40});
        box->SetCornerB(DesignPoint{box->CornerA().x + 90.0, box->CornerA().y + 50.0});
        box->lineStyle = static_cast<std::uint16_t>(thinLine);
        // Every third box takes the solid fill; the rest use fill 0.
        box->fillStyle = static_cast<std::uint16_t>(i % 3 == 0 ? solidFill : 0);
        card.Add(std::move(box));
    }
    for (int i = 0; i < kLinesPerCard; ++i) {
        auto line = std::make_unique<CDrawLine>(&card, kKindLine);
        line->SetCornerA(DesignPoint{20.0, 180.0 + i * 25.0});
        line->SetCornerB(DesignPoint{940.0, 180.0 + i * 25.0});
        line->lineStyle = static_cast<std::uint16_t>(thinLine);
        card.Add(std::move(line));
    }
}

bool WriteBatchTemplate(const QString& path) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    for (int i = 0; i < 12; ++i) {
        auto box = std::make_unique<CDrawSquare>(&card, i % 2 == 0 ? kKindRectangle : kKindEllipse);
        box->SetName(QStringLiteral("_tmpl"));
        box->SetCornerA(DesignPoint{10.0 + 20 * i, 10.0});
        box->SetCornerB(DesignPoint{60.0 + 20 * i, 90.0});
        card.Add(std::move(box));
    }
    // These names match the first eight columns of the header written by WriteBatchList.
    const char* fields[] = {"姓名", "职位", "公司", "电话", "手机", "地址1", "邮箱", "网址"};
    double y = 20;
    for (const char* field : fields) {
        auto text = std::make_unique<CDrawText>(&card);
        text->SetName(QString::fromUtf8(field));
        text->SetCornerA(DesignPoint{200, y});
        text->SetText(QStringLiteral("示例 ") + text->Name());
        card.Add(std::move(text));
        y += 40;
    }
    for (int i = 0; i < 4; ++i) {
        auto text = std::make_unique<CDrawText>(&card);
        text->SetName(QStringLiteral("_tmpl"));
        text->SetCornerA(DesignPoint{20, 300.0 + 40 * i});
        text->SetText(QStringLiteral("Corvessa Design Studio 芮朔"));
        card.Add(std::move(text));
    }
    return WriteToFile(design, path, TextForm::Text, PrintCheck::Skip);
}

bool WriteBatchList(const QString& path, int records) {
    // Ten columns; the second row carries text only under 电话 and 手机, and every later row is one
    // record.
    QByteArray list = "姓名,职位,公司,电话,手机,地址1,邮箱,网址,盒数,模板\n"
                      ",,,电话:,手机:,,,,,\n";
    for (int i = 0; i < records; ++i) {
        // %1 is the record number wherever it appears; %2, the 盒数 column, cycles through 0..6.
        list += QStringLiteral("张伟%1,经理,芮朔设计,010-8888 %1,138 0013 %1,北京市朝阳区建国路%1号,"
                               "zw%1@example.com,www.example.com,%2,gold\n")
                    .arg(i)
                    .arg(i % 7)
                    .toUtf8();
    }
    QFile file(path);
    // False if the file cannot be opened or fewer bytes than the list's size were written.
    return file.open(QIODevice::WriteOnly) && file.write(list) == list.size();
}
