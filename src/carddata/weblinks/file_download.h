#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>

// How much a download may take: bytes and time.
struct DownloadLimits {
    std::int64_t maxBytes = 50LL * 1024 * 1024;
    int timeoutMs = 60000;
};

// Fetches address into the file target. Only an answer with a success
// status and a body of 1 to maxBytes bytes is kept; it is written into a
// temporary file beside target that replaces target only once it is
// complete and flushed to disk, so a failed download or write leaves an
// existing file as it was and no temporary file behind.
// Redirects are followed only on the same site. Returns an empty text on
// success, else the reason for the user.
QString DownloadFile(const QUrl& address, const QString& target, const DownloadLimits& limits);
