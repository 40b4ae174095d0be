#include "model/document/object_kind_table.h"

#include <QLatin1StringView>

const ObjectKindFacts* FindObjectKind(QAnyStringView element) {
    for (const ObjectKindFacts& kind : kObjectKinds) {
        if (QAnyStringView::compare(QLatin1StringView(kind.element), element) == 0) {
            return &kind;
        }
    }
    return nullptr;
}
