#pragma once

// The kind of a drawing object, as it reports it through KindCode. A code
// of its own type, so that a kind is never taken for a count, an index or a
// command; its number is what the style tables of a card are keyed by.
enum class ObjectKind : int {};

inline constexpr ObjectKind kKindTextInfo{1}; // also the zoom tool
inline constexpr ObjectKind kKindPlain{2};    // the base object and the block tools
inline constexpr ObjectKind kKindErrorMarker{6};
inline constexpr ObjectKind kKindJunction{17};
inline constexpr ObjectKind kKindWire{19};
inline constexpr ObjectKind kKindBus{20};
inline constexpr ObjectKind kKindBusEntry{24};
inline constexpr ObjectKind kKindPin{28};
inline constexpr ObjectKind kKindTextAlternate1{34}; // read as a text
inline constexpr ObjectKind kKindTextAlternate2{39}; // read as a text
inline constexpr ObjectKind kKindLine{43};
inline constexpr ObjectKind kKindPicture{47};
inline constexpr ObjectKind kKindTag{48};
inline constexpr ObjectKind kKindRuler{49};
inline constexpr ObjectKind kKindSymbol{50};
inline constexpr ObjectKind kKindPolygon{51};
inline constexpr ObjectKind kKindEditTool{128};
inline constexpr ObjectKind kKindEllipse{135};
inline constexpr ObjectKind kKindRectangle{136};
inline constexpr ObjectKind kKindText{137};
inline constexpr ObjectKind kKindLabel{138};
inline constexpr ObjectKind kKindBusName{139};
inline constexpr ObjectKind kKindGroup{143};
inline constexpr ObjectKind kKindMultiLineText{144};
inline constexpr ObjectKind kKindQrCode{145};

// Texts that personal information and field matching look at.
constexpr bool IsTextKind(ObjectKind kind) {
    return kind == kKindText || kind == kKindTextAlternate1 || kind == kKindTextAlternate2;
}
