#pragma once

// The kind code that each drawing object reports through KindCode.
inline constexpr int kKindTextInfo = 1; // also the zoom tool
inline constexpr int kKindPlain = 2;    // the base object and the block tools
inline constexpr int kKindErrorMarker = 6;
inline constexpr int kKindJunction = 17;
inline constexpr int kKindWire = 19;
inline constexpr int kKindBus = 20;
inline constexpr int kKindBusEntry = 24;
inline constexpr int kKindPin = 28;
inline constexpr int kKindTextAlternate1 = 34; // read as a text
inline constexpr int kKindTextAlternate2 = 39; // read as a text
inline constexpr int kKindLine = 43;
inline constexpr int kKindPicture = 47;
inline constexpr int kKindTag = 48;
inline constexpr int kKindRuler = 49;
inline constexpr int kKindSymbol = 50;
inline constexpr int kKindPolygon = 51;
inline constexpr int kKindEditTool = 128;
inline constexpr int kKindEllipse = 135;
inline constexpr int kKindRectangle = 136;
inline constexpr int kKindText = 137;
inline constexpr int kKindLabel = 138;
inline constexpr int kKindBusName = 139;
inline constexpr int kKindGroup = 143;
inline constexpr int kKindMultiLineText = 144;
inline constexpr int kKindQrCode = 145;

// Texts that personal information and field matching look at.
constexpr bool IsTextKind(int kind) {
    return kind == kKindText || kind == kKindTextAlternate1 || kind == kKindTextAlternate2;
}
