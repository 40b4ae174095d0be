#pragma once

#include <QString>

class COrvikDoc;
class COrvikMultiDoc;
class CXMLWriter;

// The comment at the top of a design file.
QString DesignComment(const QString& versionText, const QString& webAddress);

// One card element: name and details, used resources, options and objects.
// Every object marks its resources first, also when only the selection is
// written. Without textsAsText the texts are written as outlines and no
// font lists are written.
void WriteCard(COrvikDoc& card, CXMLWriter& writer, bool details, bool selectionOnly,
               bool textsAsText);

// The comment, the root and every card with details. Print-quality warnings
// are shown first when checkPrintQuality is set. A write error is reported
// to the user and ends the write; what was written stays in the stream.
// Returns false after such an error.
bool WriteDesign(COrvikMultiDoc& design, CXMLWriter& writer, bool textsAsText,
                 bool checkPrintQuality);
