/*
 * Tests PrepareSettingsStore, which on a first start fills the registry with first-run values,
 * turns the index files in the library folder into library entries, and writes a desktop entry and
 * a MIME package into the user data folder unless a shared data folder already holds them. Two
 * small helpers make empty files and read files back as UTF-8 text. A second call on a registry
 * that already holds "PageSize" returns false and neither rewrites values nor writes files.
 */
#include "base/services/registry.h"
#include "support/empty_settings_store.h"
#include "support/test_files.h"
#include "ui/frame/first_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only the file's presence matters to the code under test, so an empty body is enough.
void Touch(const QString& path) {
    WriteTestFile(path, QByteArray());
}

QString ReadText(const QString& path) {
    return QString::fromUtf8(ReadTestFile(path));
}

} // namespace

TEST(FirstRun, WritesFirstRunValuesAndRegistersOnceOnly) {
    const EmptySettingsStore emptyStore;
    QTemporaryDir libraries;
    QTemporaryDir data;
    // Of the two files only parts.idx becomes a library, listed without its suffix as ".../parts";
    // notes.txt is ignored.
    Touch(QDir(libraries.path()).filePath(QStringLiteral("parts.idx")));
    Touch(QDir(libraries.path()).filePath(QStringLiteral("notes.txt")));
    // The space in the path makes the desktop entry quote the program in its Exec line, as checked
    // below.
    const QString program = QStringLiteral("/opt/my programs/corvessa");

    COrvikRegistry registry;
    // The empty last argument means no shared data folders, so the user's own copies are written.
    EXPECT_TRUE(PrepareSettingsStore(registry, program, libraries.path(), data.path(), {}));
    // value_or turns an unset page size into an invalid QSize, which fails against 960 by 280.
    EXPECT_EQ(registry.GetPageSize().value_or(QSize()), QSize(960, 280));
    // The key must be present even though its first-run value is false.
    EXPECT_TRUE(registry.Contains(QStringLiteral("Maximize")));
    EXPECT_FALSE(registry.GetMaximize());
    EXPECT_EQ(registry.GetLibraries(),
              QStringList{QDir(libraries.path()).filePath(QStringLiteral("parts"))});

    const QString entry =
        ReadText(QDir(data.path()).filePath(QStringLiteral("applications/corvessa.desktop")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/opt/my programs/corvessa\" %u")));
    EXPECT_TRUE(entry.contains(QStringLiteral("x-scheme-handler/qvlt;")));
    const QString mime =
        ReadText(QDir(data.path()).filePath(QStringLiteral("mime/packages/corvessa.xml")));
    EXPECT_TRUE(mime.contains(QStringLiteral("*.dsn")));
    EXPECT_TRUE(mime.contains(QStringLiteral("*.dst")));

    // The second start finds "PageSize" and does none of this again.
    QFile::remove(QDir(data.path()).filePath(QStringLiteral("applications/corvessa.desktop")));
    // A value set after the first run must survive the second call, proving that call resets
    // nothing.
    registry.SetMaximize(true);
    EXPECT_FALSE(PrepareSettingsStore(registry, program, libraries.path(), data.path(), {}));
    EXPECT_TRUE(registry.GetMaximize());
    EXPECT_FALSE(
        QFile::exists(QDir(data.path()).filePath(QStringLiteral("applications/corvessa.desktop"))));
}

TEST(FirstRun, WritesNoCopiesWhenThePackageRegisteredTheTypesSystemWide) {
    struct Case {
        const char* name;
        bool sharedEntry;
        bool sharedMime;
        bool ownCopies;
    };
    // Own copies are skipped only when both shared files are present; one missing shared file is
    // enough for both own copies to be written.
    for (const Case& c : {Case{"both files shared", true, true, false},
                          Case{"only the desktop entry shared", true, false, true},
                          Case{"only the mime package shared", false, true, true},
                          Case{"nothing shared", false, false, true}}) {
        SCOPED_TRACE(c.name);
        const EmptySettingsStore emptyStore;
        QTemporaryDir libraries;
        QTemporaryDir data;
        // Stands for a system-wide data folder, with the same subfolders that the user's data
        // folder gets.
        QTemporaryDir shared;
        const QDir system(shared.path());
        ASSERT_TRUE(system.mkpath(QStringLiteral("applications")));
        ASSERT_TRUE(system.mkpath(QStringLiteral("mime/packages")));
        if (c.sharedEntry) {
            Touch(system.filePath(QStringLiteral("applications/corvessa.desktop")));
        }
        if (c.sharedMime) {
            Touch(system.filePath(QStringLiteral("mime/packages/corvessa.xml")));
        }

        COrvikRegistry registry;
        // The shared list begins with a folder that does not exist, which must not stop the search
        // in the next one.
        EXPECT_TRUE(PrepareSettingsStore(registry, QStringLiteral("/usr/bin/corvessa"),
                                         libraries.path(), data.path(),
                                         {QStringLiteral("/nonexistent"), shared.path()}));
        EXPECT_EQ(registry.GetPageSize().value_or(QSize()), QSize(960, 280));
        const QDir own(data.path());
        EXPECT_EQ(QFile::exists(own.filePath(QStringLiteral("applications/corvessa.desktop"))),
                  c.ownCopies);
        EXPECT_EQ(QFile::exists(own.filePath(QStringLiteral("mime/packages/corvessa.xml"))),
                  c.ownCopies);
    }
}
