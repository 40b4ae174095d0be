#pragma once

#include <QIcon>
#include <QString>

// Points Qt's icon lookup at the system's icon folders and the program's own
// "icons/" folder and selects the breeze theme, so that every toolbar and
// menu draws from one consistent set at 16 and 22 pixels whatever desktop
// the program runs on.
void InstallIconTheme();

// The themed icon named name; a null icon for an empty name.
QIcon ThemeIcon(const QString& name);
