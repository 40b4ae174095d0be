// The main of every benchmark executable that needs the program started.
#pragma once

#include "support/test_program.h"

#include <benchmark/benchmark.h>

inline int RunBenchmarks(int argc, char** argv, ApplicationKind kind) {
    const TestProgram program(argc, argv, kind);
    if (!program.IsValid()) {
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
