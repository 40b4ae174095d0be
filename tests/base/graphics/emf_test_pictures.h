// Shared by the metafile player's tests: playing bytes onto a white
// picture, building metafiles record by record, and probing pixels.
#pragma once

#include "emf_fixture_writer.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

inline constexpr QRgb kWhite = 0xFFFFFFFF;

struct Played {
    bool ok = false;
    QImage image;
};

// Plays the bytes onto a white 100 x 100 image, by default edge to edge.
Played Play(const QByteArray& bytes, QRectF target = QRectF(0, 0, 100, 100));

// A scene recorded by the independent writer.
QByteArray Record(EmfScene scene);

// A fixture file under tests/base/graphics/data.
QByteArray Fixture(const QString& name);

bool IsColour(const QImage& image, int x, int y, QColor expected, int tolerance = 40);

// Builds metafiles record by record on a reference device of one pixel per
// millimetre and a 100 x 100 pixel frame, so logical units are target pixels.
class EmfBuilder {
public:
    EmfBuilder();
    EmfBuilder& Add(std::uint32_t type, std::initializer_list<std::uint32_t> fields);
    QByteArray Finish();
    QByteArray& Bytes() { return bytes_; }

private:
    void Put(std::uint32_t value);
    QByteArray bytes_;
};

// A solid black brush and the null pen selected.
EmfBuilder WithBlackBrush();

// One pixel a played picture must show: ink within a tolerance, or the white
// background exactly.
struct Probe {
    int x;
    int y;
    QColor colour;
    int tolerance;
};
inline Probe Ink(int x, int y, QColor colour) {
    return {x, y, colour, 40};
}
inline Probe Blank(int x, int y) {
    return {x, y, Qt::white, 0};
}

struct PictureCase {
    const char* name;
    QByteArray bytes;
    std::vector<Probe> probes;
};

// Plays the picture edge to edge onto 100 x 100 pixels and checks each probe.
void ExpectPixels(const PictureCase& picture);

// Sets every word after the header, in turn, to all ones: a record size that
// no longer fits refuses the file, anything else plays, and nothing reads
// outside the data (the sanitizers watch).
void ExpectDamagedWordsPlaySafely(const QByteArray& original);
