#pragma once

#include "base/services/program_folder.h"

#include <QString>

// Where templates live: "template/" beside the program when that folder can
// be written (a build folder), else "template/" in the user's data folder.
// Ends in '/'.
QString TemplateFolder();

// The choice of TemplateFolder() between the shipped folder and the user's
// own. An installed shipped folder belongs to the package tool and is never
// written, not even by root, so that removing the package removes it whole.
// The user's folder, when it is chosen and does not exist yet, is made and
// given copies of the shipped templates, so that an installed program offers
// its built-in templates to every user.
QString ChooseTemplateFolder(const QString& shippedFolder, bool shippedIsInstalled,
                             const QString& ownFolder);

// Symbol libraries in the data folder ("library/"), ending in '/'.
QString LibraryFolder();
