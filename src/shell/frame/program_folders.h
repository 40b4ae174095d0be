#pragma once

#include "shell/services/program_folder.h"

#include <QString>

// Where templates live: "template/" beside the program when that folder can
// be written, else "template/" in the user's data folder. Ends in '/'.
QString TemplateFolder();

// Symbol libraries beside the program ("library/"), ending in '/'.
QString LibraryFolder();
