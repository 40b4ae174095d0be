// Feeds arbitrary bytes to the picture imports. The first byte (mod 3)
// chooses: 0 a BMP file (every header form, depth and run-length code), 1 a
// PNG (every colour type, with its alpha plane made drawable), 2 a JPEG
// (decoded, its EXIF orientation read and turned upright, and the turned
// bytes decoded again; CMYK JPEGs with their own ICC profile go through it).
#include "base/colour/colour_service.h"
#include "base/services/process_hooks.h"
#include "model/pictures/bmp_reading.h"
#include "model/pictures/jpeg_codec.h"
#include "model/pictures/jpeg_orientation.h"
#include "model/pictures/png_codec.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Touches every pixel so that a wrong size or stride shows under the
// sanitizers.
void ReadEveryPixel(const DibSection& image) {
    const QImage drawable = image.ImageWithAlpha();
    if (drawable.width() != image.Width() || drawable.height() != image.Height()) {
        std::abort();
    }
    unsigned sum = 0;
    for (int y = 0; y < drawable.height(); ++y) {
        const uchar* row = drawable.constScanLine(y);
        for (qsizetype x = 0; x < drawable.bytesPerLine(); ++x) {
            sum += row[x];
        }
    }
    static_cast<void>(sum);
}

void Jpeg(const QByteArray& bytes) {
    if (const std::optional<DecodedJpeg> decoded = DecodeJpeg(bytes)) {
        ReadEveryPixel(*decoded->image);
    }
    const QByteArray upright = UprightJpeg(bytes);
    if (upright != bytes) {
        if (JpegOrientation(upright) != 1) {
            std::abort();
        }
        if (const std::optional<DecodedJpeg> turned = DecodeJpeg(upright)) {
            ReadEveryPixel(*turned->image);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ReplaceHook(&ProcessHooks::userMessage, [](const QString&, MessageIcon) {});
    ColourService::Install(std::make_unique<ColourService>(QStringLiteral(CORVESSA_PROFILE_DIR)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1,
                           static_cast<qsizetype>(size - 1));
    switch (data[0] % 3) {
    case 0: {
        QBuffer file;
        file.setData(bytes);
        file.open(QIODevice::ReadOnly);
        if (const std::unique_ptr<DibSection> image = ReadBmp(file)) {
            ReadEveryPixel(*image);
        }
        break;
    }
    case 1:
        if (const std::unique_ptr<DibSection> image = DecodePng(bytes)) {
            ReadEveryPixel(*image);
        }
        break;
    default:
        Jpeg(bytes);
        break;
    }
    return 0;
}
