/*
 * Wraps libpng for three jobs. It decodes PNG bytes into a 24-bit bitmap with an optional alpha
 * plane, or reads only the size. It encodes a bitmap as PNG, quantised to a palette when asked for
 * and the bitmap has no alpha. It compresses raw interleaved samples into filtered, deflated image
 * data with the file framing removed. Each job keeps its libpng handles and buffers in a struct
 * owned by its public function; a Run function sets the setjmp target that AbortQuietly jumps back
 * to, and the public function destroys the handles on every outcome.
 */
#include "model/pictures/png_codec.h"

#include "base/graphics/decode_limits.h"
#include "model/pictures/png_quantiser.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr double kScreenGamma = 2.2;
// About 1/2.2, so with a screen gamma of 2.2 a file given this gamma is left almost uncorrected.
constexpr double kDefaultFileGamma = 0.45455;

struct MemoryReader {
    const QByteArray* bytes = nullptr;
    qsizetype position = 0;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // position never exceeds size, so the subtraction cannot go negative; a read past the end
    // raises a libpng error, which fails the decode of a truncated file.
    if (length > static_cast<png_size_t>(reader->bytes->size() - reader->position)) {
        png_error(png, "read past the end of the data");
    }
    std::memcpy(data, reader->bytes->constData() + reader->position, length);
    reader->position += static_cast<qsizetype>(length);
}

// Everything that must survive a libpng error jump lives here, outside the
// function that sets the jump.
struct PngReadJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader;
    std::unique_ptr<DibSection> image;
    std::vector<png_bytep> rows;
    // Blue, green, red, alpha rows of a picture with transparency.
    std::vector<png_byte> withAlpha;
    // Set to stop after the header, which gives size.
    bool sizeOnly = false;
    QSize size;
};

// Colours into the image's rows and alpha into its plane; a picture that
// turns out opaque everywhere keeps no plane.
void SplitAlpha(const std::vector<png_byte>& bgra, DibSection& image) {
    const auto width = static_cast<std::size_t>(image.Width());
    // The plane is added first so that TopDownAlphaRow has somewhere to write.
    image.AddAlpha();
    for (int y = 0; y < image.Height(); ++y) {
        const png_byte* source = bgra.data() + 4 * width * static_cast<std::size_t>(y);
        std::uint8_t* colours = image.TopDownRow(y);
        std::uint8_t* alpha = image.TopDownAlphaRow(y);
        for (std::size_t x = 0; x < width; ++x) {
            // The first three bytes are already blue, green, red because of png_set_bgr.
            colours[3 * x] = source[4 * x];
            colours[3 * x + 1] = source[4 * x + 1];
            colours[3 * x + 2] = source[4 * x + 2];
            alpha[x] = source[4 * x + 3];
        }
    }
    image.RemoveOpaqueAlpha();
}

// Plain data only between setjmp and any longjmp back to it.
bool RunPngRead(PngReadJob& job) {
    // Every libpng error lands here through AbortQuietly.
    if (setjmp(png_jmpbuf(job.png)) != 0) {
        return false;
    }
    png_set_read_fn(job.png, &job.reader, ReadFromMemory);
    png_read_info(job.png, job.info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(job.png, job.info, &width, &height, &depth, &colourType, &interlace, nullptr,
                 nullptr);
    // The size is checked before the bitmap or any row buffer is allocated.
    if (!DecodedSizeAllowed(width, height)) {
        return false;
    }
    job.size = QSize(static_cast<int>(width), static_cast<int>(height));
    if (job.sizeOnly) {
        return true;
    }
    if (depth == 16) {
        // Reduces 16-bit samples to 8.
        png_set_strip_16(job.png);
    }
    // Palette to colour, grey below 8 bits to 8, and a transparency chunk
    // to an alpha channel.
    png_set_expand(job.png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(job.png);
    }
    // An sRGB chunk keeps the default gamma; only without one is a gAMA value used, and without
    // either the default is restored.
    double fileGamma = kDefaultFileGamma;
    int intent = 0;
    if (png_get_sRGB(job.png, job.info, &intent) == 0 &&
        png_get_gAMA(job.png, job.info, &fileGamma) == 0) {
        fileGamma = kDefaultFileGamma;
    }
    png_set_gamma(job.png, kScreenGamma, fileGamma);
    // Asks for blue, green, red order so rows can go straight into the bitmap.
    png_set_bgr(job.png);
    // Lets png_read_image merge interlaced passes.
    png_set_interlace_handling(job.png);
    // Must follow the transform calls so that channels and rowBytes below describe the output.
    png_read_update_info(job.png, job.info);

    png_uint_32 resolutionX = 0;
    png_uint_32 resolutionY = 0;
    int unit = 0;
    // Only resolutions given in metres are kept; anything else passes 0.
    if (png_get_pHYs(job.png, job.info, &resolutionX, &resolutionY, &unit) == 0 ||
        unit != PNG_RESOLUTION_METER) {
        resolutionX = 0;
        resolutionY = 0;
    }
    job.image =
        std::make_unique<DibSection>(static_cast<int>(width), static_cast<int>(height),
                                     static_cast<int>(resolutionX), static_cast<int>(resolutionY));
    const int channels = png_get_channels(job.png, job.info);
    const png_size_t rowBytes = png_get_rowbytes(job.png, job.info);
    // Rows are written directly into the bitmap, so each must be exactly width times channels
    // bytes.
    if (job.image->IsNull() || (channels != 3 && channels != 4) ||
        rowBytes != static_cast<png_size_t>(width) * static_cast<png_size_t>(channels)) {
        return false;
    }
    job.rows.resize(height);
    if (channels == 3) {
        for (png_uint_32 y = 0; y < height; ++y) {
            // libpng fills the bitmap rows top row first.
            job.rows[y] = job.image->TopDownRow(static_cast<int>(y));
        }
        png_read_image(job.png, job.rows.data());
        png_read_end(job.png, nullptr);
        return true;
    }
    // Pictures with alpha are read into a 4-byte-a-pixel buffer and split afterwards.
    job.withAlpha.resize(rowBytes * height);
    for (png_uint_32 y = 0; y < height; ++y) {
        job.rows[y] = job.withAlpha.data() + rowBytes * y;
    }
    png_read_image(job.png, job.rows.data());
    png_read_end(job.png, nullptr);
    SplitAlpha(job.withAlpha, *job.image);
    return true;
}

void WriteToDevice(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (output->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length)) {
        // A short write raises a libpng error, and the encode fails.
        png_error(png, "write failed");
    }
}

// libpng requires a flush callback; this one does nothing.
void FlushDevice(png_structp) {}

struct PngWriteJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const DibSection* image = nullptr;
    std::optional<QuantisedImage> quantised;
    std::vector<png_color> palette;
    // Red, green, blue (and alpha when the image has a plane) of one row.
    std::vector<std::uint8_t> rgbRow;
};

bool RunPngWrite(PngWriteJob& job, QIODevice& output) {
    if (setjmp(png_jmpbuf(job.png)) != 0) {
        return false;
    }
    const auto width = static_cast<png_uint_32>(job.image->Width());
    const auto height = static_cast<png_uint_32>(job.image->Height());
    png_set_write_fn(job.png, &output, WriteToDevice, FlushDevice);
    const bool alpha = job.image->HasAlpha();
    // A palette when quantised; otherwise RGBA if the bitmap has a plane, else RGB.
    const int colourType = job.quantised ? PNG_COLOR_TYPE_PALETTE
                           : alpha       ? PNG_COLOR_TYPE_RGB_ALPHA
                                         : PNG_COLOR_TYPE_RGB;
    const std::size_t channels = alpha ? 4 : 3;
    png_set_IHDR(job.png, job.info, width, height, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (job.quantised) {
        png_set_PLTE(job.png, job.info, job.palette.data(), static_cast<int>(job.palette.size()));
    }
    png_write_info(job.png, job.info);
    for (png_uint_32 y = 0; y < height; ++y) {
        if (job.quantised) {
            // Indexes are one byte a pixel, width bytes a row, top row first.
            png_write_row(job.png, job.quantised->indexes.data() + std::size_t{y} * width);
            continue;
        }
        const std::uint8_t* bgr = job.image->TopDownRow(static_cast<int>(y));
        const std::uint8_t* coverage =
            alpha ? job.image->TopDownAlphaRow(static_cast<int>(y)) : nullptr;
        for (png_uint_32 x = 0; x < width; ++x) {
            std::uint8_t* rgb = job.rgbRow.data() + channels * x;
            // Bitmap rows are blue, green, red; PNG wants red, green, blue.
            rgb[0] = bgr[3 * x + 2];
            rgb[1] = bgr[3 * x + 1];
            rgb[2] = bgr[3 * x];
            if (alpha) {
                rgb[3] = coverage[x];
            }
        }
        png_write_row(job.png, job.rgbRow.data());
    }
    png_write_end(job.png, job.info);
    return true;
}

struct PngRowsJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const QByteArray* data = nullptr;
    png_uint_32 columns = 0;
    png_uint_32 rows = 0;
    int colourType = PNG_COLOR_TYPE_GRAY;
    std::size_t rowBytes = 0;
};

bool RunPngRowsWrite(PngRowsJob& job, QIODevice& output) {
    if (setjmp(png_jmpbuf(job.png)) != 0) {
        return false;
    }
    png_set_write_fn(job.png, &output, WriteToDevice, FlushDevice);
    // 8-bit samples of the colour type that PngFilteredRows chose from the channel count.
    png_set_IHDR(job.png, job.info, job.columns, job.rows, 8, job.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The three simplest filters, which every reader undoes alike.
    png_set_filter(job.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
    // Trades speed for the smallest output.
    png_set_compression_level(job.png, 9);
    png_write_info(job.png, job.info);
    for (png_uint_32 y = 0; y < job.rows; ++y) {
        png_write_row(job.png,
                      reinterpret_cast<png_const_bytep>(job.data->constData()) + job.rowBytes * y);
    }
    png_write_end(job.png, job.info);
    return true;
}

// The contents of the IDAT chunks of a PNG file, in order.
QByteArray ImageData(const QByteArray& png) {
    constexpr qsizetype kSignatureBytes = 8;
    constexpr qsizetype kChunkFrameBytes = 12; // length, type and check
    QByteArray data;
    for (qsizetype at = kSignatureBytes; at + kChunkFrameBytes <= png.size();) {
        const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(png.constData() + at));
        // A chunk that runs past the end empties the whole result: a length of 100 at offset 8 in
        // a 50-byte file gives nothing.
        if (length > png.size() - at - kChunkFrameBytes) {
            return QByteArray();
        }
        // The type sits 4 bytes into the chunk and the data starts at 8; the IDAT data joined
        // together forms one zlib stream.
        if (png.mid(at + 4, 4) == "IDAT") {
            data.append(png.constData() + at + 8, length);
        }
        at += kChunkFrameBytes + length;
    }
    return data;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Errors end the decoding quietly; the caller reports what it must.
[[noreturn]] void AbortQuietly(png_structp png, png_const_charp) {
    // Jumps to the setjmp in whichever Run function is active.
    png_longjmp(png, 1);
}

bool ReadPng(PngReadJob& job, const QByteArray& bytes) {
    job.reader.bytes = &bytes;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, AbortQuietly, IgnoreWarning);
    if (job.png == nullptr) {
        return false;
    }
    job.info = png_create_info_struct(job.png);
    const bool ok = job.info != nullptr && RunPngRead(job);
    // Runs whatever RunPngRead returned; a missing info struct is passed as null.
    png_destroy_read_struct(&job.png, job.info != nullptr ? &job.info : nullptr, nullptr);
    return ok;
}

} // namespace

std::unique_ptr<DibSection> DecodePng(const QByteArray& bytes) {
    PngReadJob job;
    return ReadPng(job, bytes) ? std::move(job.image) : nullptr;
}

QSize PngDecodedSize(const QByteArray& bytes) {
    PngReadJob job;
    job.sizeOnly = true;
    return ReadPng(job, bytes) ? job.size : QSize();
}

bool EncodePng(const DibSection& image, bool quantise, QIODevice& output) {
    if (image.IsNull()) {
        return false;
    }
    PngWriteJob job;
    job.image = &image;
    // A palette holds no alpha: pictures with a plane keep every sample.
    if (quantise && !image.HasAlpha()) {
        job.quantised = QuantiseMedianCut(image);
    }
    // Without a quantised result, rows are converted one at a time into rgbRow, 3 or 4 bytes a
    // pixel.
    if (job.quantised) {
        for (const PaletteColour& colour : job.quantised->palette) {
            job.palette.push_back({colour.red, colour.green, colour.blue});
        }
    } else {
        job.rgbRow.resize(static_cast<std::size_t>(image.Width()) * (image.HasAlpha() ? 4 : 3));
    }
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, AbortQuietly, IgnoreWarning);
    if (job.png == nullptr) {
        return false;
    }
    job.info = png_create_info_struct(job.png);
    const bool ok = job.info != nullptr && RunPngWrite(job, output);
    png_destroy_write_struct(&job.png, job.info != nullptr ? &job.info : nullptr);
    return ok;
}

QByteArray PngFilteredRows(const QByteArray& data, int columns, int channels) {
    static constexpr int kColourTypes[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA,
                                           PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA};
    // Rejects bad sizes before any libpng work is done.
    if (columns <= 0 || channels < 1 || channels > 4 || data.isEmpty()) {
        return QByteArray();
    }
    PngRowsJob job;
    job.data = &data;
    job.rowBytes = static_cast<std::size_t>(columns) * static_cast<std::size_t>(channels);
    // The data must hold whole rows: 10 columns of 3 channels make 30-byte rows, so 300 bytes give
    // 10 rows and 301 give nothing.
    if (static_cast<std::size_t>(data.size()) % job.rowBytes != 0) {
        return QByteArray();
    }
    job.columns = static_cast<png_uint_32>(columns);
    job.rows = static_cast<png_uint_32>(static_cast<std::size_t>(data.size()) / job.rowBytes);
    // One channel is grey, two grey with alpha, three RGB and four RGBA.
    job.colourType = kColourTypes[channels - 1];
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, AbortQuietly, IgnoreWarning);
    if (job.png == nullptr) {
        return QByteArray();
    }
    job.info = png_create_info_struct(job.png);
    QByteArray file;
    QBuffer output(&file);
    output.open(QIODevice::WriteOnly);
    const bool ok = job.info != nullptr && RunPngRowsWrite(job, output);
    png_destroy_write_struct(&job.png, job.info != nullptr ? &job.info : nullptr);
    // Returns only the compressed rows, without signature, header or end chunk.
    return ok ? ImageData(file) : QByteArray();
}
