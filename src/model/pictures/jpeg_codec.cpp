/*
 * Decodes JPEG bytes from memory with libjpeg into a 24-bit bitmap, or reads only the header for
 * its size. The libjpeg error exit jumps back to the setjmp in RunJpegRead, and ReadJpeg destroys
 * the decompressor on every path. Grey and RGB scanlines are copied in blue, green, red order.
 * CMYK and YCCK JPEGs are read as CMYK, inverted, copied bottom-up into a separate sample buffer,
 * and converted to colour row by row through the best profile that is available.
 */
#include "model/pictures/jpeg_codec.h"

#include "base/colour/colour_service.h"
#include "base/graphics/decode_limits.h"

#include <cstdio>
// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

namespace {

// The cast in AbortDecoding relies on manager being the first member, because info->err points at
// it.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default exit, which would end the process; RunJpegRead then returns false.
[[noreturn]] void AbortDecoding(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings and trace messages are dropped.
void IgnoreMessage(j_common_ptr) {}

// Pixels per metre from the JFIF density.
int PixelsPerMetre(int unit, int density) {
    // For dots per inch, 72 gives 72*100/2.54 = 2834.
    switch (unit) {
    case 1:
        return static_cast<int>(density * 100 / 2.54);
    case 2:
        return density * 100;
    default:
        // Unit 0 gives only an aspect ratio, and each step of it counts as 72 dots per inch, so
        // the usual 1 gives 2834.
        return static_cast<int>(density * 7200 / 2.54);
    }
}

// Everything that must survive a libjpeg error jump lives here.
struct JpegJob {
    jpeg_decompress_struct info{};
    JpegError error{};
    DecodedJpeg result;
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> rgb;
    // From the ICC profile a CMYK JPEG carries, when it carries a usable one.
    ColourTransform embeddedProfile;
    // Set to stop after the header, which gives size.
    bool sizeOnly = false;
    QSize size;
};

// The ICC profile that the JPEG's APP2 markers hold; empty without one.
std::vector<std::uint8_t> EmbeddedProfile(jpeg_decompress_struct& info) {
    JOCTET* profile = nullptr;
    unsigned int size = 0;
    // The profile is put together from APP2 markers saved before the header was read, and libjpeg
    // allocates it with malloc, which is why it is released with free.
    if (!jpeg_read_icc_profile(&info, &profile, &size) || profile == nullptr) {
        return {};
    }
    std::vector<std::uint8_t> bytes(profile, profile + size);
    std::free(profile);
    return bytes;
}

// One row of inverted CMYK samples to blue, green, red: through the
// picture's own profile when it has one, else the shared CMYK profile, else
// the first three samples taken as red, green and blue.
void CmykRowToColour(JpegJob& job, const ColourService* colours, int width, std::uint8_t* target) {
    const auto pixels = static_cast<std::size_t>(width);
    const std::uint8_t* red = job.row.data();
    std::size_t step = 4;
    // The converted row holds three bytes a pixel. Without a conversion, the loop reads the first
    // three of the four samples with a step of 4.
    if (job.embeddedProfile) {
        cmsDoTransform(job.embeddedProfile.get(), job.row.data(), job.rgb.data(),
                       static_cast<cmsUInt32Number>(width));
        red = job.rgb.data();
        step = 3;
    } else if (colours != nullptr &&
               colours->Convert(ColourService::kCmykToRgb, job.row.data(), job.rgb.data(),
                                static_cast<unsigned>(width))) {
        red = job.rgb.data();
        step = 3;
    }
    for (std::size_t x = 0; x < pixels; ++x) {
        // Each pixel is written in blue, green, red order, as the bitmap rows expect.
        target[3 * x] = red[step * x + 2];
        target[3 * x + 1] = red[step * x + 1];
        target[3 * x + 2] = red[step * x];
    }
}

bool RunJpegRead(JpegJob& job, const QByteArray& bytes) {
    // A libjpeg error returns here with a nonzero value.
    if (setjmp(job.error.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&job.info);
    jpeg_mem_src(&job.info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    // Keeps APP2 markers of any length so that EmbeddedProfile can find the ICC profile.
    jpeg_save_markers(&job.info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&job.info, TRUE);
    // The size is checked before anything is allocated for the pixels.
    if (!DecodedSizeAllowed(job.info.image_width, job.info.image_height)) {
        return false;
    }
    job.size =
        QSize(static_cast<int>(job.info.image_width), static_cast<int>(job.info.image_height));
    if (job.sizeOnly) {
        return true;
    }
    // libjpeg turns YCCK into CMYK when CMYK output is asked for, so both kinds take the same
    // path.
    const bool cmyk =
        job.info.jpeg_color_space == JCS_CMYK || job.info.jpeg_color_space == JCS_YCCK;
    const ColourService* colours = ColourService::Instance();
    if (cmyk) {
        job.info.out_color_space = JCS_CMYK;
        if (colours != nullptr) {
            // When the returned transform is empty, CmykRowToColour falls back to the shared
            // profile.
            job.embeddedProfile = colours->CmykToRgbThrough(EmbeddedProfile(job.info));
        }
    }
    jpeg_start_decompress(&job.info);
    const int width = static_cast<int>(job.info.output_width);
    const int height = static_cast<int>(job.info.output_height);
    const int components = job.info.output_components;
    job.result.image = std::make_unique<DibSection>(
        width, height, PixelsPerMetre(job.info.density_unit, job.info.X_density),
        PixelsPerMetre(job.info.density_unit, job.info.Y_density));
    // Only grey, RGB and four-component output are copied; any other component count fails the
    // decode.
    if (job.result.image->IsNull() || (components != 1 && components != 3 && components != 4)) {
        return false;
    }
    const std::size_t pixels = static_cast<std::size_t>(width);
    job.row.resize(pixels * static_cast<std::size_t>(components));
    if (components == 4) {
        // The CMYK copy holds the whole image at 4 bytes a pixel; rgb holds one converted row.
        job.result.cmyk.resize(pixels * 4 * static_cast<std::size_t>(height));
        job.rgb.resize(pixels * 3);
    }
    while (job.info.output_scanline < job.info.output_height) {
        const int y = static_cast<int>(job.info.output_scanline);
        JSAMPROW rows[] = {job.row.data()};
        jpeg_read_scanlines(&job.info, rows, 1);
        // Scanline y goes to bitmap row h - 1 - y, the image's top row y.
        std::uint8_t* target = job.result.image->TopDownRow(y);
        if (components == 4) {
            for (std::uint8_t& sample : job.row) {
                // Inverts the samples in place before both the copy and the conversion, so the two
                // agree.
                sample = static_cast<std::uint8_t>(255 - sample);
            }
            // Scanline y lands at row height - 1 - y, so the buffer is bottom-up: with a height of
            // 10, scanline 0 fills the last row.
            std::copy(job.row.begin(), job.row.end(),
                      job.result.cmyk.begin() +
                          static_cast<std::ptrdiff_t>(pixels * 4 *
                                                      static_cast<std::size_t>(height - 1 - y)));
            CmykRowToColour(job, colours, width, target);
        } else if (components == 1) {
            for (std::size_t x = 0; x < pixels; ++x) {
                // A grey sample is repeated into all three colour bytes.
                target[3 * x] = target[3 * x + 1] = target[3 * x + 2] = job.row[x];
            }
        } else {
            for (std::size_t x = 0; x < pixels; ++x) {
                target[3 * x] = job.row[3 * x + 2];
                target[3 * x + 1] = job.row[3 * x + 1];
                target[3 * x + 2] = job.row[3 * x];
            }
        }
    }
    jpeg_finish_decompress(&job.info);
    return true;
}

bool ReadJpeg(JpegJob& job, const QByteArray& bytes) {
    // Empty input fails before any libjpeg call.
    if (bytes.isEmpty()) {
        return false;
    }
    job.info.err = jpeg_std_error(&job.error.manager);
    // The handlers are installed before jpeg_create_decompress, so errors raised while creating
    // also jump.
    job.error.manager.error_exit = AbortDecoding;
    job.error.manager.output_message = IgnoreMessage;
    const bool ok = RunJpegRead(job, bytes);
    // Runs after the early returns and after a jump alike.
    jpeg_destroy_decompress(&job.info);
    return ok;
}

} // namespace

std::optional<DecodedJpeg> DecodeJpeg(const QByteArray& bytes) {
    JpegJob job;
    if (!ReadJpeg(job, bytes)) {
        return std::nullopt;
    }
    return std::move(job.result);
}

QSize JpegDecodedSize(const QByteArray& bytes) {
    JpegJob job;
    // Stops RunJpegRead right after the size check.
    job.sizeOnly = true;
    return ReadJpeg(job, bytes) ? job.size : QSize();
}
