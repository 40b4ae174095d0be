#pragma once

#include <QString>

#include <functional>

// A file the user is asked for: one to read, or one to write.
enum class FileChoiceMode { Open, Save };

struct FileChoice {
    FileChoiceMode mode = FileChoiceMode::Open;
    // The dialogs' filter text, as DialogFilter makes it.
    QString filter;
    // Added to a name typed without one.
    QString defaultSuffix;
};

// Where a library asks the user for a file (ProcessHooks::fileChooser): the
// interface installs a file dialog; without a chooser nothing is chosen, so
// that tests and the command-line tool never wait on a dialog.
using FileChooser = std::function<QString(const FileChoice& choice)>;

// The chosen path, or an empty text on cancel.
QString ChooseFile(const FileChoice& choice);
