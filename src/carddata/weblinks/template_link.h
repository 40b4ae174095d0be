#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class COrvikRegistry;

// A template named by a "qvlt://" link on the command line: where it is
// fetched from and the name it gets in the template folder.
struct TemplateLinkRequest {
    QUrl address;
    QString fileName;
};

// Whether name may be a file of the template folder: not empty, not "." or
// "..", not beginning with ':' (a resource path to Qt), without control
// characters and without '/' or '\'.
bool IsSafeTemplateFileName(const QString& name);

// Reads a link: "qvlt://" becomes the scheme of the setting
// "TemplateDownloadScheme" (https, or http for a vendor without TLS) and the
// double quotes around the link go; the file name is the text after the last
// '/', undecoded. A link is followed only to the host (and port) of the
// setting "VendorSite" and only with a safe file name; otherwise nothing is
// returned and problem says why, for the user.
std::optional<TemplateLinkRequest> ReadTemplateLink(const QString& link,
                                                    const COrvikRegistry& registry,
                                                    QString* problem);
