// The Corvessa design program: the start-up every executable shares, then
// the application on the Qt application it made.
#include "shell/frame/orvik_app.h"
#include "shell/services/program_folder.h"
#include "shell/startup/program_start.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char** argv) {
    ProgramFiles files;
    files.rememberedColours = RememberedColoursFile();
    const std::unique_ptr<QCoreApplication> application =
        StartProgram(argc, argv, ApplicationKind::Windows, files);
    return COrvikApp::Run();
}
