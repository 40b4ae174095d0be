// The Corvessa design program: the start-up every executable shares, then
// the application on the Qt application it made.
#include "app/startup/program_start.h"
#include "base/services/program_folder.h"
#include "ui/frame/orvik_app.h"

#include <memory>

int main(int argc, char** argv) {
    ProgramFiles files;
    files.rememberedColours = RememberedColoursFile();
    const std::unique_ptr<StartedProgram> program =
        StartProgram(argc, argv, ApplicationKind::Windows, files);
    return COrvikApp::Run();
}
