#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CMainFrame;

// What the program was asked to do on its command line.
struct StartOptions {
    QString screenshotPath; // --screenshot FILE: picture of the main window, then quit
    QStringList files;      // design files to open
};

// Parses the program's own arguments; unknown options are reported in error.
StartOptions ParseStartOptions(const QStringList& arguments, QString* error);

// Builds the main frame, shows the program's messages in message boxes over
// it and carries out the command line: each named design file is opened, a
// new empty design when none is named. The caller shows the window.
std::unique_ptr<CMainFrame> CreateMainWindow(const StartOptions& options);

// Once the window is shown and laid out, renders it into path as PNG and quits
// the application with status 0 (status 1 when the file cannot be written).
void ScheduleScreenshot(CMainFrame& frame, const QString& path);
