/*
 * Counts findings by severity and names each severity, once for the user through
 * PreflightSeverityName and once as a fixed key for machine output.
 */
#include "carddata/preflight/preflight_finding.h"

#include "base/services/user_messages.h"

PreflightCounts CountFindings(const PreflightFindings& findings) {
    PreflightCounts counts;
    for (const PreflightFinding& finding : findings) {
        switch (finding.severity) {
        case PreflightSeverity::Error:
            ++counts.errors;
            break;
        case PreflightSeverity::Warning:
            ++counts.warnings;
            break;
        case PreflightSeverity::Note:
            ++counts.notes;
            break;
        }
    }
    return counts;
}

QString SeverityName(PreflightSeverity severity) {
    // The enum's integer values are 0 for Error, 1 for Warning and 2 for Note.
    return PreflightSeverityName(static_cast<int>(severity));
}

QString SeverityKey(PreflightSeverity severity) {
    switch (severity) {
    case PreflightSeverity::Error:
        return QStringLiteral("error");
    case PreflightSeverity::Warning:
        return QStringLiteral("warning");
    case PreflightSeverity::Note:
        // Note breaks out to the shared return, so it gets "info", as does any value outside the
        // enum.
        break;
    }
    return QStringLiteral("info");
}
