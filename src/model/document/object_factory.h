#pragma once

#include "model/document/kind_codes.h"

#include <QString>

#include <functional>
#include <memory>

class CDrawingObject;
class COrvikDoc;

// Makes the object that reads an element of the design file, for a card.
using ObjectConstructor = std::function<std::unique_ptr<CDrawingObject>(COrvikDoc* card)>;

// The constructor of the kind with this code in the table of object kinds
// (object_kind_table.h); a later registration replaces the earlier one. The
// object layer fills them in at start-up.
void RegisterObjectKind(ObjectKind kindCode, ObjectConstructor construct);
// The kind for object elements that have no constructor registered.
void RegisterFallbackObjectKind(ObjectConstructor construct);

// An object of the element's kind when one is registered, else of the
// fallback kind; null when neither exists.
std::unique_ptr<CDrawingObject> MakeObjectForElement(const QString& elementName, COrvikDoc* card);
// An object of the kind with this code when one is registered; else null.
std::unique_ptr<CDrawingObject> MakeObjectOfKind(ObjectKind kindCode, COrvikDoc* card);
