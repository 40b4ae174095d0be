// Entry point shared by every test executable: a Qt application on the
// offscreen platform, and a settings store in a private temporary folder so
// that no test reads or writes the user's real settings.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir settingsDir;
    if (!settingsDir.isValid()) {
        return 2;
    }
    setenv("XDG_CONFIG_HOME", qPrintable(settingsDir.path()), 1);
    setenv("XDG_DATA_HOME", qPrintable(settingsDir.filePath(QStringLiteral("data"))), 1);
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
