#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line: no argument makes a
// new design, file names open those files, "/p" with a file name prints it
// and ends.
struct StartOptions {
    QString screenshotPath; // --screenshot FILE: picture of the main window, then quit
    QStringList files;      // design files to open
    QString printPath;      // /p FILE
};

// Parses the program's own arguments (the first is the program); unknown
// options are reported in error.
StartOptions ParseStartOptions(const QStringList& arguments, QString* error);
