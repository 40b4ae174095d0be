/*
 * Tells, from the object kind table, whether an element name is an object and whether a group may
 * hold it.
 */
#include "model/design_format/design_elements.h"

#include "model/document/object_kind_table.h"

bool IsCardObjectElement(const QString& name) {
    return FindObjectKind(name) != nullptr;
}

bool IsGroupMemberElement(const QString& name) {
    const ObjectKindFacts* kind = FindObjectKind(name);
    return kind != nullptr && kind->inGroup;
}
