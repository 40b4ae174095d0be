#pragma once

#include <QUrl>

#include <functional>

// Where web pages and mail links are opened (ProcessHooks::urlOpener): the
// program installs the desktop's browser and mail program; without an opener
// the link is written to the standard error stream, so that tests never start
// a browser.
using UrlOpener = std::function<bool(const QUrl& url)>;

// Hands url on; returns whether it could be. A failure is not reported.
bool OpenUrl(const QUrl& url);
