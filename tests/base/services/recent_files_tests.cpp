/*
 * Checks the recent file list kept through COrvikRegistry. The newest note goes first, and a file
 * noted again moves to the front rather than repeating. The oldest entries fall off past
 * kMostRecentFiles, a forgotten file disappears, and the list survives a Sync and a fresh
 * registry. Paths are built absolute under the temporary folder and cleaned so they compare
 * exactly.
 */
#include "base/services/recent_files.h"
#include "base/services/registry.h"
#include "support/empty_settings_store.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

QStringList Paths(std::initializer_list<const char*> names) {
    QStringList paths;
    for (const char* name : names) {
        paths << QDir::cleanPath(QDir::temp().filePath(QString::fromUtf8(name)));
    }
    return paths;
}

} // namespace

TEST(RecentFiles, TheLatestComesFirstOnceAndTheOldestFallOff) {
    const EmptySettingsStore store;
    COrvikRegistry registry;
    EXPECT_TRUE(RecentFiles(registry).isEmpty());
    // Seven notes, including a name with a comma and one with Chinese and a space, go into a list
    // that shows six, so the first, 1.dsn, is dropped.
    const QStringList files = Paths({"1.dsn", "2.dsn", "3,4.dsn", "5.dsn", "6.dsn", "7.dsn",
                                     "名片 8.dsn"});
    for (const QString& file : files) {
        NoteRecentFile(registry, file);
    }
    EXPECT_EQ(RecentFiles(registry).size(), kMostRecentFiles);
    EXPECT_EQ(RecentFiles(registry), Paths({"名片 8.dsn", "7.dsn", "6.dsn", "5.dsn", "3,4.dsn",
                                            "2.dsn"}));
    // Noting 3,4.dsn again moves it to the front instead of adding a second entry.
    NoteRecentFile(registry, files[2]);
    EXPECT_EQ(RecentFiles(registry), Paths({"3,4.dsn", "名片 8.dsn", "7.dsn", "6.dsn", "5.dsn",
                                            "2.dsn"}));
    ForgetRecentFile(registry, files[6]);
    EXPECT_EQ(RecentFiles(registry), Paths({"3,4.dsn", "7.dsn", "6.dsn", "5.dsn", "2.dsn"}));

    // Kept in the store across runs.
    COrvikRegistry::Sync();
    EXPECT_EQ(RecentFiles(COrvikRegistry()),
              Paths({"3,4.dsn", "7.dsn", "6.dsn", "5.dsn", "2.dsn"}));
}

TEST(RecentFiles, ARelativePathIsKeptAbsolute) {
    const EmptySettingsStore store;
    COrvikRegistry registry;
    // A relative name is stored resolved against the current directory.
    NoteRecentFile(registry, QStringLiteral("relative.dsn"));
    EXPECT_EQ(RecentFiles(registry), QStringList{QDir::current().filePath(QStringLiteral("relative.dsn"))});
}
