/*
 * Keeps a process-wide table from element names to constructors, plus a fallback constructor.
 * Registration fills the table, and MakeObjectForElement looks a name up there, falling back when
 * it is absent.
 */
#include "document/object_factory.h"

#include "document/drawing_object.h"

#include <map>

namespace {

struct ObjectKindTable {
    std::map<QString, ObjectConstructor> byElement;
    ObjectConstructor fallback;
};

ObjectKindTable& Table() {
    // A static local is created on first use, so a registration made during start-up finds the
    // table ready.
    static ObjectKindTable table;
    return table;
}

} // namespace

void RegisterObjectKind(const QString& elementName, ObjectConstructor construct) {
    // Assignment through the index replaces a constructor already registered under that name.
    Table().byElement[elementName] = std::move(construct);
}

void RegisterFallbackObjectKind(ObjectConstructor construct) {
    Table().fallback = std::move(construct);
}

bool IsObjectKindRegistered(const QString& elementName) {
    return Table().byElement.contains(elementName);
}

std::unique_ptr<CDrawingObject> MakeObjectForElement(const QString& elementName, COrvikDoc* card) {
    const ObjectKindTable& table = Table();
    const auto found = table.byElement.find(elementName);
    if (found != table.byElement.end()) {
        return found->second(card);
    }
    // An unset fallback gives null for unknown names.
    return table.fallback ? table.fallback(card) : nullptr;
}
