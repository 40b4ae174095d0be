// The program's shared services as the test main and the benchmarks start
// them, and a guard for tests that replace one. Targets that include this
// define CORVESSA_FONT_MAP_FILE and CORVESSA_PROFILE_DIR.
#pragma once

#include "app/startup/program_start.h"
#include "base/colour/colour_service.h"

#include <memory>

// The font map and colour profiles that the build places beside the program;
// no screen colours kept between runs, so that tests leave no file behind.
inline ProgramFiles TestProgramFiles() {
    ProgramFiles files;
    files.fontMap = CORVESSA_FONT_MAP_FILE;
    files.profileFolder = QStringLiteral(CORVESSA_PROFILE_DIR);
    return files;
}

// Installs a test's own colour service (or none) for as long as it lives;
// when it goes, the service it replaced is installed again, also when an
// assertion ends the test early.
class ScopedColourService {
public:
    explicit ScopedColourService(std::unique_ptr<ColourService> service)
        : previous(ColourService::Install(std::move(service))) {}
    ~ScopedColourService() { ColourService::Install(std::move(previous)); }
    ScopedColourService(const ScopedColourService&) = delete;
    ScopedColourService& operator=(const ScopedColourService&) = delete;

private:
    std::unique_ptr<ColourService> previous;
};
