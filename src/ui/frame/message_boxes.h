#pragma once

class QWidget;

// Shows the program's messages and Yes/No questions in message boxes over
// parent, titled with the application's title.
void InstallMessageBoxes(QWidget* parent);
