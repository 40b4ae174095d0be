/*
 * Implements a resource list whose head object is itself the first entry and owns the following
 * entries through a unique_ptr chain. Each entry carries a 16-bit index, a load id and a used
 * flag. Loading calls ResetLoadIds, then AddEntry, which matches or appends, and FindLoadId, which
 * turns file ids into indexes. Saving calls ClearUsed, then MarkUsed for each referenced index,
 * then WriteUsed, which writes the marked entries with their index as the id.
 */
#include "model/document/doc_resource.h"

#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Each assignment destroys a node whose next pointer has already been moved out, so no destructor
// sees a nonempty chain.
CDocResource::~CDocResource() {
    // Unlinks the chain one entry at a time, so that a long list does not
    // recurse once per entry.
    std::unique_ptr<CDocResource> rest = std::move(next);
    while (rest) {
        rest = std::move(rest->next);
    }
}

// An entry not yet matched in this load (load id -1) that is SameAs the new one keeps its index,
// takes the new load id, and the new entry is dropped. Once matched, it cannot be matched again in
// the same load. Otherwise the entry is appended after the highest index: with indexes 0, 1 and 2,
// it gets 3.
int CDocResource::AddEntry(std::unique_ptr<CDocResource> entry, int newLoadId) {
    int highest = index;
    CDocResource* last = this;
    for (CDocResource* walk = this; walk != nullptr; walk = walk->next.get()) {
        if (walk->loadId == -1 && walk->SameAs(*entry)) {
            walk->loadId = newLoadId;
            return walk->index;
        }
        highest = std::max(highest, static_cast<int>(walk->index));
        last = walk;
    }
    // Indexes are 16-bit; a list that has used them all up shares the head.
    if (highest >= std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    entry->index = static_cast<std::int16_t>(highest + 1);
    entry->loadId = newLoadId;
    // A new entry counts as unreferenced until MarkUsed sets its flag.
    entry->used = false;
    const int added = entry->index;
    last->next = std::move(entry);
    return added;
}

// When several entries match, the last one wins. With no match, the head itself is returned:
// asking for 99 from indexes 0 to 3 gives the head.
CDocResource& CDocResource::GetEntry(int wanted) {
    CDocResource* found = this;
    for (CDocResource* walk = this; walk != nullptr; walk = walk->next.get()) {
        if (walk->index == wanted) {
            found = walk;
        }
    }
    return *found;
}

const CDocResource& CDocResource::GetEntry(int wanted) const {
    return const_cast<CDocResource*>(this)->GetEntry(wanted);
}

// Returns the index of the last entry carrying that load id, or 0 when none does.
int CDocResource::FindLoadId(int wanted) const {
    int found = 0;
    // -1 marks the entries not matched in this load; no element carries it.
    if (wanted == -1) {
        return found;
    }
    for (const CDocResource* walk = this; walk != nullptr; walk = walk->next.get()) {
        if (walk->loadId == wanted) {
            found = walk->index;
        }
    }
    return found;
}

// Every entry with that index is marked; an unknown index changes nothing.
void CDocResource::MarkUsed(int wanted) {
    for (CDocResource* walk = this; walk != nullptr; walk = walk->next.get()) {
        if (walk->index == wanted) {
            walk->used = true;
        }
    }
}

void CDocResource::ClearUsed() {
    for (CDocResource* walk = this; walk != nullptr; walk = walk->next.get()) {
        walk->used = false;
    }
}

void CDocResource::ResetLoadIds() {
    for (CDocResource* walk = this; walk != nullptr; walk = walk->next.get()) {
        walk->loadId = -1;
    }
}

// Each used entry gets its own element with its index as the id, followed by its own fields from
// WriteEntry. A later load maps that id back through FindLoadId.
void CDocResource::WriteUsed(const char* elementName, CXMLWriter& writer) const {
    for (const CDocResource* walk = this; walk != nullptr; walk = walk->next.get()) {
        if (!walk->used) {
            continue;
        }
        writer.OpenElement(elementName);
        writer.WriteAttribute("id", static_cast<int>(walk->index));
        walk->WriteEntry(writer);
        writer.CloseElement();
    }
}

// The head is counted, so the count is never below 1.
int CDocResource::Count() const {
    int count = 0;
    for (const CDocResource* walk = this; walk != nullptr; walk = walk->next.get()) {
        ++count;
    }
    return count;
}

// If ReadAttribute leaves id unchanged, -1 comes back, and FindLoadId turns -1 into 0.
int CDocResource::ReadEntryId(const CXMLReader& reader) {
    int id = -1;
    reader.ReadAttribute("id", id);
    return id;
}
