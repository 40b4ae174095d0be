// The picture files under data/, written by other programs: data/
// make-fixtures.sh is the record of the program and command behind each,
// and of the patterns below that they were drawn from.
#pragma once

#include "support/test_files.h"

#include <QByteArray>
#include <QColor>
#include <QString>

inline QString PictureFixturePath(const QString& name) {
    return QStringLiteral(CORVESSA_PICTURE_DATA_DIR "/") + name;
}

inline QByteArray PictureFixture(const QString& name) {
    const QByteArray bytes = ReadTestFile(PictureFixturePath(name));
    EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    return bytes;
}

// pal(k): the colour of palette entry or pixel k.
inline QColor FixtureColour(int k) {
    return QColor((k * 37 + 11) % 256, (k * 91 + 23) % 256, (k * 151 + 57) % 256);
}

// alpha(i): the alpha of pixel i in the pictures with an alpha channel.
inline int FixtureAlpha(int i) {
    return i % 4 == 0 ? 0 : (i % 4 == 2 ? 128 : 255);
}
