#pragma once

#include "shell/services/scoped_handler.h"

#include <QString>
#include <QUrl>

#include <functional>

class COrvikRegistry;

// The commands of the help menu that lead out of the program: the help file
// beside the program, the vendor's home page and a mail to its support.

// The help file: "Corvessa.html" in the program folder.
QString HelpFilePath();
// The vendor's home page from the settings.
QUrl WebSiteUrl(const COrvikRegistry& registry);
// A mail link to the support address at the vendor's domain.
QUrl SupportMailUrl(const COrvikRegistry& registry);

// Opens the help file in the browser, or says that it is not installed.
void OpenHelpFile();

// Where links are opened: the desktop's browser and mail program unless a
// test replaces it. Returns whether the link could be handed on.
using UrlOpener = std::function<bool(const QUrl& url)>;
bool OpenUrl(const QUrl& url);
UrlOpener SetUrlOpener(UrlOpener opener);
using ScopedUrlOpener = ScopedHandler<UrlOpener, &SetUrlOpener>;
