#pragma once

#include <QString>

// The formats of the system clipboard that copy writes and paste reads.

// One card element of the design file format, as the design writer wrote it.
inline const QString kDesignMimeType = QStringLiteral("application/x-corvessa-design");
// A vector picture of the copied objects.
inline const QString kSvgMimeType = QStringLiteral("image/svg+xml");
// A bitmap picture of the copied objects.
inline const QString kPngMimeType = QStringLiteral("image/png");
// Enhanced metafiles that other programs put on the clipboard.
inline const QString kEmfMimeTypes[] = {QStringLiteral("image/x-emf"), QStringLiteral("image/emf")};
