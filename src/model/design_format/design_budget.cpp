/*
 * Enforces three caps on what one design may hold: its number of objects, the character length of
 * any one object's text, and the decoded pixels of its pictures. CheckObjectsAndTexts walks the
 * parsed XML tree once with ObjectCounter before any object is built, stopping at the first cap
 * passed, and hands that walk to parsed.Verdict under a label naming both caps. AddPictures adds
 * up pixels across every call on one DesignBudget, and reuses the image of an entry with equal
 * bytes and type. So one instance must last the whole read of a design. CheckObjects counts
 * objects already built, group members included.
 */
#include "model/design_format/design_budget.h"

#include "base/services/registry.h"
#include "base/streams/xml_reader.h"
#include "model/document/draw_group.h"
#include "model/document/image.h"
#include "model/document/list_of_meta_files.h"
#include "model/document/multi_card_document.h"
#include "model/document/object_kind_table.h"

#include <pugixml.hpp>

#include <cstring>
#include <limits>

namespace {

// The settings give the pixel cap in megapixels, and the constructor multiplies it by this: a
// setting of 50 becomes a cap of 50,000,000 pixels.
constexpr std::int64_t kPixelsInMegapixel = 1'000'000;

// Characters of UTF-8 text, counted without converting it: every byte but
// those that continue a character.
std::int64_t CharacterCount(const char* text) {
    std::int64_t count = 0;
    for (const char* walk = text; *walk != '\0'; ++walk) {
        // A byte of the form 10xxxxxx continues a multibyte character. For example, "é" is the
        // bytes 0xC3 0xA9, and only 0xC3 is counted, which gives 1.
        count += (static_cast<unsigned char>(*walk) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Only elements whose name is in the object kind table count as objects. Text, comments and other
// node types never do.
bool IsObjectElement(const pugi::xml_node& node) {
    return node.type() == pugi::node_element && FindObjectKind(QUtf8StringView(node.name()));
}

// Walks the whole tree without recursion, stopping at the first budget passed.
class ObjectCounter : public pugi::xml_tree_walker {
public:
    ObjectCounter(std::int64_t mostObjects, std::int64_t mostTextLength)
        : mostObjects_(mostObjects), mostTextLength_(mostTextLength) {}

    // pugixml calls this for every node in document order, and returning false ends the traverse
    // with found naming the cap that was passed. Object elements count toward the object cap and
    // have every attribute value measured. Character data is measured only when its direct parent
    // is an object element, so text inside a child of an object is not measured.
    bool for_each(pugi::xml_node& node) override {
        if (IsObjectElement(node)) {
            // The count is tested after it is raised, so with a cap of 100 the 101st object
            // element fails.
            if (++objects_ > mostObjects_) {
                found = {FileFailure::TooManyObjects, 0};
                return false;
            }
            for (const pugi::xml_attribute& attribute : node.attributes()) {
                if (!WithinTextLength(attribute.value())) {
                    return false;
                }
            }
        } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
                   IsObjectElement(node.parent())) {
            return WithinTextLength(node.value());
        }
        return true;
    }

    FileProblem found;

private:
    // The byte length is tested first because strlen is cheap and each character takes at least
    // one byte. A 5-byte value can never pass a 10-character cap, so characters are counted only
    // when the bytes alone pass it.
    bool WithinTextLength(const char* text) {
        // Most values are short: their bytes bound their characters.
        if (static_cast<std::int64_t>(std::strlen(text)) > mostTextLength_ &&
            CharacterCount(text) > mostTextLength_) {
            found = {FileFailure::TextTooLong, 0};
            return false;
        }
        return true;
    }

    std::int64_t mostObjects_;
    std::int64_t mostTextLength_;
    std::int64_t objects_ = 0;
};

// Counts each object and, recursively, the members of any group, so a group holding three objects
// counts as four.
std::int64_t ObjectCount(const std::vector<std::unique_ptr<CDrawingObject>>& objects) {
    std::int64_t count = 0;
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        ++count;
        if (const auto* group = dynamic_cast<const CDrawGroupBase*>(object.get())) {
            count += ObjectCount(group->Members());
        }
    }
    return count;
}

} // namespace

// Only these three kinds are budget problems. LoadDesignFile asks the user whether to open a
// design anyway only for these, never for damage or other failures.
bool IsPastBudget(const FileProblem& problem) {
    return problem.kind == FileFailure::TooManyObjects ||
           problem.kind == FileFailure::TextTooLong || problem.kind == FileFailure::TooManyPixels;
}

DesignBudget::DesignBudget(Budgets budgets) {
    if (budgets == Budgets::Lifted) {
        // Every cap is set to the int64 maximum so that no count can pass it. The early return
        // skips the megapixel multiplication, which would overflow on that value.
        mostObjects_ = mostTextLength_ = mostPixels_ = std::numeric_limits<std::int64_t>::max();
        return;
    }
    const COrvikRegistry settings;
    mostObjects_ = settings.GetMostDesignObjects();
    mostTextLength_ = settings.GetMostTextLength();
    mostPixels_ = settings.GetMostDesignMegapixels() * kPixelsInMegapixel;
}

FileProblem DesignBudget::CheckObjectsAndTexts(const ParsedXml& parsed) const {
    // The label names both caps, so budgets with different caps pass different labels to Verdict.
    const QByteArray check = "objects " + QByteArray::number(mostObjects_) + " texts " +
                             QByteArray::number(mostTextLength_);
    return parsed.Verdict(check, [&] {
        ObjectCounter counter(mostObjects_, mostTextLength_);
        pugi::xml_node document = parsed.Document();
        document.traverse(counter);
        return counter.found;
    });
}

FileProblem DesignBudget::AddPictures(ListOfMetaFiles& pictures) {
    // Entries are chained through next, starting with pictures itself, and each one is treated as
    // a ListOfMetaFiles.
    for (CDocResource* walk = &pictures; walk != nullptr; walk = walk->next.get()) {
        auto& entry = static_cast<ListOfMetaFiles&>(*walk);
        if (!entry.image) {
            continue;
        }
        const auto known = counted_.constFind(entry.bytes);
        // A match needs equal bytes and an equal image type. The entry then takes the image
        // already counted and adds no pixels, so a logo repeated on ten cards is counted once.
        if (known != counted_.cend() && known.value()->TypeName() == entry.image->TypeName()) {
            entry.image = known.value();
            continue;
        }
        // QHash::insert replaces any earlier image stored under the same bytes, so an image of
        // another type with those bytes becomes the one that later entries are compared with.
        counted_.insert(entry.bytes, entry.image);
        pixels_ += entry.image->DecodedPixelCount();
        // pixels_ keeps growing across calls, so the cap applies to the whole design rather than
        // to each card.
        if (pixels_ > mostPixels_) {
            return {FileFailure::TooManyPixels, 0};
        }
    }
    return {};
}

FileProblem DesignBudget::CheckObjects(const COrvikMultiDoc& design) const {
    std::int64_t objects = 0;
    for (const std::unique_ptr<COrvikDoc>& card : design.Cards()) {
        objects += ObjectCount(card->Objects());
    }
    return objects > mostObjects_ ? FileProblem{FileFailure::TooManyObjects, 0} : FileProblem{};
}
