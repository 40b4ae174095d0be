// The Corvessa design program.
#include "shell/frame/orvik_app.h"

int main(int argc, char** argv) {
    return COrvikApp::Main(argc, argv);
}
