#pragma once

#include "base/services/process_hooks.h"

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

// What StartProgram started, kept by the caller for as long as it runs. It
// ends before main returns, while the program's static objects still exist,
// in the order its parts need: the application with its windows; then the
// shared colour service, whose building threads are joined and whose
// remembered screen colours are written; then the process hooks.
class StartedProgram {
public:
    StartedProgram(std::unique_ptr<QCoreApplication> application, ProcessHooks hooks);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

private:
    ScopedHooks hooks_;
    std::unique_ptr<QCoreApplication> application_;
};

// The start-up shared by the program, the command-line tool, the test main
// and the benchmarks, in the order it needs: the shared colour service; the
// font map, before the application object so that the painter's font lookups
// see it; the application, named "Corvessa" so that its settings and data
// folders are the program's; Qt's Chinese texts
// (app/startup/qt_translations.h); the process hooks (base/services/process_hooks.h)
// with the object kinds and their element readers, the complete edit tool for
// every card, the contact cards of QR codes and the templates' thumbnails.
std::unique_ptr<StartedProgram> StartProgram(int& argc, char** argv, ApplicationKind kind,
                                             const ProgramFiles& files = {});
