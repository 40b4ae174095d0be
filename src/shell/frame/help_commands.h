#pragma once

#include "shell/services/url_opener.h"

#include <QString>
#include <QUrl>

class COrvikRegistry;

// The commands of the help menu that lead out of the program: the help file
// beside the program, the vendor's home page (carddata/weblinks) and a mail
// to its support.

// The help file: "Corvessa.html" in the program folder.
QString HelpFilePath();
// A mail link to the support address at the vendor's domain.
QUrl SupportMailUrl(const COrvikRegistry& registry);

// Opens the help file in the browser, or says that it is not installed.
void OpenHelpFile();

// The desktop's browser and mail program, for the running program.
bool OpenUrlOnDesktop(const QUrl& url);
