/*
 * Keeps one process-wide registry of constructors keyed by kind code, plus an optional fallback.
 * The register calls fill it and the two make calls read it. An element name is looked up in the
 * kind table first. An unknown name, or a kind with no registered constructor, takes the fallback.
 * A lookup by code never does.
 */
#include "model/document/object_factory.h"

#include "model/document/drawing_object.h"
#include "model/document/object_kind_table.h"

#include <map>

namespace {

struct ObjectConstructors {
    std::map<ObjectKind, ObjectConstructor> byCode;
    ObjectConstructor fallback;
};

ObjectConstructors& Constructors() {
    static ObjectConstructors constructors;
    return constructors;
}

} // namespace

void RegisterObjectKind(ObjectKind kindCode, ObjectConstructor construct) {
    // The code goes through ObjectKindOf, so a code missing from the table throws
    // std::out_of_range before anything is stored.
    Constructors().byCode[ObjectKindOf(kindCode).code] = std::move(construct);
}

void RegisterFallbackObjectKind(ObjectConstructor construct) {
    Constructors().fallback = std::move(construct);
}

std::unique_ptr<CDrawingObject> MakeObjectForElement(const QString& elementName, COrvikDoc* card) {
    const ObjectConstructors& constructors = Constructors();
    if (const ObjectKindFacts* kind = FindObjectKind(elementName)) {
        const auto found = constructors.byCode.find(kind->code);
        if (found != constructors.byCode.end()) {
            return found->second(card);
        }
    }
    return constructors.fallback ? constructors.fallback(card) : nullptr;
}

std::unique_ptr<CDrawingObject> MakeObjectOfKind(ObjectKind kindCode, COrvikDoc* card) {
    const ObjectConstructors& constructors = Constructors();
    const auto found = constructors.byCode.find(kindCode);
    return found != constructors.byCode.end() ? found->second(card) : nullptr;
}
