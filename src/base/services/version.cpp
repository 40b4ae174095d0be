/*
 * Formats this program's version and tells whether a version found in text is later, comparing
 * major, minor and patch as numbers.
 */
#include "base/services/version.h"

#include "base/services/version_info.h"

#include <QRegularExpression>

#include <array>

QString VersionText() {
    return QString::asprintf("%u.%02u.%02u build %s", CORVESSA_VERSION_MAJOR,
                             CORVESSA_VERSION_MINOR, CORVESSA_VERSION_PATCH, BuildRevision());
}

bool IsLaterVersion(const QString& text) {
    static const QRegularExpression kVersion(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)"));
    // Only the first such match in text is compared.
    const QRegularExpressionMatch match = kVersion.match(text);
    if (!match.hasMatch()) {
        return false;
    }
    const std::array<unsigned long long, 3> found{match.captured(1).toULongLong(),
                                                  match.captured(2).toULongLong(),
                                                  match.captured(3).toULongLong()};
    const std::array<unsigned long long, 3> own{CORVESSA_VERSION_MAJOR, CORVESSA_VERSION_MINOR,
                                                CORVESSA_VERSION_PATCH};
    // Arrays compare lexicographically, so 1.10.0 is later than 1.9.5: minor 10 beats 9 before
    // patch is looked at.
    return found > own;
}
