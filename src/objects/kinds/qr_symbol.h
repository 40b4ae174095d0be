// QR code symbols: the square of dark and light modules that libqrencode
// makes of some bytes at an error correction level.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// How much of the symbol may be damaged and still read: about 7, 15, 25
// and 30 per cent.
enum class QrLevel { L, M, Q, H };

// "L", "M", "Q" or "H", as the design file writes the level.
QString QrLevelLetter(QrLevel level);
// None for anything but those four letters.
std::optional<QrLevel> QrLevelFromLetter(const QString& letter);
// Text beyond ASCII is marked as UTF-8 in the symbol: readers take bytes
// without a mark for Latin-1, or guess.
bool NeedsUtf8Mark(const QByteArray& bytes);
// The most bytes the largest symbol (version 40) holds at level; the UTF-8
// mark takes one of them.
int QrByteCapacity(QrLevel level, bool utf8Marked = false);

// Dark modules next to each other in one row of a symbol.
struct QrRowRun {
    int row = 0;
    int column = 0; // the first module
    int length = 0;
};

class QrSymbol {
public:
    // No modules.
    QrSymbol() = default;
    // The smallest symbol that holds bytes in byte mode at level, marked as
    // UTF-8 when they need it; empty when bytes is empty or more than the
    // level's capacity.
    static QrSymbol Encode(const QByteArray& bytes, QrLevel level);

    bool IsEmpty() const { return width == 0; }
    // Modules along each side, without the quiet zone.
    int Width() const { return width; }
    bool IsDark(int column, int row) const;
    // Every run of dark modules, row by row from the top, left to right.
    std::vector<QrRowRun> RowRuns() const;

    friend bool operator==(const QrSymbol&, const QrSymbol&) = default;

private:
    int width = 0;
    std::vector<bool> modules; // row by row
};
