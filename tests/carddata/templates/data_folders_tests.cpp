/*
 * Tests how ChooseTemplateFolder picks the template folder from three inputs: the folder beside
 * the program, a flag marking that folder as installed, and the user's own folder. With the flag
 * false, the folder beside the program is returned as it is, even when it does not exist yet, and
 * the user's folder is not made. With the flag true, the user's folder is returned and only the
 * template files are copied into it. A template the user then deletes is not copied back by the
 * next call.
 */
#include "carddata/templates/data_folders.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TemplateFolderChoice : public ::testing::Test {
protected:
    // Each test gets a fresh temporary root whose share/template holds one template and one file
    // that is not a template.
    void SetUp() override {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("share/template")));
        WriteTestFile(shipped + QStringLiteral("名片.dst"), "template");
        WriteTestFile(shipped + QStringLiteral("readme.txt"), "not a template");
    }

    QTemporaryDir root;
    const QString shipped = root.filePath(QStringLiteral("share/template/"));
    const QString own = root.filePath(QStringLiteral("home/data/template/"));
};

TEST_F(TemplateFolderChoice, AWritableFolderBesideTheProgramIsUsedItself) {
    EXPECT_EQ(ChooseTemplateFolder(shipped, false, own), shipped);
    EXPECT_FALSE(QFile::exists(own));
}

TEST_F(TemplateFolderChoice, AMissingFolderBesideTheProgramIsUsedWhenItCanBeMade) {
    const QString missing = root.filePath(QStringLiteral("share/other/"));
    EXPECT_EQ(ChooseTemplateFolder(missing, false, own), missing);
}

TEST_F(TemplateFolderChoice, AnInstalledFolderIsNeverWrittenAndTheUsersFolderGetsItsTemplates) {
    EXPECT_EQ(ChooseTemplateFolder(shipped, true, own), own);
    // readme.txt stays behind, so only the template is copied.
    EXPECT_EQ(QDir(own).entryList(QDir::Files), QStringList{QStringLiteral("名片.dst")});
    EXPECT_EQ(ReadTestFile(own + QStringLiteral("名片.dst")), QByteArray("template"));

    // A template the user deleted stays deleted on the next start.
    ASSERT_TRUE(QFile::remove(own + QStringLiteral("名片.dst")));
    EXPECT_EQ(ChooseTemplateFolder(shipped, true, own), own);
    EXPECT_TRUE(QDir(own).entryList(QDir::Files).isEmpty());
}

} // namespace
