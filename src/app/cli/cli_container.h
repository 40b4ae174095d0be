#pragma once

#include <QStringList>
#include <QTextStream>

// corvessa-cli unpack IN OUT.xml: the XML inside a design file of any form.
int RunUnpack(const QStringList& arguments, QTextStream& out, QTextStream& err);
// corvessa-cli pack IN.xml OUT [--mode plain|bz|ba]: XML into a design file,
// enciphered unless another mode is chosen.
int RunPack(const QStringList& arguments, QTextStream& out, QTextStream& err);
