#pragma once

#include <QString>

#include <filesystem>

// The folder of the running program, ending in '/'. Read from the process
// itself, so that the start-up can ask before the application object exists.
QString ProgramFolder();

// The folder of the files the program ships (colour profiles, font map,
// built-in templates, manual), ending in '/': the program folder when they
// lie beside the program, as in a build folder; else the installed data
// folder found from the program's place (/usr/bin -> /usr/share/corvessa);
// else the program folder.
QString DataFolder();
QString DataFolderOf(const QString& programFolder);

// The file in the user's cache folder that keeps screen colours between runs
// (base/colour/remembered_screen_colours.h).
std::filesystem::path RememberedColoursFile();
