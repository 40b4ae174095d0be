/*
 * Builds the version text from build-time constants: major 1, minor 2, patch 3 and revision "r7"
 * give "1.02.03 build r7".
 */
#include "shell/services/version.h"

#include "shell/services/version_info.h"

QString VersionText() {
    return QString::asprintf("%u.%02u.%02u build %s", CORVESSA_VERSION_MAJOR,
                             CORVESSA_VERSION_MINOR, CORVESSA_VERSION_PATCH, CORVESSA_REVISION);
}
