/*
 * Implements the shared colour service on Little CMS. Each of four transforms is built lazily
 * under its own once_flag, can be started early on a background thread, and is run through
 * Convert, which counts runs. Single CMYK-to-screen conversions pass through a mutex-guarded table
 * of remembered colours. That table is filled from a file on the first request and written back by
 * the destructor when colours were added under a valid key. A process-wide instance is swapped in
 * by Install and read by Instance and ScreenColourOf.
 */
#include "base/colour/colour_service.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// A function-local static, so the slot exists on first use whatever the order of static
// initialisation; Install swaps what it holds.
std::unique_ptr<ColourService>& SharedService() {
    static std::unique_ptr<ColourService> service;
    return service;
}

// The input and output formats of each transform, by index.
struct TransformFormats {
    cmsUInt32Number input;
    cmsUInt32Number output;
};
// Ordered by the index constants, so kFormats[index] gives the buffer layouts Convert's callers
// must match; kRgbToCmyk takes 3 bytes per pixel and yields 4 doubles in percent.
constexpr std::array<TransformFormats, ColourService::kTransformCount> kFormats = {{
    {TYPE_RGB_8, TYPE_CMYK_DBL}, // kRgbToCmyk
    {TYPE_CMYK_8, TYPE_RGB_8},   // kCmykToRgb
    {TYPE_Lab_DBL, TYPE_RGB_8},  // kLabToRgb
    {TYPE_RGB_8, TYPE_Lab_DBL},  // kRgbToLab
}};

// Truncates rather than rounds: 50% gives 127 (127.5 cut). Values outside 0..100 are clamped to
// 0..255.
int PercentToByte(double percent) {
    return std::clamp(static_cast<int>(percent * 255.0 / 100.0), 0, 255);
}

} // namespace

ColourService::ColourService(const QString& profileFolder, std::filesystem::path rememberedColours)
    : profileFolder_(profileFolder), rememberedFile_(std::move(rememberedColours)) {}

// Holds the lock so that no converting thread changes the table during the write.
// rememberedChanged_ is only set once a key was read, so a service without a file or profiles
// never writes.
ColourService::~ColourService() {
    const std::lock_guard<std::mutex> hold(rememberedLock_);
    if (rememberedChanged_) {
        WriteScreenColours(rememberedFile_, rememberedKey_, remembered_, kMaxRememberedColours);
    }
}

const ColourTransform& ColourService::Transform(int index) const {
    const auto at = static_cast<std::size_t>(index);
    // call_once builds on exactly one thread. A caller that arrives while BuildSoon's thread is
    // building blocks until it ends, and every later call returns the stored transform, which is
    // empty when building failed.
    std::call_once(built_[at], [this, at] {
        transforms_[at] =
            BuildProfileTransform(profileFolder_, kFormats[at].input, kFormats[at].output);
    });
    return transforms_[at];
}

// BuildSoon takes no lock on building_, so its calls must come from one thread; an index outside
// 0..3 is ignored.
void ColourService::BuildSoon(int index) {
    if (index < 0 || index >= kTransformCount) {
        return;
    }
    auto& building = building_[static_cast<std::size_t>(index)];
    // A valid future means a build already started, so a repeat call does nothing. Nothing waits
    // on the future here; users wait through Transform's once_flag, and the future's destruction
    // waits at the latest.
    if (!building.valid()) {
        building = std::async(std::launch::async, [this, index] { Transform(index); });
    }
}

bool ColourService::HasTransform(int index) const {
    // The range check comes before Transform, which indexes its arrays unchecked; the truth test
    // is whether the transform pointer is non-null.
    return index >= 0 && index < kTransformCount && Transform(index);
}

bool ColourService::Convert(int index, const void* input, void* output, unsigned pixels) const {
    if (!HasTransform(index)) {
        return false;
    }
    // pixels counts pixels, not bytes; input and output must each hold that many in
    // kFormats[index]'s layouts.
    cmsDoTransform(Transform(index).get(), input, output, pixels);
    // Counted once per call, so a batch of any size adds one.
    ++transformRuns_;
    return true;
}

void ColourService::ReadRememberedColours() const {
    // Runs once per service; other callers block until it ends. An unreadable profile gives an
    // empty key, so ReadScreenColours returns nothing and the key stays empty. The file is read
    // and the key hashed outside the lock, so only the merge holds converters up.
    std::call_once(rememberedRead_, [this] {
        if (rememberedFile_.empty()) {
            return;
        }
        QByteArray key = ScreenColoursKey(CmykProfileBytes(), RgbProfileBytes());
        ScreenColourTable read = ReadScreenColours(rememberedFile_, key);
        const std::lock_guard<std::mutex> hold(rememberedLock_);
        rememberedKey_ = std::move(key);
        remembered_.merge(read);
    });
}

bool ColourService::RemembersColours() const {
    ReadRememberedColours();
    const std::lock_guard<std::mutex> hold(rememberedLock_);
    return !remembered_.empty();
}

bool ColourService::CmykToRgb(CmykColour in, ScreenColour& out) const {
    ReadRememberedColours();
    {
        const std::lock_guard<std::mutex> hold(rememberedLock_);
        // A hit skips the transform entirely, so remembered colours show even before or without a
        // built transform.
        const auto found = remembered_.find(in);
        if (found != remembered_.end()) {
            // Keeps out's high byte: 0xFF000000 in out and 0x00336699 remembered give 0xFF336699.
            out = ScreenColour((out.value & 0xFF000000u) | found->second.value);
            return true;
        }
    }
    // Inks go in cyan, magenta, yellow, black order, the TYPE_CMYK_8 layout that kFormats gives
    // kCmykToRgb.
    const std::uint8_t cmyk[4] = {
        static_cast<std::uint8_t>(CyanOf(in)), static_cast<std::uint8_t>(MagentaOf(in)),
        static_cast<std::uint8_t>(YellowOf(in)), static_cast<std::uint8_t>(BlackOf(in))};
    std::uint8_t rgb[3] = {};
    if (!Convert(kCmykToRgb, cmyk, rgb, 1)) {
        return false;
    }
    const ScreenColour converted = MakeScreenColour(rgb[0], rgb[1], rgb[2]);
    {
        const std::lock_guard<std::mutex> hold(rememberedLock_);
        // At the bound the table is emptied, not pruned, so it never exceeds kMaxRememberedColours
        // entries and colours are converted again as they recur.
        if (remembered_.size() >= kMaxRememberedColours) {
            remembered_.clear();
        }
        remembered_.emplace(in, converted);
        // Marked changed only under a non-empty key, so colours converted without both profiles
        // are never written to the file.
        rememberedChanged_ = !rememberedKey_.isEmpty();
    }
    out = ScreenColour((out.value & 0xFF000000u) | converted.value);
    return true;
}

bool ColourService::CmykToRgb(std::span<const CmykColour> in, std::span<ScreenColour> out) const {
    // The transform is checked before any buffer is filled. These colours bypass the remembered
    // table; they are neither looked up nor added.
    if (out.size() < in.size() || !HasTransform(kCmykToRgb)) {
        return false;
    }
    // Converted in slices so that the scratch buffers stay small.
    constexpr std::size_t kSlice = 4096;
    std::array<std::uint8_t, kSlice * 4> cmyk{};
    std::array<std::uint8_t, kSlice * 3> rgb{};
    // 10000 colours run as slices of 4096, 4096 and 1808, each one Convert call.
    for (std::size_t start = 0; start < in.size(); start += kSlice) {
        const std::size_t count = std::min(kSlice, in.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            const CmykColour colour = in[start + i];
            cmyk[i * 4] = static_cast<std::uint8_t>(CyanOf(colour));
            cmyk[i * 4 + 1] = static_cast<std::uint8_t>(MagentaOf(colour));
            cmyk[i * 4 + 2] = static_cast<std::uint8_t>(YellowOf(colour));
            cmyk[i * 4 + 3] = static_cast<std::uint8_t>(BlackOf(colour));
        }
        // The result is ignored because HasTransform already succeeded above and the built
        // transform stays, so Convert cannot fail here.
        Convert(kCmykToRgb, cmyk.data(), rgb.data(), static_cast<unsigned>(count));
        for (std::size_t i = 0; i < count; ++i) {
            ScreenColour& target = out[start + i];
            target =
                ScreenColour((target.value & 0xFF000000u) |
                             MakeScreenColour(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]).value);
        }
    }
    return true;
}

CmykColour ColourService::RgbToCmyk(ScreenColour in, bool* usedProfile) const {
    const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(RedOf(in)),
                                 static_cast<std::uint8_t>(GreenOf(in)),
                                 static_cast<std::uint8_t>(BlueOf(in))};
    double inks[4] = {};
    // Only a failed transform falls back to the formula; usedProfile, when given, tells the caller
    // which path produced the result.
    const bool converted = Convert(kRgbToCmyk, rgb, inks, 1);
    if (usedProfile != nullptr) {
        *usedProfile = converted;
    }
    if (!converted) {
        return NaiveRgbToCmyk(in);
    }
    // Each ink percent becomes a byte: 100% gives 255 and 20% gives 51.
    return MakeCmyk(PercentToByte(inks[0]), PercentToByte(inks[1]), PercentToByte(inks[2]),
                    PercentToByte(inks[3]));
}

bool ColourService::LabToRgb(const LabColour& in, ScreenColour& out) const {
    const double lab[3] = {in.lightness, in.a, in.b};
    std::uint8_t rgb[3] = {};
    if (!Convert(kLabToRgb, lab, rgb, 1)) {
        return false;
    }
    // Unlike CmykToRgb, out is replaced wholly by MakeScreenColour's value rather than keeping its
    // high byte.
    out = MakeScreenColour(rgb[0], rgb[1], rgb[2]);
    return true;
}

bool ColourService::RgbToLab(ScreenColour in, LabColour& out) const {
    const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(RedOf(in)),
                                 static_cast<std::uint8_t>(GreenOf(in)),
                                 static_cast<std::uint8_t>(BlueOf(in))};
    double lab[3] = {};
    if (!Convert(kRgbToLab, rgb, lab, 1)) {
        return false;
    }
    out = LabColour{lab[0], lab[1], lab[2]};
    return true;
}

namespace {

QByteArray ProfileBytes(const QString& folder, const char* name) {
    QFile profile(QDir(folder).filePath(QLatin1String(name)));
    // An empty folder gives empty bytes rather than a file from the working directory; so does an
    // unreadable file, and either leaves the remembered-colour key empty.
    if (folder.isEmpty() || !profile.open(QIODevice::ReadOnly)) {
        return {};
    }
    return profile.readAll();
}

} // namespace

QByteArray ColourService::CmykProfileBytes() const {
    return ProfileBytes(profileFolder_, kCmykProfileName);
}

QByteArray ColourService::RgbProfileBytes() const {
    return ProfileBytes(profileFolder_, kRgbProfileName);
}

ColourTransform ColourService::CmykToRgbThrough(std::span<const std::uint8_t> cmykProfile) const {
    // The output side is the RGB profile of this service's folder.
    return BuildEmbeddedCmykTransform(profileFolder_, cmykProfile, TYPE_CMYK_8, TYPE_RGB_8);
}

const ColourService* ColourService::Instance() {
    return SharedService().get();
}

std::unique_ptr<ColourService> ColourService::Install(std::unique_ptr<ColourService> service) {
    // The old service goes back to the caller, whose release of it decides when its remembered
    // colours are written.
    return std::exchange(SharedService(), std::move(service));
}

CmykColour NaiveRgbToCmyk(ScreenColour colour) {
    // Each ink is the complement of a channel, and their shared part moves to black. Pure red
    // (255, 0, 0) gives cyan 0, magenta 1, yellow 1 and black 0, so bytes 0, 255, 255, 0.
    const double cyan = 1.0 - RedOf(colour) / 255.0;
    const double magenta = 1.0 - GreenOf(colour) / 255.0;
    const double yellow = 1.0 - BlueOf(colour) / 255.0;
    const double black = std::min({cyan, magenta, yellow});
    // All three complements are 1 only for pure black, where the formula below would divide by
    // zero.
    if (black >= 1.0) {
        return MakeCmyk(0, 0, 0, 255);
    }
    const auto ink = [black](double value) {
        return static_cast<int>((value - black) / (1.0 - black) * 255.0);
    };
    return MakeCmyk(ink(cyan), ink(magenta), ink(yellow), static_cast<int>(black * 255.0));
}

ScreenColour ScreenColourOf(CmykColour colour) {
    ScreenColour screen;
    // Without an installed service, or when the conversion fails, screen keeps its default value.
    if (const ColourService* service = ColourService::Instance()) {
        service->CmykToRgb(colour, screen);
    }
    return screen;
}
