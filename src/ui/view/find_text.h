#pragma once

#include <QString>
#include <QStringList>

class COrvikMultiDoc;

// Looks for `text` in every object of every card of the design, cards in
// order and objects bottom first. Each hit gives a line of the results list,
// the object's kind name, ": " and the object's answer, and a numbered error
// marker over the object's box on its card. The markers of an earlier search
// are removed first.
QStringList FindText(COrvikMultiDoc& design, const QString& text);
