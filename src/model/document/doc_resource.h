#pragma once

#include <cstdint>
#include <memory>

class CXMLWriter;
class CXMLReader;

// One entry of a card's resource list. The list is a chain whose head, with
// index 0, lives in the card's options block; every further entry is owned by
// the entry before it. Objects refer to entries by index; a file's own ids are
// matched to indexes through loadId while it is read.
class CDocResource {
public:
    CDocResource() = default;
    CDocResource(const CDocResource&) = delete;
    CDocResource& operator=(const CDocResource&) = delete;
    virtual ~CDocResource();

    // Equality for de-duplication.
    virtual bool SameAs(const CDocResource& other) const = 0;
    // Attributes and children after the list has opened the element and
    // written "id".
    virtual void WriteEntry(CXMLWriter& writer) const = 0;
    // Reads the element under the reader's cursor into a fresh entry and adds
    // it to this list with the element's "id" as load id.
    virtual void ReadEntry(CXMLReader& reader) = 0;

    // List operations, called on the head.

    // Takes the entry; returns the index of an unclaimed equal entry (which
    // then takes loadId) or appends the entry with the next free index.
    int AddEntry(std::unique_ptr<CDocResource> entry, int newLoadId);
    // The last entry with that index; the head when there is none.
    CDocResource& GetEntry(int wanted);
    const CDocResource& GetEntry(int wanted) const;
    // The index of the last entry claimed by that id; 0 when none.
    int FindLoadId(int wanted) const;
    void MarkUsed(int wanted);
    void ClearUsed();
    void ResetLoadIds();
    // One element per used entry, in chain order.
    void WriteUsed(const char* elementName, CXMLWriter& writer) const;
    // Entries in the chain, head included.
    int Count() const;

    std::int16_t index = 0;
    // The id this entry had in the file or fragment being read; -1 when not
    // matched in the current load. Kept as read, so that an id outside the
    // 16-bit range never aliases another.
    int loadId = -1;
    bool used = false;
    std::unique_ptr<CDocResource> next;

protected:
    // The element's "id"; -1 when it has none.
    static int ReadEntryId(const CXMLReader& reader);
};

// The typed face of a list: Get and Add on entries of one kind.
template <typename Entry> class CDocResourceList : public CDocResource {
public:
    Entry& Get(int wanted) { return static_cast<Entry&>(GetEntry(wanted)); }
    const Entry& Get(int wanted) const { return static_cast<const Entry&>(GetEntry(wanted)); }
    int Add(std::unique_ptr<Entry> entry, int newLoadId) {
        return AddEntry(std::move(entry), newLoadId);
    }
    bool SameAs(const CDocResource& other) const final {
        return SameEntry(static_cast<const Entry&>(other));
    }

protected:
    virtual bool SameEntry(const Entry& other) const = 0;
};
