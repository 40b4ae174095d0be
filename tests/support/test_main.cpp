// Entry point shared by every test executable: a settings store in a private
// temporary folder, so that no test reads or writes the user's real
// settings, and then the program's own start-up on the offscreen platform,
// with the font map and colour profiles that the build places beside the
// program.
#include "support/private_settings.h"
#include "support/test_services.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const PrivateSettings settings;
    if (!settings.IsValid()) {
        return 2;
    }
    const std::unique_ptr<QCoreApplication> application =
        StartProgram(argc, argv, ApplicationKind::Windows, TestProgramFiles());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
