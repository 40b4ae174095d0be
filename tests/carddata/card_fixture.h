// Cards, texts and template files for the card data tests.
#pragma once

#include "model/design_format/design_file.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// Adds a text named name saying text at (x, 10); returns it.
inline CDrawText* AddText(COrvikDoc& card, const QString& name, const QString& text,
                          double x = 10) {
    auto object = std::make_unique<CDrawText>(&card);
    object->SetName(name);
    object->SetCornerA(DesignPoint{x, 10});
    object->SetText(text);
    return static_cast<CDrawText*>(card.Add(std::move(object)));
}

// Adds a rectangle named name; returns it.
inline CDrawingObject* AddRectangle(COrvikDoc& card, const QString& name, double x = 10) {
    auto object = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    object->SetName(name);
    object->SetCornerA(DesignPoint{x, 40});
    object->SetCornerB(DesignPoint{x + 50, 80});
    return card.Add(std::move(object));
}

// The text of the first text object named name on card; "<none>" without one.
inline QString FieldText(const COrvikDoc& card, const QString& name) {
    for (const auto& object : card.Objects()) {
        const auto* text = dynamic_cast<const CDrawText*>(object.get());
        if (text != nullptr && text->Name() == name) {
            return text->text;
        }
    }
    return QStringLiteral("<none>");
}

// The names of the card's objects in z-order, texts as name=text.
inline QStringList ObjectNames(const COrvikDoc& card) {
    QStringList names;
    for (const auto& object : card.Objects()) {
        const auto* text = dynamic_cast<const CDrawText*>(object.get());
        names << (text != nullptr ? object->Name() + QLatin1Char('=') + text->text
                                  : object->Name());
    }
    return names;
}

// A template file of one card: a "_tmpl" rectangle and one text per
// (name, text) pair, saved at path.
inline void WriteTemplate(const QString& path,
                          const std::vector<std::pair<QString, QString>>& texts) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    AddRectangle(card, QStringLiteral("_tmpl"));
    double x = 10;
    for (const auto& [name, text] : texts) {
        AddText(card, name, text, x);
        x += 100;
    }
    ASSERT_TRUE(WriteToFile(design, path, TextForm::Text, PrintCheck::Skip));
}
