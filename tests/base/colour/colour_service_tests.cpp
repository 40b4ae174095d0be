/*
 * Tests ColourService built on a folder of colour profiles. The cases cover the shipped profiles,
 * folders lacking some or all profiles, the file of remembered conversions, out-of-range transform
 * indexes, and NaiveRgbToCmyk. ProfileFolder builds a temporary folder holding only chosen
 * profiles. The ColourServiceRemembered fixture points each service at a cache file inside its own
 * temporary folder. TransformRuns counts conversions the transform itself made. That count lets
 * the tests tell a remembered colour from one converted afresh.
 */
#include "support/test_services.h"

#include "base/colour/colour_service.h"
#include "base/colour/remembered_screen_colours.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The folder of the shipped profiles, given to the build as CORVESSA_TEST_PROFILE_DIR.
const QString kShippedProfiles = QStringLiteral(CORVESSA_TEST_PROFILE_DIR);

// A folder holding only the profiles named.
class ProfileFolder {
public:
    // Copies each named profile from the shipped folder. An empty list gives an empty folder,
    // which the no-profile tests use.
    explicit ProfileFolder(const QStringList& names) {
        for (const QString& name : names) {
            QFile::copy(QDir(kShippedProfiles).filePath(name), folder_.filePath(name));
        }
    }
    QString Path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

TEST(ColourServiceShipped, BuildsAllFourTransforms) {
    const ColourService service(kShippedProfiles);
    for (int index = 0; index < ColourService::kTransformCount; ++index) {
        EXPECT_TRUE(service.HasTransform(index)) << index;
    }
}

// A full black ink must come out dark: the brightest channel stays below 80, and the channels lie
// within 12 of each other, so the result is close to grey.
TEST(ColourServiceShipped, FullBlackIsADarkNeutral) {
    const ColourService service(kShippedProfiles);
    ScreenColour screen;
    ASSERT_TRUE(service.CmykToRgb(CmykColour(0xFF000000u), screen));
    const int channels[] = {RedOf(screen), GreenOf(screen), BlueOf(screen)};
    EXPECT_LT(*std::max_element(std::begin(channels), std::end(channels)), 80);
    EXPECT_LE(*std::max_element(std::begin(channels), std::end(channels)) -
                  *std::min_element(std::begin(channels), std::end(channels)),
              12);
}

// No ink gives white, and the conversion leaves the output's high byte, 0xAB, as it was.
TEST(ColourServiceShipped, PaperStaysWhiteAndKeepsTheHighByte) {
    const ColourService service(kShippedProfiles);
    ScreenColour screen(0xAB000000u);
    ASSERT_TRUE(service.CmykToRgb(CmykColour(0x00000000u), screen));
    EXPECT_EQ(screen, ScreenColour(0xABFFFFFFu));
}

// Each ink must lower the screen channel it absorbs below another channel.
TEST(ColourServiceShipped, InksMoveTheScreenColourTheRightWay) {
    const ColourService service(kShippedProfiles);
    ScreenColour cyan;
    ScreenColour magenta;
    ScreenColour yellow;
    ASSERT_TRUE(service.CmykToRgb(MakeCmyk(255, 0, 0, 0), cyan));
    ASSERT_TRUE(service.CmykToRgb(MakeCmyk(0, 255, 0, 0), magenta));
    ASSERT_TRUE(service.CmykToRgb(MakeCmyk(0, 0, 255, 0), yellow));
    EXPECT_LT(RedOf(cyan), BlueOf(cyan));
    EXPECT_LT(GreenOf(magenta), RedOf(magenta));
    EXPECT_LT(BlueOf(yellow), GreenOf(yellow));
}

// The usedProfile flag reports whether the profile or the naive formula gave the result. White
// must give no ink; black must give a black component above 200.
TEST(ColourServiceShipped, RgbToCmykUsesTheProfile) {
    const ColourService service(kShippedProfiles);
    bool usedProfile = false;
    const CmykColour paper = service.RgbToCmyk(ScreenColour(0x00FFFFFFu), &usedProfile);
    EXPECT_TRUE(usedProfile);
    EXPECT_EQ(paper, CmykColour(0u));
    const CmykColour black = service.RgbToCmyk(ScreenColour(0x00000000u), &usedProfile);
    EXPECT_GT(BlackOf(black), 200);
}

TEST(ColourServiceShipped, BatchGivesTheSameColoursAsOneByOne) {
    const ColourService service(kShippedProfiles);
    std::vector<CmykColour> inks;
    // Multiplying by 477218 spreads 9000 colours across the 32-bit range: 8999·477218 =
    // 4,294,484,782, just below 2^32.
    for (std::uint32_t colour = 0; colour < 9000; ++colour) {
        inks.push_back(CmykColour(colour * 477218u));
    }
    // Both paths start with the same high byte, so equal results show that each path leaves it
    // alone in the same way.
    std::vector<ScreenColour> batch(inks.size(), ScreenColour(0x11000000u));
    ASSERT_TRUE(service.CmykToRgb(inks, batch));
    for (std::size_t i = 0; i < inks.size(); ++i) {
        ScreenColour single(0x11000000u);
        service.CmykToRgb(inks[i], single);
        ASSERT_EQ(batch[i], single) << i;
    }
    // An output shorter than the input makes the batch conversion fail.
    std::vector<ScreenColour> tooShort(3);
    EXPECT_FALSE(service.CmykToRgb(inks, tooShort));
}

// A batch conversion does not stand in for single ones. The first round converts each of the three
// colours once, and the next two rounds are served from memory. So the runs rise by exactly three,
// and each result keeps the caller's high byte, 0x5A.
TEST(ColourServiceShipped, EachColourIsConvertedOnceAndThenRemembered) {
    const ColourService service(kShippedProfiles);
    const std::vector<CmykColour> inks = {MakeCmyk(0, 0, 0, 255), MakeCmyk(255, 128, 0, 40),
                                          MakeCmyk(0, 200, 200, 0)};
    std::vector<ScreenColour> converted(inks.size());
    ASSERT_TRUE(service.CmykToRgb(inks, converted));
    const std::uint64_t runs = service.TransformRuns();
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < inks.size(); ++i) {
            ScreenColour screen(0x5A000000u);
            ASSERT_TRUE(service.CmykToRgb(inks[i], screen));
            EXPECT_EQ(screen, ScreenColour(0x5A000000u | converted[i].value)) << i;
        }
    }
    EXPECT_EQ(service.TransformRuns(), runs + inks.size());
}

// Converts colours 0 to kMaxRememberedColours−1, which fills the store exactly; converting 0 again
// then costs nothing. Converting one more colour overflows the store, so 0 must be converted
// again: two more runs in all.
TEST(ColourServiceShipped, RememberedColoursStayBounded) {
    const ColourService service(kShippedProfiles);
    const auto convert = [&service](std::uint32_t inks) {
        ScreenColour screen;
        service.CmykToRgb(CmykColour(inks), screen);
        return screen;
    };
    const ScreenColour first = convert(0);
    for (std::uint32_t colour = 1; colour < ColourService::kMaxRememberedColours; ++colour) {
        convert(colour);
    }
    const std::uint64_t runs = service.TransformRuns();
    EXPECT_EQ(runs, ColourService::kMaxRememberedColours);
    EXPECT_EQ(convert(0), first);
    EXPECT_EQ(service.TransformRuns(), runs);
    // One colour more than the store holds: the others are forgotten.
    convert(0xFFFFFFFFu);
    EXPECT_EQ(convert(0), first);
    EXPECT_EQ(service.TransformRuns(), runs + 2);
}

// The colours a run converted, kept in a file, serve the next run with the
// same profiles without the transform; other profiles or a file that is not
// whole are not trusted.
class ColourServiceRemembered : public ::testing::Test {
protected:
    // Converts `inks` through a service on `profiles` that keeps its colours
    // in the file; how many conversions the transform made.
    std::uint64_t Convert(const QString& profiles, std::vector<ScreenColour>& screens) const {
        // Each call builds a new service, so any colour it does not convert must come from the
        // file, not from memory.
        const ColourService service(profiles, File());
        screens.clear();
        for (const CmykColour ink : kInks) {
            ScreenColour screen(0x7F000000u);
            EXPECT_TRUE(service.CmykToRgb(ink, screen));
            screens.push_back(screen);
        }
        return service.TransformRuns();
    }

    // The file lies in nested folders that do not exist until a service has written the file.
    std::filesystem::path File() const {
        return std::filesystem::path(
            folder.filePath(QStringLiteral("cache/corvessa/colours")).toStdString());
    }

    // The list includes no ink at all, so paper white is also kept and read back.
    const std::vector<CmykColour> kInks = {MakeCmyk(0, 0, 0, 255), MakeCmyk(255, 128, 0, 40),
                                           MakeCmyk(0, 200, 200, 0), MakeCmyk(0, 0, 0, 0)};
    QTemporaryDir folder;
};

// With no file yet, the first run converts all four colours and leaves the file. The second run
// converts none and gives identical colours. A new colour is then converted once and added, so the
// file, read under the shipped profiles' key, holds five entries.
TEST_F(ColourServiceRemembered, ColoursKeptByOneRunServeTheNextWithoutTheTransform) {
    EXPECT_FALSE(ColourService(kShippedProfiles, File()).RemembersColours());
    std::vector<ScreenColour> first;
    EXPECT_EQ(Convert(kShippedProfiles, first), kInks.size());
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_TRUE(ColourService(kShippedProfiles, File()).RemembersColours());
    std::vector<ScreenColour> second;
    EXPECT_EQ(Convert(kShippedProfiles, second), 0U);
    EXPECT_EQ(second, first);
    // A colour the file lacks is converted, and kept from then on.
    {
        const ColourService service(kShippedProfiles, File());
        ScreenColour screen;
        ASSERT_TRUE(service.CmykToRgb(MakeCmyk(10, 20, 30, 40), screen));
        EXPECT_EQ(service.TransformRuns(), 1U);
    }
    const ColourService service(kShippedProfiles);
    EXPECT_EQ(ReadScreenColours(
                  File(), ScreenColoursKey(service.CmykProfileBytes(), service.RgbProfileBytes()))
                  .size(),
              kInks.size() + 1);
}

TEST_F(ColourServiceRemembered, OtherProfilesOrAFileNotWholeAreNotTrusted) {
    std::vector<ScreenColour> kept;
    ASSERT_EQ(Convert(kShippedProfiles, kept), kInks.size());

    // The same profiles, but the RGB one a byte longer: other bytes.
    ProfileFolder changed({QLatin1String(kCmykProfileName), QLatin1String(kRgbProfileName)});
    QFile rgb(QDir(changed.Path()).filePath(QLatin1String(kRgbProfileName)));
    ASSERT_TRUE(rgb.open(QIODevice::Append));
    rgb.write("\n");
    rgb.close();
    std::vector<ScreenColour> screens;
    EXPECT_EQ(Convert(changed.Path(), screens), kInks.size());

    // That run kept its own colours under its own profiles; the shipped
    // profiles find a file cut short and convert again.
    std::vector<ScreenColour> again;
    // The file now belongs to the changed profiles, so the shipped profiles convert everything
    // again and rewrite it. Cutting off its last 3 bytes forces one more full conversion, whose
    // colours must match the first run's.
    ASSERT_EQ(Convert(kShippedProfiles, again), kInks.size());
    std::filesystem::resize_file(File(), std::filesystem::file_size(File()) - 3);
    EXPECT_EQ(Convert(kShippedProfiles, again), kInks.size());
    EXPECT_EQ(again, kept);
}

// A file that fails its checksum, or that another engine version or other
// transform flags made, is not used: its colours could be wrong for this run.
TEST_F(ColourServiceRemembered, ADamagedFileOrOneOfAnotherEngineOrFlagsIsNotUsed) {
    // The correct colours, from a service with no file at all.
    std::vector<ScreenColour> truth;
    {
        const ColourService service(kShippedProfiles);
        for (const CmykColour ink : kInks) {
            ScreenColour screen(0x7F000000u);
            ASSERT_TRUE(service.CmykToRgb(ink, screen));
            truth.push_back(screen);
        }
    }
    const ColourService shipped(kShippedProfiles);
    const ColourEngine running = RunningColourEngine();
    // Writes the inks with a wrong colour each under the key of `engine`.
    const auto writeWrong = [&](const ColourEngine& engine) {
        ScreenColourTable wrong;
        for (const CmykColour ink : kInks) {
            wrong.emplace(ink, ScreenColour(0x00123456u));
        }
        ASSERT_TRUE(WriteScreenColours(
            File(), ScreenColoursKey(shipped.CmykProfileBytes(), shipped.RgbProfileBytes(), engine),
            wrong, wrong.size()));
    };
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases = {
        {"a byte of a colour changed",
         [&] {
             std::vector<ScreenColour> kept;
             ASSERT_EQ(Convert(kShippedProfiles, kept), kInks.size());
             // The first entry's screen colour follows the 26 bytes of the
             // file's name line, the 32 of the key, the count and the
             // entry's CMYK value.
             std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(26 + 32 + 4 + 4);
             file.put('\x5A');
         }},
        {"another engine version",
         [&] {
             writeWrong({running.version + 1, running.flags});
         }},
        {"other flags",
         [&] {
             // cmsFLAGS_NOCACHE is a Little CMS transform flag; adding it changes only the flags
             // part of the key.
             writeWrong({running.version, running.flags | cmsFLAGS_NOCACHE});
         }},
    };
    // Each case starts with no file, spoils one into place, and expects the service to ignore it
    // and give the correct colours.
    for (const Case& spoilt : cases) {
        SCOPED_TRACE(spoilt.name);
        std::filesystem::remove(File());
        spoilt.spoil();
        ASSERT_TRUE(std::filesystem::exists(File()));
        EXPECT_FALSE(ColourService(kShippedProfiles, File()).RemembersColours());
        std::vector<ScreenColour> screens;
        EXPECT_EQ(Convert(kShippedProfiles, screens), kInks.size());
        EXPECT_EQ(screens, truth);
    }
}

// RGB to Lab and back must land within 2 of each channel.
TEST(ColourServiceShipped, LabRoundTrip) {
    const ColourService service(kShippedProfiles);
    LabColour lab;
    ASSERT_TRUE(service.RgbToLab(MakeScreenColour(200, 40, 60), lab));
    ScreenColour back;
    ASSERT_TRUE(service.LabToRgb(lab, back));
    EXPECT_NEAR(RedOf(back), 200, 2);
    EXPECT_NEAR(GreenOf(back), 40, 2);
    EXPECT_NEAR(BlueOf(back), 60, 2);
}

// With no profiles, every transform is missing. CmykToRgb fails and leaves the output as it was,
// and RgbToCmyk falls back to the naive formula, clearing usedProfile.
TEST(ColourServiceMissing, NoProfilesLeaveColoursUntouchedAndUseTheNaiveFormula) {
    const ProfileFolder empty({});
    const ColourService service(empty.Path());
    for (int index = 0; index < ColourService::kTransformCount; ++index) {
        EXPECT_FALSE(service.HasTransform(index)) << index;
    }
    ScreenColour screen(0x00123456u);
    EXPECT_FALSE(service.CmykToRgb(CmykColour(0x00000000u), screen));
    EXPECT_EQ(screen, ScreenColour(0x00123456u));
    bool usedProfile = true;
    EXPECT_EQ(service.RgbToCmyk(ScreenColour(0x00FFFFFFu), &usedProfile), CmykColour(0u));
    EXPECT_FALSE(usedProfile);
    LabColour lab;
    EXPECT_FALSE(service.RgbToLab(ScreenColour(), lab));
}

// With only the RGB profile, both Lab transforms work but neither CMYK one does. White gives
// lightness near 100, and Lab zero gives black.
TEST(ColourServiceMissing, WithoutTheCmykProfileOnlyLabWorks) {
    const ProfileFolder rgbOnly({QString::fromLatin1(kRgbProfileName)});
    const ColourService service(rgbOnly.Path());
    EXPECT_FALSE(service.HasTransform(ColourService::kRgbToCmyk));
    EXPECT_FALSE(service.HasTransform(ColourService::kCmykToRgb));
    EXPECT_TRUE(service.HasTransform(ColourService::kLabToRgb));
    EXPECT_TRUE(service.HasTransform(ColourService::kRgbToLab));
    LabColour lab;
    ASSERT_TRUE(service.RgbToLab(ScreenColour(0x00FFFFFFu), lab));
    EXPECT_NEAR(lab.lightness, 100.0, 0.5);
    ScreenColour screen;
    ASSERT_TRUE(service.LabToRgb(LabColour{0.0, 0.0, 0.0}, screen));
    EXPECT_EQ(screen, ScreenColour(0u));
}

// ScreenColourOf gives black when the installed service lacks the transform, and also after
// Install(nullptr) leaves no service. With the shipped profiles installed, no ink gives white.
TEST(ColourServiceMissing, SharedServiceWithoutProfilesShowsBlack) {
    const ProfileFolder empty({});
    const ScopedColourService withoutProfiles(std::make_unique<ColourService>(empty.Path()));
    EXPECT_EQ(ScreenColourOf(CmykColour(0x00000000u)), ScreenColour(0u));
    EXPECT_EQ(ScreenColourOf(MakeCmyk(0, 255, 255, 0)), ScreenColour(0u));
    ColourService::Install(std::make_unique<ColourService>(kShippedProfiles));
    EXPECT_EQ(ScreenColourOf(CmykColour(0x00000000u)), ScreenColour(0x00FFFFFFu));
    ColourService::Install(nullptr);
    EXPECT_EQ(ColourService::Instance(), nullptr);
    EXPECT_EQ(ScreenColourOf(CmykColour(0x00000000u)), ScreenColour(0u));
}

// -1, 4 and 100 lie outside the four transforms, so HasTransform and Convert both refuse them;
// index kCmykToRgb with the same buffers succeeds.
TEST(ColourServiceIndexes, OutsideTheFourFail) {
    const ColourService service(kShippedProfiles);
    const unsigned char in[8] = {};
    unsigned char out[32] = {};
    for (const int index : {-1, 4, 100}) {
        EXPECT_FALSE(service.HasTransform(index)) << index;
        EXPECT_FALSE(service.Convert(index, in, out, 1)) << index;
    }
    EXPECT_TRUE(service.Convert(ColourService::kCmykToRgb, in, out, 1));
}

// Red sits in the low byte, as these cases show. K is 255 minus the largest channel, and each ink
// is what is left after that. For example, 0x808080 gives 255−128 = 127 black and no ink, and
// 0x0080FF, with red 255, green 128 and blue 0, gives 0, 127, 255, 0.
TEST(NaiveRgbToCmyk, FollowsTheFormula) {
    const struct {
        ScreenColour rgb;
        CmykColour cmyk;
    } cases[] = {
        {ScreenColour(0x00FFFFFFu), MakeCmyk(0, 0, 0, 0)},
        {ScreenColour(0x00000000u), MakeCmyk(0, 0, 0, 255)},
        {ScreenColour(0x000000FFu), MakeCmyk(0, 255, 255, 0)},
        {ScreenColour(0x00808080u), MakeCmyk(0, 0, 0, 127)},
        {ScreenColour(0x000080FFu), MakeCmyk(0, 127, 255, 0)},
        {ScreenColour(0x00FF0000u), MakeCmyk(255, 255, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NaiveRgbToCmyk(c.rgb), c.cmyk) << std::hex << c.rgb.value;
    }
}

} // namespace
