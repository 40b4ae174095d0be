#pragma once

#include <QCoreApplication>
#include <QString>

#include <filesystem>
#include <memory>

// The Qt application an executable runs on.
enum class ApplicationKind {
    Windows,    // a ProgramApplication, on whatever platform the environment names
    Windowless, // a QGuiApplication on the offscreen platform: fonts and pictures, no display
};

// Where the program's own files are read from; empty means the data folder
// (base/services/program_folder.h).
struct ProgramFiles {
    std::filesystem::path fontMap; // the font map (base/graphics/font_map.h)
    QString profileFolder;         // the two ICC profiles
    // Screen colours kept between runs (base/services/program_folder.h's
    // RememberedColoursFile for the program); empty keeps none.
    std::filesystem::path rememberedColours;
};

// The start-up shared by the program, the command-line tool, the test main
// and the benchmarks, in the order it needs: the font map, before the
// application object so that the painter's font lookups see it; the
// application, named "Corvessa" so that its settings and data folders are the
// program's; Qt's Chinese texts (app/startup/qt_translations.h); the shared
// colour service; the object kinds with their element readers; the complete
// edit tool for every card. The caller keeps the
// application for as long as it runs.
std::unique_ptr<QCoreApplication> StartProgram(int& argc, char** argv, ApplicationKind kind,
                                               const ProgramFiles& files = {});
