/*
 * Implements the shared helpers for the metafile player tests. EmfBuilder appends little-endian
 * records after an 88-byte header; each record is a type, a byte size of 8 plus 4 per field, and
 * its fields. Finish adds the closing record and writes the total size back into the header. Play
 * renders bytes onto a fresh white 100 x 100 image, and ExpectPixels and
 * ExpectDamagedWordsPlaySafely build their checks on it.
 */
#include "emf_test_pictures.h"

#include "support/test_files.h"

#include "base/graphics/emf_player.h"
#include "base/graphics/emf_records.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

Played Play(const QByteArray& bytes, QRectF target) {
    Played result;
    result.image = QImage(100, 100, QImage::Format_RGB32);
    result.image.fill(Qt::white);
    QPainter painter(&result.image);
    result.ok = PlayEnhancedMetafile(painter, bytes, target);
    return result;
}

QByteArray Record(EmfScene scene) {
    // The folder is created once and kept for the whole run. Every scene is written to the same
    // file name in it, and only the returned bytes are used.
    static QTemporaryDir folder;
    const std::vector<unsigned char> bytes =
        RecordEmfScene(scene, folder.filePath("scene.emf").toStdString());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QByteArray Fixture(const QString& name) {
    // An empty read is reported as a test failure but is still returned.
    const QByteArray bytes = ReadTestFile(QStringLiteral(CORVESSA_EMF_DATA_DIR "/") + name);
    EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    return bytes;
}

bool IsColour(const QImage& image, int x, int y, QColor expected, int tolerance) {
    const QColor actual = image.pixelColor(x, y);
    // Alpha is ignored; each of red, green and blue must lie within the tolerance.
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

EmfBuilder::EmfBuilder() {
    // Bounds, frame, signature, version, size, records, handles,
    // description, palette, device pixels and millimetres.
    Add(1, {0, 0, 99, 99, 0, 0, 10000, 10000, 0x464D4520, 0x10000,
            0, 0, 16, 0,  0, 0, 1000,  1000,  1000,       1000});
}

EmfBuilder& EmfBuilder::Add(std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
    Put(type);
    Put(static_cast<std::uint32_t>(8 + 4 * fields.size()));
    for (const std::uint32_t field : fields) {
        Put(field);
    }
    return *this;
}

QByteArray EmfBuilder::Finish() {
    // The closing record has three fields, 20 bytes. The header's size field sits at offset 48,
    // which is the 11th field after the 8-byte type and size.
    Add(14, {0, 0, 20});
    // The total size in the header.
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(bytes_.size()), bytes_.data() + 48);
    return bytes_;
}

void EmfBuilder::Put(std::uint32_t value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes_.append(raw, 4);
}

EmfBuilder WithBlackBrush() {
    EmfBuilder builder;
    // The brush fields are object index 1, style 0 and colour black. The brush is selected before
    // the null pen.
    builder.Add(emf::kCreateBrushIndirect, {1, 0, 0x000000, 0}).Add(emf::kSelectObject, {1});
    builder.Add(emf::kSelectObject, {0x80000008}); // null pen
    return builder;
}

void ExpectPixels(const PictureCase& picture) {
    SCOPED_TRACE(picture.name);
    const Played played = Play(picture.bytes);
    // ASSERT_TRUE returns only from this function, so the calling test goes on to its next
    // picture.
    ASSERT_TRUE(played.ok);
    for (const Probe& probe : picture.probes) {
        EXPECT_TRUE(IsColour(played.image, probe.x, probe.y, probe.colour, probe.tolerance))
            << "pixel (" << probe.x << ", " << probe.y << ") is "
            << played.image.pixelColor(probe.x, probe.y).name().toStdString();
    }
}

void ExpectDamagedWordsPlaySafely(const QByteArray& original) {
    std::vector<qsizetype> sizeFields;
    // The header record's own size field, at offset 4, tells where the first record after it
    // starts.
    const auto headerSize = qFromLittleEndian<quint32>(original.constData() + 4);
    // Walks the data record by record, noting where each size field lies and stepping by the size
    // it holds.
    for (qsizetype at = headerSize; at + 8 <= original.size();) {
        sizeFields.push_back(at + 4);
        at += qFromLittleEndian<quint32>(original.constData() + at + 4);
    }
    for (qsizetype word = headerSize; word + 4 <= original.size(); word += 4) {
        QByteArray damaged = original;
        // All ones as a size overruns any data and must refuse the file. In any other word the
        // file must still play, skipping what it cannot use.
        qToLittleEndian<quint32>(0xFFFFFFFF, damaged.data() + word);
        const bool sizeField =
            std::find(sizeFields.begin(), sizeFields.end(), word) != sizeFields.end();
        EXPECT_EQ(Play(damaged).ok, !sizeField) << "word at " << word;
    }
}
