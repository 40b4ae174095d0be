// Entry point shared by every test executable: a settings store in a private
// temporary folder, so that no test reads or writes the user's real
// settings, and then the program's own start-up on the offscreen platform,
// with the font map and colour profiles that the build places beside the
// program.
#include "support/test_program.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const TestProgram program(argc, argv, ApplicationKind::Windows);
    if (!program.IsValid()) {
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
