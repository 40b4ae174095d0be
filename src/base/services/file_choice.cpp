#include "base/services/file_choice.h"

#include <utility>

namespace {

FileChooser& CurrentChooser() {
    static FileChooser chooser;
    return chooser;
}

} // namespace

QString ChooseFile(const FileChoice& choice) {
    if (const FileChooser& chooser = CurrentChooser()) {
        return chooser(choice);
    }
    return {};
}

FileChooser SetFileChooser(FileChooser chooser) {
    return std::exchange(CurrentChooser(), std::move(chooser));
}
