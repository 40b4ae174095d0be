#pragma once

#include <QString>

// The application's title, as the main window caption and the about box show it.
inline QString ApplicationTitle() {
    return QStringLiteral("芮朔印刷");
}
