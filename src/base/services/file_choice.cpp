/*
 * Forwards the request to the installed file chooser, or returns an empty path when there is none.
 */
#include "base/services/file_choice.h"

#include "base/services/process_hooks.h"

QString ChooseFile(const FileChoice& choice) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    return hooks->fileChooser ? hooks->fileChooser(choice) : QString();
}
