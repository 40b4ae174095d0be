// The font description that designs store and the drawing code builds fonts
// from: a LOGFONTW record, heights and widths in device pixels.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int kFaceNameCapacity = 32;

struct LOGFONTW {
    std::int32_t lfHeight = 0;     // < 0: character height; > 0: cell height; 0: default
    std::int32_t lfWidth = 0;      // average character width (DeviceFont::AverageCharWidth);
                                   // 0 keeps the face's aspect
    std::int32_t lfEscapement = 0; // tenths of a degree, counter-clockwise
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0; // 100..900; 0 is normal
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::array<char16_t, kFaceNameCapacity> lfFaceName{};
};

// Font heights and widths read from a file (a design or a metafile) beyond
// any real font are cut to this many units in either sign, which the font
// layer and the drawing context scale without overflow.
inline constexpr std::int32_t kMostFontUnits = 1'000'000;
std::int32_t ClampedFontUnits(std::int32_t units);

// The face name up to its terminating zero.
QString FaceNameOf(const LOGFONTW& font);
// Stores at most 31 UTF-16 units and the terminating zero.
void SetFaceName(LOGFONTW& font, const QString& face);
