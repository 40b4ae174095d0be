/*
 * Checks where the program looks for its shipped data. A temporary layout with bin/ and
 * share/corvessa/ is built, and the font map file is placed in neither, one or both. DataFolderOf
 * must pick bin/ when the map lies there, share/corvessa/ when only that folder holds it, and bin/
 * when neither does. A second test checks ProgramFolder against the running test binary.
 */
#include "base/graphics/font_map.h"
#include "base/services/program_folder.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct DataFolderCase {
    const char* name;
    bool besideProgram;   // the font map lies in bin/ itself (a build folder)
    bool installedShare;  // the font map lies in share/corvessa/ (an installation)
    const char* expected; // relative to the root of the layout
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const DataFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolderLookup : public testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolderLookup, FindsTheFolderThatHoldsTheShippedFiles) {
    const DataFolderCase& c = GetParam();
    QTemporaryDir root;
    const QDir layout(root.path());
    ASSERT_TRUE(layout.mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(layout.mkpath(QStringLiteral("share/corvessa")));
    const QString fontMap = QLatin1String(kFontMapFileName);
    if (c.besideProgram) {
        WriteTestFile(layout.filePath(QStringLiteral("bin/") + fontMap), "<fontconfig/>");
    }
    if (c.installedShare) {
        WriteTestFile(layout.filePath(QStringLiteral("share/corvessa/") + fontMap),
                      "<fontconfig/>");
    }
    // The program folder is passed with a trailing slash, and the expected folder is compared with
    // one too.
    const QString program = layout.filePath(QStringLiteral("bin")) + QLatin1Char('/');
    EXPECT_EQ(DataFolderOf(program), layout.filePath(QLatin1String(c.expected)) + QLatin1Char('/'));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderLookup,
    testing::Values(DataFolderCase{"BuildFolder", true, false, "bin"},
                    DataFolderCase{"BuildFolderWinsOverAnInstallation", true, true, "bin"},
                    DataFolderCase{"Installed", false, true, "share/corvessa"},
                    DataFolderCase{"NothingShipped", false, false, "bin"}),
    [](const testing::TestParamInfo<DataFolderCase>& test) { return test.param.name; });

TEST(ProgramFolder, IsTheFolderOfTheRunningTestProgram) {
    const QString folder = ProgramFolder();
    // The folder ends with a slash and must contain the test executable itself.
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(folder).exists(QStringLiteral("corvessa_shell_tests")))
        << folder.toStdString();
}

} // namespace
