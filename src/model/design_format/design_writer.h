#pragma once

#include "model/document/drawing_object.h"

#include <QString>

class COrvikDoc;
class COrvikMultiDoc;
class CXMLWriter;

// The comment at the top of a design file.
QString DesignComment(const QString& versionText, const QString& webAddress);

// How much of a card is written: the full card, or its objects and the
// resources they use without the name, details, options, symbol definitions
// and guide rulers.
enum class CardDetail { ObjectsOnly, Full };

// Which objects of a card are written.
enum class ObjectChoice { All, SelectionOnly };

// One card element: name and details, used resources, options and objects.
// Every object marks its resources first, also when only the selection is
// written. With texts as outlines no font lists are written.
void WriteCard(COrvikDoc& card, CXMLWriter& writer, CardDetail detail, ObjectChoice choice,
               TextForm texts);

// Whether the print-quality warnings are shown before a design is written.
enum class PrintCheck { Skip, Warn };

// The comment, the root, a template's thumbnail and every card with
// details. Print-quality warnings are shown first when asked for. A write
// error ends the write; what was written stays in the stream. Its reason
// goes to problem when given, for the caller to say what the failure means;
// otherwise it is shown to the user. Returns false after such an error.
bool WriteDesign(COrvikMultiDoc& design, CXMLWriter& writer, TextForm texts, PrintCheck check,
                 QString* problem = nullptr);
