// The program as the test main and the benchmarks start it: its settings and
// data folders in a private temporary folder, so that nothing reads or writes
// the user's own, then the program's own start-up with the files the build
// places beside the program. Targets that include this define
// CORVESSA_FONT_MAP_FILE and CORVESSA_PROFILE_DIR.
#pragma once

#include "support/private_settings.h"
#include "support/test_services.h"

#include <cstdlib>
#include <memory>

class TestProgram {
public:
    TestProgram(int& argc, char** argv, ApplicationKind kind) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (settings.IsValid()) {
            program = StartProgram(argc, argv, kind, TestProgramFiles());
        }
    }
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    // False when the private folder could not be made; nothing was started.
    bool IsValid() const { return program != nullptr; }

private:
    const PrivateSettings settings;
    std::unique_ptr<StartedProgram> program;
};
