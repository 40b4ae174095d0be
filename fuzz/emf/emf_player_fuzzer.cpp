// Feeds arbitrary bytes to the metafile player as a card picture plays
// them: onto a picture drawn at twice the size shown, with the player told
// so. Whether the bytes play or are refused, nothing may read or write
// outside them or the picture.
#include "base/graphics/emf_player.h"
#include "base/graphics/font_map.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kShownSide = 64;
constexpr int kSupersampling = 2;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    LoadFontMap(CORVESSA_FONT_MAP_FILE);
    // Texts need the application's font database; it lives for the run.
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QImage picture(kShownSide * kSupersampling, kShownSide * kSupersampling, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(kSupersampling, kSupersampling);
    PlayEnhancedMetafile(painter, bytes, QRectF(0, 0, kShownSide, kShownSide), kSupersampling);
    return 0;
}
