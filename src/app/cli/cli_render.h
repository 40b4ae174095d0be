#pragma once

#include <QStringList>
#include <QTextStream>

// corvessa-cli render FILE [--card N] [--zoom Z] -o OUT.png: one card's page
// as the view shows it without selection, grid or rulers.
int RunRender(const QStringList& arguments, QTextStream& out, QTextStream& err);
