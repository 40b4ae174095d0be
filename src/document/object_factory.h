#pragma once

#include <QString>

#include <functional>
#include <memory>

class CDrawingObject;
class COrvikDoc;

// Makes the object that reads an element of the design file, for a card.
using ObjectConstructor = std::function<std::unique_ptr<CDrawingObject>(COrvikDoc* card)>;

// Registration by element name; a later registration of a name replaces the
// earlier one. The object layer fills the table at start-up.
void RegisterObjectKind(const QString& elementName, ObjectConstructor construct);
// The kind for object elements that have no kind registered.
void RegisterFallbackObjectKind(ObjectConstructor construct);
bool IsObjectKindRegistered(const QString& elementName);

// The registered kind, else the fallback kind; null when neither exists.
std::unique_ptr<CDrawingObject> MakeObjectForElement(const QString& elementName, COrvikDoc* card);
