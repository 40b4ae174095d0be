#pragma once

class QWidget;

// Answers the libraries' requests for a file (ChooseFile) with a file dialog
// over parent.
void InstallFileDialogs(QWidget* parent);
