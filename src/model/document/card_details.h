#pragma once

#include "base/services/registry.h"

#include <QString>

// Page size when the "PageSize" setting is absent or unusable: 297 x 210 mm.
inline constexpr int kDefaultPageWidth = 1485;
inline constexpr int kDefaultPageHeight = 1050;
inline constexpr int kMinRulerDivisions = kRulerDivisions.lowest;
inline constexpr int kMaxRulerDivisions = kRulerDivisions.highest;

// The design details of a card: page, design rulers and the order data that
// the details dialog edits.
struct CardDetails {
    int pageWidth = kDefaultPageWidth; // design units
    int pageHeight = kDefaultPageHeight;
    bool showDetails = true;
    bool showDesignRulers = true;
    int horizRulerDivisions = 7;
    int vertRulerDivisions = 5;
    QString date;
    QString title;
    QString author;
    QString revision = QStringLiteral("1.0");
    QString docNumber = QStringLiteral("2");
    QString organisation;
    QString sheets = QStringLiteral("1");

    // Details with the page and design-ruler defaults from the settings.
    static CardDetails FromSettings(const COrvikRegistry& settings);

    // Divisions outside 1..26 leave the old value. The three values are
    // written back to the settings so that the next card starts with them.
    void SetDesignRulers(bool show, int horiz, int vert, COrvikRegistry& settings);
};
