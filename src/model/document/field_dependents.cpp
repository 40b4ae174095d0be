#include "model/document/field_dependents.h"

#include <utility>

namespace {

FieldDependentsRefresher& InstalledRefresher() {
    static FieldDependentsRefresher refresher;
    return refresher;
}

} // namespace

void SetFieldDependentsRefresher(FieldDependentsRefresher refresher) {
    InstalledRefresher() = std::move(refresher);
}

void RefreshFieldDependents(COrvikDoc& card) {
    if (const FieldDependentsRefresher& refresher = InstalledRefresher()) {
        refresher(card);
    }
}
