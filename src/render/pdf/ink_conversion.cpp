/*
 * Converts colours and RGB pictures to CMYK inks from 0 to 255, preferring the shared
 * ColourService and falling back to NaiveRgbToCmyk when there is no service, it has no RGB-to-CMYK
 * transform, or a row fails to convert.
 */
#include "render/pdf/ink_conversion.h"

#include "base/colour/colour_service.h"

#include <algorithm>
#include <cmath>

CmykColour InksOf(const QColor& colour) {
    // A colour given as CMYK keeps its own inks, read as 0 to 255 values, and never goes through
    // the profile.
    if (colour.spec() == QColor::Cmyk) {
        int cyan = 0;
        int magenta = 0;
        int yellow = 0;
        int black = 0;
        colour.getCmyk(&cyan, &magenta, &yellow, &black);
        return MakeCmyk(cyan, magenta, yellow, black);
    }
    const QColor rgb = colour.toRgb();
    // ScreenColour is packed with red in the low byte, green in the next and blue above it.
    const ScreenColour screen(static_cast<std::uint32_t>(rgb.red()) |
                              static_cast<std::uint32_t>(rgb.green()) << 8 |
                              static_cast<std::uint32_t>(rgb.blue()) << 16);
    const ColourService* service = ColourService::Instance();
    return service != nullptr ? service->RgbToCmyk(screen) : NaiveRgbToCmyk(screen);
}

std::vector<std::uint8_t> PictureInks(const QImage& rgb) {
    const int width = rgb.width();
    const int height = rgb.height();
    std::vector<std::uint8_t> inks(static_cast<std::size_t>(width) * height * 4);
    const ColourService* service = ColourService::Instance();
    std::vector<double> percent(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        const uchar* row = rgb.constScanLine(y);
        std::uint8_t* out = inks.data() + static_cast<std::size_t>(y) * width * 4;
        // The service is tried again for each row, so a row that fails to convert falls back to
        // the naive formula alone.
        if (service != nullptr && service->HasTransform(ColourService::kRgbToCmyk) &&
            service->Convert(ColourService::kRgbToCmyk, row, percent.data(),
                             static_cast<unsigned>(width))) {
            for (std::size_t i = 0; i < percent.size(); ++i) {
                // The service gives percentages: 50 % becomes 127.5 and rounds to 128, and results
                // out of range are clamped to 0..255.
                out[i] = static_cast<std::uint8_t>(
                    std::clamp(std::lround(percent[i] * 255.0 / 100.0), 0L, 255L));
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            // Three bytes per pixel, red first, which holds only for the RGB888 layout the picture
            // must have.
            const CmykColour colour =
                NaiveRgbToCmyk(ScreenColour(static_cast<std::uint32_t>(row[x * 3]) |
                                            static_cast<std::uint32_t>(row[x * 3 + 1]) << 8 |
                                            static_cast<std::uint32_t>(row[x * 3 + 2]) << 16));
            std::uint8_t* pixel = out + static_cast<std::size_t>(x) * 4;
            pixel[0] = static_cast<std::uint8_t>(CyanOf(colour));
            pixel[1] = static_cast<std::uint8_t>(MagentaOf(colour));
            pixel[2] = static_cast<std::uint8_t>(YellowOf(colour));
            pixel[3] = static_cast<std::uint8_t>(BlackOf(colour));
        }
    }
    return inks;
}
