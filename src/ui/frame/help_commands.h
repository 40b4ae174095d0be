#pragma once

#include "base/services/url_opener.h"

#include <QString>
#include <QUrl>

class COrvikRegistry;

// The commands of the help menu that lead out of the program: the manual in
// the data folder, the vendor's home page (carddata/weblinks) and a mail
// to its support.

// The help file: the first page of the manual, "manual/index.html" in the
// data folder (base/services/program_folder.h).
QString HelpFilePath();
// A mail link to the support address at the vendor's domain.
QUrl SupportMailUrl(const COrvikRegistry& registry);

// Opens the help file at path (HelpFilePath() for the help command and F1)
// in the browser, or says that it is not installed.
void OpenHelpFile(const QString& path);

// The desktop's browser and mail program, for the running program.
bool OpenUrlOnDesktop(const QUrl& url);
