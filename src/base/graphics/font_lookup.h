// Where fontconfig finds a face: the family it resolves to and its file.
#pragma once

#include <QString>

struct FontResolution {
    QString family;
    QString file;
    // True when the face was neither installed nor mapped, so that only the
    // generic fallback served.
    bool isFallback = true;
};

FontResolution ResolveFontFace(const QString& face);
// The file of an installed (or mapped) face; empty for a fallback.
QString FindFontFile(const QString& face);
