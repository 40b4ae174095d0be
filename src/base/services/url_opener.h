#pragma once

#include "base/services/scoped_handler.h"

#include <QUrl>

#include <functional>

// Where web pages and mail links are opened: the program installs the
// desktop's browser and mail program; without an opener the link is written
// to the standard error stream, so that tests never start a browser.
using UrlOpener = std::function<bool(const QUrl& url)>;

// Hands url on; returns whether it could be. A failure is not reported.
bool OpenUrl(const QUrl& url);
// Installs opener and returns the one it replaces.
UrlOpener SetUrlOpener(UrlOpener opener);
using ScopedUrlOpener = ScopedHandler<UrlOpener, &SetUrlOpener>;
