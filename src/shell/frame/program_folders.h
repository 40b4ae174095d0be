#pragma once

#include <QString>

// The folder of the running program, ending in '/'.
QString ProgramFolder();

// Where templates live: "template/" beside the program when that folder can
// be written, else "template/" in the user's data folder. Ends in '/'.
QString TemplateFolder();

// Symbol libraries beside the program ("library/"), ending in '/'.
QString LibraryFolder();
