/*
 * Encodes bytes into a QR symbol with libqrencode and reads the modules back into a row-by-row bit
 * grid. It also gives the letter conversions and byte capacities of the four error-correction
 * levels. One table, indexed by the QrLevel value, holds each level's letter, encoder level and
 * version-40 capacity. Encode checks the capacity first, then builds a QRinput holding an optional
 * UTF-8 ECI header and one byte-mode segment, and lets the encoder choose the version. RowRuns
 * turns the grid into horizontal runs of dark modules.
 */
#include "objects/kinds/qr_symbol.h"

#include <qrencode.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace {

struct LevelFacts {
    QrLevel level;
    char letter;
    QRecLevel encoderLevel;
    int byteCapacity; // of version 40 in byte mode
};

// Rows follow the enum order L, M, Q, H, because FactsOf uses the enum value as the index.
constexpr std::array<LevelFacts, 4> kLevels = {{
    {QrLevel::L, 'L', QR_ECLEVEL_L, 2953},
    {QrLevel::M, 'M', QR_ECLEVEL_M, 2331},
    {QrLevel::Q, 'Q', QR_ECLEVEL_Q, 1663},
    {QrLevel::H, 'H', QR_ECLEVEL_H, 1273},
}};

// level must be one of the four enumerators; the cast gives 0 to 3.
const LevelFacts& FactsOf(QrLevel level) {
    return kLevels[static_cast<std::size_t>(level)];
}

// These deleters let each unique_ptr hand its libqrencode object to the matching free function on
// every return path.
struct CodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

struct InputDeleter {
    void operator()(QRinput* input) const { QRinput_free(input); }
};

// Version 0 lets the encoder choose the smallest version that holds the data.
constexpr int kSmallestFittingVersion = 0;
// The extended channel of UTF-8.
constexpr unsigned int kUtf8Designator = 26;

// The encoder marks a dark module in the lowest bit of its byte.
constexpr unsigned char kDarkBit = 1;

} // namespace

QString QrLevelLetter(QrLevel level) {
    return QString(QLatin1Char(FactsOf(level).letter));
}

std::optional<QrLevel> QrLevelFromLetter(const QString& letter) {
    for (const LevelFacts& facts : kLevels) {
        // Only an exact single upper-case letter matches; "m" or "MM" gives none.
        if (letter == QLatin1Char(facts.letter)) {
            return facts.level;
        }
    }
    return std::nullopt;
}

bool NeedsUtf8Mark(const QByteArray& bytes) {
    // Any byte of 0x80 or above lies outside ASCII and needs the mark; bytes that are all ASCII
    // are left unmarked.
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

int QrByteCapacity(QrLevel level, bool utf8Marked) {
    // Example: level M holds 2331 bytes, so text with the UTF-8 mark may be at most 2330 bytes.
    return FactsOf(level).byteCapacity - (utf8Marked ? 1 : 0);
}

QrSymbol QrSymbol::Encode(const QByteArray& bytes, QrLevel level) {
    QrSymbol symbol;
    const bool marked = NeedsUtf8Mark(bytes);
    // Empty or oversized input returns the default symbol, whose width of 0 makes IsEmpty true.
    if (bytes.isEmpty() || bytes.size() > QrByteCapacity(level, marked)) {
        return symbol;
    }
    const std::unique_ptr<QRinput, InputDeleter> input(
        QRinput_new2(kSmallestFittingVersion, FactsOf(level).encoderLevel));
    if (!input) {
        return symbol;
    }
    // The ECI header is appended before the data so that it comes first in the symbol. A nonzero
    // return from either append ends the encoding, and the short-circuit skips the data append
    // when the header fails.
    if ((marked && QRinput_appendECIheader(input.get(), kUtf8Designator) != 0) ||
        QRinput_append(input.get(), QR_MODE_8, static_cast<int>(bytes.size()),
                       reinterpret_cast<const unsigned char*>(bytes.constData())) != 0) {
        return symbol;
    }
    const std::unique_ptr<QRcode, CodeDeleter> code(QRcode_encodeInput(input.get()));
    if (!code) {
        return symbol;
    }
    symbol.width = code->width;
    // The grid has width × width modules in the encoder's row-by-row order; a version 1 symbol has
    // 21 × 21 = 441.
    const std::size_t count = static_cast<std::size_t>(code->width) * code->width;
    symbol.modules.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        // Only the dark bit is kept; the encoder's other bits in each byte are dropped.
        symbol.modules[index] = (code->data[index] & kDarkBit) != 0;
    }
    return symbol;
}

bool QrSymbol::IsDark(int column, int row) const {
    // Nothing checks the range here: column and row must each lie between 0 and width − 1.
    return modules[static_cast<std::size_t>(row) * width + column];
}

std::vector<QrRowRun> QrSymbol::RowRuns() const {
    std::vector<QrRowRun> runs;
    for (int row = 0; row < width; ++row) {
        int column = 0;
        // Each step either skips one light module or consumes a whole dark run, so column only
        // grows and the loop stops at width. Example: the row dark, dark, light, dark gives the
        // runs {row, 0, 2} and {row, 3, 1}.
        while (column < width) {
            if (!IsDark(column, row)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < width && IsDark(column, row)) {
                ++column;
            }
            runs.push_back(QrRowRun{row, first, column - first});
        }
    }
    return runs;
}
