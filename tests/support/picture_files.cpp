/*
 * Builds small picture files in memory for tests. MakePng writes one uniform colour through libpng
 * into a QByteArray by way of a custom write callback. MakeJpeg and MakeCmykJpeg share one libjpeg
 * encoder that writes to a memory buffer. WithPngSize and WithJpegSize patch the dimensions stored
 * in finished bytes, so that a file's header disagrees with its pixels.
 */
#include "support/picture_files.h"

#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace {

// libpng's write callback: the io pointer is the QByteArray given to png_set_write_fn, and each
// chunk libpng produces is appended to it.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

// Nothing to flush, as the bytes already sit in memory.
void NoFlush(png_structp) {}

} // namespace

QByteArray MakePng(int width, int height, PngKind kind, QColor colour) {
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendToBytes, NoFlush);
    // The type is RGB at depth 8 unless the kind says otherwise; Interlaced keeps RGB at 8 and
    // differs only in its interlace method.
    int type = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    switch (kind) {
    case PngKind::Grey:
        type = PNG_COLOR_TYPE_GRAY;
        break;
    case PngKind::GreyAlpha:
        type = PNG_COLOR_TYPE_GRAY_ALPHA;
        break;
    case PngKind::RgbAlpha:
        type = PNG_COLOR_TYPE_RGB_ALPHA;
        break;
    case PngKind::Palette:
        type = PNG_COLOR_TYPE_PALETTE;
        break;
    case PngKind::Rgb16:
        depth = 16;
        break;
    default:
        break;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 depth, type,
                 kind == PngKind::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette's single entry; Palette pixels are index 0 into it.
    png_color entry{static_cast<png_byte>(colour.red()), static_cast<png_byte>(colour.green()),
                    static_cast<png_byte>(colour.blue())};
    if (kind == PngKind::Palette) {
        png_set_PLTE(png, info, &entry, 1);
    }
    png_write_info(png, info);
    // Grey kinds store Qt's weighted grey value of the colour.
    const int grey = qGray(colour.rgb());
    std::vector<png_byte> pixel;
    switch (kind) {
    case PngKind::Grey:
        pixel = {static_cast<png_byte>(grey)};
        break;
    case PngKind::GreyAlpha:
        pixel = {static_cast<png_byte>(grey), 128};
        break;
    case PngKind::RgbAlpha:
        pixel = {entry.red, entry.green, entry.blue, 128};
        break;
    case PngKind::Palette:
        pixel = {0};
        break;
    case PngKind::Rgb16:
        // 16-bit samples are big-endian byte pairs, and repeating each byte maps an 8-bit value v
        // to v*257, so 255 becomes 65535 and the colour stays the same.
        pixel = {entry.red, entry.red, entry.green, entry.green, entry.blue, entry.blue};
        break;
    default:
        pixel = {entry.red, entry.green, entry.blue};
        break;
    }
    std::vector<png_byte> row;
    for (int x = 0; x < width; ++x) {
        row.insert(row.end(), pixel.begin(), pixel.end());
    }
    // For Adam7 libpng needs every row once per pass (7 passes) and picks each pass's pixels
    // itself; without interlacing passes is 1.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

namespace {

QByteArray WriteJpeg(int width, int height, J_COLOR_SPACE space, int components,
                     const std::vector<JSAMPLE>& pixel) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates buffer and sets size as it writes; the bytes are copied out and the buffer
    // is released with free().
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // The Adobe marker tells readers that the CMYK samples are stored inverted.
    if (space == JCS_CMYK) {
        info.write_Adobe_marker = TRUE;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    for (int x = 0; x < width; ++x) {
        row.insert(row.end(), pixel.begin(), pixel.end());
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

} // namespace

QByteArray MakeJpeg(int width, int height, QColor colour, bool grey) {
    if (grey) {
        return WriteJpeg(width, height, JCS_GRAYSCALE, 1,
                         {static_cast<JSAMPLE>(qGray(colour.rgb()))});
    }
    return WriteJpeg(width, height, JCS_RGB, 3,
                     {static_cast<JSAMPLE>(colour.red()), static_cast<JSAMPLE>(colour.green()),
                      static_cast<JSAMPLE>(colour.blue())});
}

QByteArray MakeCmykJpeg(int width, int height, std::uint8_t c, std::uint8_t m, std::uint8_t y,
                        std::uint8_t k) {
    // Each ink is stored as 255 minus its value, so c 255 is written as 0.
    return WriteJpeg(width, height, JCS_CMYK, 4,
                     {static_cast<JSAMPLE>(255 - c), static_cast<JSAMPLE>(255 - m),
                      static_cast<JSAMPLE>(255 - y), static_cast<JSAMPLE>(255 - k)});
}

QByteArray WithPngSize(QByteArray png, std::uint32_t width, std::uint32_t height) {
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // The CRC covers the chunk type and its 13 data bytes, which are 17 bytes from offset 12, and
    // it sits right after them at offset 29.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17));
    qToBigEndian(crc, png.data() + 29);
    return png;
}

QByteArray WithJpegSize(QByteArray jpeg, std::uint16_t width, std::uint16_t height) {
    // The frame header: marker, length (2), precision (1), height, width.
    for (qsizetype i = 0; i + 9 < jpeg.size(); ++i) {
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF &&
            static_cast<unsigned char>(jpeg[i + 1]) == 0xC0) {
            qToBigEndian(height, jpeg.data() + i + 5);
            qToBigEndian(width, jpeg.data() + i + 7);
            break;
        }
    }
    return jpeg;
}
