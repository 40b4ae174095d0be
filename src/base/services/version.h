#pragma once

#include <QString>

// "%u.%02u.%02u build %s": major, minor and patch of the product version, then
// the source revision. The about box and the design file comment show it.
QString VersionText();

// The source revision the program was built from: the short git revision
// read when it was built, or "unknown" for a tree that is no checkout.
const char* BuildRevision();

// Whether text holds a version "M.mm.pp" later than this program's.
bool IsLaterVersion(const QString& text);
