// The colour conversions every part of the program shares: ICC transforms
// between CMYK, RGB and CIE Lab, each built on its first use (building one
// costs more than a whole batch of cards that never needs it) and kept for
// the process. Single CMYK colours are converted to screen colours once and
// then remembered by value, since the objects of a design share a handful of
// colours; the remembered colours may be kept in a file between runs.
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/colour_transform.h"
#include "base/colour/lab_colour.h"
#include "base/colour/remembered_screen_colours.h"
#include "base/colour/screen_colour.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>

class ColourService {
public:
    // Transform indexes.
    static constexpr int kRgbToCmyk = 0;
    static constexpr int kCmykToRgb = 1;
    static constexpr int kLabToRgb = 2;
    static constexpr int kRgbToLab = 3;
    static constexpr int kTransformCount = 4;

    // Profiles from the given folder only. With `rememberedColours`, screen
    // colours are first looked up in that file and the file is written again
    // when the service goes, if colours were added.
    explicit ColourService(const QString& profileFolder,
                           std::filesystem::path rememberedColours = {});
    ~ColourService();
    ColourService(const ColourService&) = delete;
    ColourService& operator=(const ColourService&) = delete;

    // Whether screen colours kept by an earlier run were found; reads them
    // on the first call.
    bool RemembersColours() const;
    // Whether transform `index` exists; builds it when first asked.
    bool HasTransform(int index) const;
    // Starts building transform `index` on a thread of its own, so that the
    // program's other start-up work hides its cost; the first use waits for
    // it. At most once per transform.
    void BuildSoon(int index);
    // Runs transform `index` over `pixels` pixels in that transform's formats;
    // false when the index is outside 0..3 or the transform is absent.
    bool Convert(int index, const void* input, void* output, unsigned pixels) const;

    // Writes the red, green and blue bytes into the low three bytes of `out`
    // and leaves its high byte; without the transform `out` stays untouched.
    // Remembers the result, so that the transform runs once per colour.
    bool CmykToRgb(CmykColour in, ScreenColour& out) const;
    // The same for many colours in one call; `out` must be as long as `in`.
    bool CmykToRgb(std::span<const CmykColour> in, std::span<ScreenColour> out) const;
    // Uses the naive formula when transform 0 is absent and then reports
    // through `usedProfile` that no profile served.
    CmykColour RgbToCmyk(ScreenColour in, bool* usedProfile = nullptr) const;
    bool LabToRgb(const LabColour& in, ScreenColour& out) const;
    bool RgbToLab(ScreenColour in, LabColour& out) const;
    // A transform in the formats of kCmykToRgb that starts from a CMYK
    // profile a picture carries instead of the built-in one; empty when the
    // bytes are no usable CMYK profile.
    ColourTransform CmykToRgbThrough(std::span<const std::uint8_t> cmykProfile) const;

    // The bytes of the CMYK profile that the transforms use, for documents
    // that name their printing condition; empty when it cannot be read.
    QByteArray CmykProfileBytes() const;
    QByteArray RgbProfileBytes() const;

    // How many times a transform has run (a batch counts once).
    std::uint64_t TransformRuns() const { return transformRuns_; }

    // The service that the application built; null before that.
    static const ColourService* Instance();
    // Makes `service` the shared one and returns the one it replaces; null
    // uninstalls. Main thread only, while no other thread converts.
    static std::unique_ptr<ColourService> Install(std::unique_ptr<ColourService> service);

    // Bounds the remembered colours; when full they are forgotten and
    // remembered again as they come.
    static constexpr std::size_t kMaxRememberedColours = 1 << 16;

private:
    void ReadRememberedColours() const;
    // Transform `index`, built on the first call; empty when it cannot be
    // built. `index` must be in 0..3.
    const ColourTransform& Transform(int index) const;

    QString profileFolder_;

    mutable std::array<std::once_flag, kTransformCount> built_;
    mutable std::array<ColourTransform, kTransformCount> transforms_;
    mutable std::atomic<std::uint64_t> transformRuns_ = 0;
    mutable std::mutex rememberedLock_;
    // CMYK value to its red, green and blue bytes (0x00BBGGRR).
    mutable ScreenColourTable remembered_;
    // The file of remembered colours, read on the first colour asked for.
    std::filesystem::path rememberedFile_;
    mutable std::once_flag rememberedRead_;
    mutable QByteArray rememberedKey_;
    mutable bool rememberedChanged_ = false;
    // Builds under way; last, so that they end before the transforms go.
    std::array<std::future<void>, kTransformCount> building_;
};

// The naive conversion used when no RGB-to-CMYK transform exists.
CmykColour NaiveRgbToCmyk(ScreenColour colour);

// The screen colour that objects draw a CMYK value with: black unless the
// shared service converts it.
ScreenColour ScreenColourOf(CmykColour colour);
