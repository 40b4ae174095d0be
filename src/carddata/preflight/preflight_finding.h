// One thing the preflight found on a card: where it is, which check found
// it, how grave it is and what it means, in the user's words.
#pragma once

#include "model/document/design_geometry.h"

#include <QString>

#include <vector>

class CDrawingObject;

enum class PreflightSeverity { Error = 0, Warning = 1, Note = 2 };

struct PreflightFinding {
    int card = 0;                            // 0-based index in the design
    const CDrawingObject* object = nullptr;  // the object on the card itself; not owned
    QString objectName;                      // its name, or its kind's when it has none
    QString kind;
    QString id;                              // the check, such as "text-size"
    PreflightSeverity severity = PreflightSeverity::Note;
    QString message;
    DesignRect box;                          // normalised, in design units
};

using PreflightFindings = std::vector<PreflightFinding>;

struct PreflightCounts {
    int errors = 0;
    int warnings = 0;
    int notes = 0;
};

PreflightCounts CountFindings(const PreflightFindings& findings);
QString SeverityName(PreflightSeverity severity);
// The JSON and plain-text name of the severity: "error", "warning", "info".
QString SeverityKey(PreflightSeverity severity);
