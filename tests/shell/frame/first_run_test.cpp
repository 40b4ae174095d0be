/*
 * Checks the first-start preparation of the settings store. With no stored page size,
 * PrepareSettingsStore fills in starting values, lists the library indexes found in the libraries
 * folder, and writes a desktop entry and a MIME package under the data folder. A second call on
 * the same store returns false and writes nothing.
 */
#include "shell/services/registry.h"
#include "shell/frame/first_run.h"
#include "support/empty_settings_store.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates an empty file, which is enough for the library scan to find it by name.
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
    // Only the .idx file becomes a library entry, listed without its extension; notes.txt shows
    // that other files are passed over.
    Touch(QDir(libraries.path()).filePath(QStringLiteral("parts.idx")));
    Touch(QDir(libraries.path()).filePath(QStringLiteral("notes.txt")));
    // The space in the path checks that the Exec line quotes the program path.
    const QString program = QStringLiteral("/opt/my programs/corvessa");

    COrvikRegistry registry;
    EXPECT_TRUE(PrepareSettingsStore(registry, program, libraries.path(), data.path()));
    EXPECT_EQ(registry.GetPageSize().value_or(QSize()), QSize(960, 280));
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
    // The changed Maximize value shows the second call left stored values alone, and the removed
    // desktop entry shows it wrote no files.
    registry.SetMaximize(true);
    EXPECT_FALSE(PrepareSettingsStore(registry, program, libraries.path(), data.path()));
    EXPECT_TRUE(registry.GetMaximize());
    EXPECT_FALSE(
        QFile::exists(QDir(data.path()).filePath(QStringLiteral("applications/corvessa.desktop"))));
}
