// Entry point shared by every test executable: a Qt application on the
// offscreen platform, and a settings store in a private temporary folder so
// that no test reads or writes the user's real settings. The program's font
// map and colour service are set up as the program itself does.
#include "render/colour/colour_service.h"
#include "render/platform/font_map.h"
#include "support/private_settings.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const PrivateSettings settings;
    if (!settings.IsValid()) {
        return 2;
    }

    LoadFontMap(CORVESSA_FONT_MAP_FILE);
    QApplication app(argc, argv);
    // The shared colour service with the profiles that the build places
    // beside the program, as the program installs it at start.
    ColourService::Install(std::make_unique<ColourService>(QStringLiteral(CORVESSA_PROFILE_DIR)));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
