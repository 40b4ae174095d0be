/*
 * Reduces a 24-bit image to at most 256 palette colours by median cut. Every pixel is counted into
 * one of 32768 bins holding the top 5 bits of each channel. All occupied bins start in one box,
 * and the box with the widest range on any channel is split at its pixel-weighted median until
 * there are 256 boxes or no box can be split. Each box becomes a palette entry, and each pixel
 * takes the index of the box its bin ended in.
 */
#include "model/pictures/png_quantiser.h"

#include <algorithm>

namespace {

constexpr int kBinCount = 32768;

// Reads the pixel as blue, green, red bytes and packs red, green and blue, 5 bits each. Example:
// bytes (16, 200, 255) give red 31, green 25 and blue 2, so the bin is 31*1024 + 25*32 + 2 =
// 32546.
int BinOf(const std::uint8_t* bgr) {
    return (bgr[2] >> 3) * 1024 + (bgr[1] >> 3) * 32 + (bgr[0] >> 3);
}

// Channel 0 red, 1 green, 2 blue of a bin, in 5 bits.
int ChannelOf(int bin, int channel) {
    return (bin >> (10 - 5 * channel)) & 31;
}

struct Box {
    std::vector<int> bins;
    std::int64_t pixels = 0;

    // The range of the box's bins on one channel, from 0 to 31. Zero on all three channels means
    // the box holds one bin, because no bin is listed twice.
    int Extent(int channel) const {
        const auto [low, high] =
            std::minmax_element(bins.begin(), bins.end(), [channel](int a, int b) {
                return ChannelOf(a, channel) < ChannelOf(b, channel);
            });
        return ChannelOf(*high, channel) - ChannelOf(*low, channel);
    }
};

// Boxes' colours: the mean of their bins' values, each bin counted once,
// times 8, with the low bits filled when bit 3 is set.
std::uint8_t PaletteValue(const Box& box, int channel) {
    // Takes the integer mean of the 5-bit values, so a bin with many pixels weighs no more than a
    // bin with one. Example: red values 20 and 23 give 43/2 = 21, then 21*8 = 168; bit 3 is set,
    // so the value becomes 175.
    int sum = 0;
    for (const int bin : box.bins) {
        sum += ChannelOf(bin, channel);
    }
    int value = sum / static_cast<int>(box.bins.size()) * 8;
    if ((value & 8) != 0) {
        value |= 7;
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

std::optional<QuantisedImage> QuantiseMedianCut(const DibSection& image) {
    const int width = image.Width();
    const int height = image.Height();
    // The size limit is checked before IsNull, so an oversized image is refused whatever its
    // contents.
    if (width > kLargestQuantisedSide || height > kLargestQuantisedSide || image.IsNull()) {
        return std::nullopt;
    }
    std::vector<std::int64_t> histogram(kBinCount, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = image.TopDownRow(y);
        for (int x = 0; x < width; ++x) {
            ++histogram[static_cast<std::size_t>(BinOf(row + 3 * x))];
        }
    }
    // The first box holds every occupied bin once, and its pixels field is the total pixel count
    // of the image.
    std::vector<Box> boxes(1);
    for (int bin = 0; bin < kBinCount; ++bin) {
        if (histogram[static_cast<std::size_t>(bin)] > 0) {
            boxes[0].bins.push_back(bin);
            boxes[0].pixels += histogram[static_cast<std::size_t>(bin)];
        }
    }

    while (boxes.size() < 256) {
        // The box and channel of the largest extent; later candidates win
        // only when strictly larger.
        std::size_t chosen = 0;
        int channel = 0;
        int largest = 0;
        // Boxes are scanned in order and channels as red, green, blue. A tie keeps the earlier box
        // and channel.
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            for (int c = 0; c < 3; ++c) {
                const int extent = boxes[b].Extent(c);
                if (extent > largest) {
                    largest = extent;
                    chosen = b;
                    channel = c;
                }
            }
        }
        if (largest == 0) {
            break; // every box holds a single bin
        }
        Box& box = boxes[chosen];
        // A stable sort keeps bins that are equal on this channel in their earlier order, so the
        // split is repeatable.
        std::stable_sort(box.bins.begin(), box.bins.end(), [channel](int a, int b) {
            return ChannelOf(a, channel) < ChannelOf(b, channel);
        });
        std::int64_t running = 0;
        std::size_t split = 1;
        // The lower part gets the first bins whose pixel count passes half the box. Example: bins
        // with 1, 1 and 10 pixels, 12 in all: the running count reaches 12 at the third bin, so
        // split is 3.
        for (std::size_t i = 0; i < box.bins.size(); ++i) {
            running += histogram[static_cast<std::size_t>(box.bins[i])];
            if (running * 2 > box.pixels) {
                split = i + 1;
                break;
            }
        }
        // Both halves must keep at least one bin. A box chosen here has a nonzero extent, so it
        // holds at least two bins. In the example above, 3 is clamped to 2, so the bin with 10
        // pixels goes alone into the new box.
        split = std::clamp<std::size_t>(split, 1, box.bins.size() - 1);
        Box upper;
        upper.bins.assign(box.bins.begin() + static_cast<std::ptrdiff_t>(split), box.bins.end());
        box.bins.resize(split);
        for (const int bin : upper.bins) {
            upper.pixels += histogram[static_cast<std::size_t>(bin)];
        }
        box.pixels -= upper.pixels;
        boxes.push_back(std::move(upper));
    }

    QuantisedImage result;
    result.coloursUsed = static_cast<int>(boxes.size());
    // One byte per bin is enough, because there are never more than 256 boxes.
    std::vector<std::uint8_t> boxOfBin(kBinCount, 0);
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        result.palette[b] = {PaletteValue(boxes[b], 0), PaletteValue(boxes[b], 1),
                             PaletteValue(boxes[b], 2)};
        for (const int bin : boxes[b].bins) {
            boxOfBin[static_cast<std::size_t>(bin)] = static_cast<std::uint8_t>(b);
        }
    }
    // Indexes are row-major, and index y*width + x belongs to the pixel in top-down row y.
    result.indexes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = image.TopDownRow(y);
        for (int x = 0; x < width; ++x) {
            result.indexes[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)] =
                boxOfBin[static_cast<std::size_t>(BinOf(row + 3 * x))];
        }
    }
    return result;
}
