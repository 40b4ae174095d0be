/*
 * Turns a parsed design document into the cards of a COrvikMultiDoc. ReadDesign accepts either a
 * root element holding card elements or a single card element, and checks the object and text
 * budgets against the whole parse tree before any card is made. Each card then goes through
 * ReadDesignCard, which fills a new card with ReadCard, counts its pictures and attaches its
 * objects. ReadCard walks the children of one card element; when not positioned, it first finds
 * that element itself, for fragments read on their own. UnreadableDesignProblem works out why a
 * document gave no design, partly from the writer's comment before the root.
 */
#include "model/design_format/design_reader.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/services/version.h"
#include "base/streams/resource_reading.h"
#include "base/streams/xml_reader.h"
#include "model/design_format/design_budget.h"
#include "model/design_format/design_elements.h"
#include "model/document/card_details.h"
#include "model/document/multi_card_document.h"
#include "model/document/object_factory.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <limits>

namespace {

// The text every design of this program begins its comment with.
constexpr char kWriterMark[] = "written by Corvessa ";

// The version named by the comment before the root, when this program's
// writer made it; empty otherwise.
QString WriterVersion(const pugi::xml_document& document) {
    // Only the nodes before the root element are examined, because the loop stops at the first
    // element.
    for (pugi::xml_node node = document.first_child(); node && node.type() != pugi::node_element;
         node = node.next_sibling()) {
        if (node.type() == pugi::node_comment) {
            const QString text = QString::fromUtf8(node.value());
            const qsizetype mark = text.indexOf(QLatin1String(kWriterMark));
            if (mark >= 0) {
                // Takes the text after the mark up to the first newline. For a comment "written by
                // Corvessa 3.2\nnotes" the result is "3.2"; the length of the mark comes from
                // sizeof, less one for its terminating NUL.
                return text.mid(mark + qsizetype(sizeof kWriterMark) - 1)
                    .section(QLatin1Char('\n'), 0, 0);
            }
        }
    }
    return QString();
}

void ShowProblem(const FileProblem& problem) {
    // There is no path to name here, because ReadCard is only given a reader.
    ShowUserMessage(FileProblemMessage(problem, QString()), MessageIcon::Warning);
}

void ReadGrid(CardGrid& grid, const CXMLReader& reader) {
    reader.ReadAttribute("spacing", grid.spacing);
    reader.ReadAttribute("snap", grid.snap);
}

void ReadDetails(COrvikDoc& card, CXMLReader& reader) {
    CardDetails& details = card.details;
    ForEachChildElement(reader, [&](const QString& name) {
        if (name == QLatin1String("Size")) {
            reader.ReadAttribute("width", details.pageWidth);
            reader.ReadAttribute("height", details.pageHeight);
        } else if (name == QLatin1String("TITLE")) {
            reader.ReadText(details.title);
        } else if (name == QLatin1String("AUTHOR")) {
            reader.ReadText(details.author);
        } else if (name == QLatin1String("REVISION")) {
            reader.ReadText(details.revision);
        } else if (name == QLatin1String("DOCNUMBER")) {
            reader.ReadText(details.docNumber);
        } else if (name == QLatin1String("ORGANISATION")) {
            reader.ReadText(details.organisation);
        } else if (name == QLatin1String("SHEETS")) {
            reader.ReadText(details.sheets);
        } else if (name == QLatin1String("SHOWS")) {
            int shows = 0;
            reader.ReadText(shows);
            // SHOWS is a set of bits: 3 turns on both the details and the design rulers, 2 only
            // the rulers, and 0 neither.
            details.showDetails = (shows & 1) != 0;
            details.showDesignRulers = (shows & 2) != 0;
        } else if (name == QLatin1String("GUIDES")) {
            // Starting from the card's current values means a missing attribute leaves the
            // divisions unchanged.
            int horiz = details.horizRulerDivisions;
            int vert = details.vertRulerDivisions;
            reader.ReadAttribute("horiz", horiz);
            reader.ReadAttribute("vert", vert);
            // Divisions outside the rulers' range keep the card's own.
            if (horiz >= kMinRulerDivisions && horiz <= kMaxRulerDivisions) {
                details.horizRulerDivisions = horiz;
            }
            if (vert >= kMinRulerDivisions && vert <= kMaxRulerDivisions) {
                details.vertRulerDivisions = vert;
            }
        } else if (name == QLatin1String("DATE")) {
            reader.ReadText(details.date);
        } else if (name == QLatin1String("GRID")) {
            ReadGrid(card.grid, reader);
        }
    });
}

void ReadOptions(CardOptions& options, CXMLReader& reader) {
    ForEachChildElement(reader, [&](const QString& name) {
        if (name == QLatin1String("GRID")) {
            int show = 0;
            reader.ReadText(show);
            options.showGrid = show != 0;
        } else if (name == QLatin1String("UNITS")) {
            reader.ReadText(options.units);
        } else {
            // Any other element name is looked up in the drawing colour table. The colour starts
            // as that entry's built-in value before the text is read into it, and names found in
            // no entry are ignored.
            for (const DrawingColourEntry& entry : DrawingColourTable()) {
                if (name == QLatin1String(entry.valueName)) {
                    XmlColour colour{entry.builtIn.value};
                    reader.ReadText(colour);
                    options.drawingColours[entry.id] = ScreenColour(colour.rgb);
                }
            }
        }
    });
}

// Maps the name of a resource element to the card list that reads its entries. IMAGE and META
// share the picture list, and nullptr means the element is not a resource.
CDocResource* ResourceListFor(CardOptions& options, const QString& name) {
    if (name == QLatin1String("FONTRESOURCE")) {
        return &options.fontResources;
    }
    if (name == QLatin1String("FONT")) {
        return &options.fonts;
    }
    if (name == QLatin1String("STYLE")) {
        return &options.styles;
    }
    if (name == QLatin1String("FILL")) {
        return &options.fillStyles;
    }
    if (name == QLatin1String("IMAGE") || name == QLatin1String("META")) {
        return &options.metaFiles;
    }
    if (name == QLatin1String("SYMBOLDEF")) {
        return &options.symbols;
    }
    return nullptr;
}

void ReadCardElement(COrvikDoc& card, CXMLReader& reader, bool withDetails,
                     COrvikDoc::ObjectList& objects) {
    // The load ids are reset once, just before the first resource entry. A card with no resources
    // leaves them untouched, and later entries do not clear those read before them.
    bool loadIdsPending = true;
    ForEachChildElement(reader, [&](const QString& name) {
        if (name == QLatin1String("DETAILS")) {
            // Without details, the card's own data (details, name, grid) is skipped, but
            // resources, options and objects are still read.
            if (withDetails) {
                ReadDetails(card, reader);
            }
        } else if (name == QLatin1String("NAME")) {
            if (withDetails) {
                QString cardName;
                reader.ReadText(cardName);
                card.SetCardName(cardName);
            }
        } else if (name == QLatin1String("GRID")) {
            if (withDetails) {
                ReadGrid(card.grid, reader);
            }
        } else if (CDocResource* list = ResourceListFor(card.options, name)) {
            if (loadIdsPending) {
                card.options.ResetAllLoadIds();
                loadIdsPending = false;
            }
            list->ReadEntry(reader);
        } else if (name == QLatin1String("OPTIONS")) {
            ReadOptions(card.options, reader);
        } else if (IsCardObjectElement(name)) {
            std::unique_ptr<CDrawingObject> object = MakeObjectForElement(name, &card);
            // An element for which no object is made is skipped, and the rest of the card is still
            // read.
            if (object) {
                object->ReadElement(reader);
                // Objects are collected in the caller's list rather than added to the card, so the
                // caller decides whether the card is kept.
                objects.push_back(std::move(object));
            }
        }
    });
}

// Moves a converted drawing so that its objects start at the card's corner.
void MoveToCorner(COrvikDoc& card) {
    const COrvikDoc::ObjectList& objects = card.Objects();
    if (objects.empty()) {
        return;
    }
    // Finds the smallest x1 and y1 over all normalised boxes. Boxes starting at (30, 40) and (10,
    // 90) give (10, 40), and every object is then shifted by (-10, -40).
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        const DesignRect box = object->Box().Normalised();
        left = std::min(left, box.x1);
        top = std::min(top, box.y1);
    }
    if (left == 0.0 && top == 0.0) {
        return;
    }
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        object->Shift(-left, -top);
    }
}

// A converted drawing is recognised only by the ending of its path, ".cdr~.dsn" or ".ai~.dsn", in
// any letter case.
bool IsConvertedDrawing(const QString& path) {
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".cdr~.dsn")) || lower.endsWith(QLatin1String(".ai~.dsn"));
}

// Reads one card element of a design into a new card, its pictures counted
// against the budget (over says when they pass it); false when the card has
// no objects and refuseEmpty is set.
bool ReadDesignCard(COrvikMultiDoc& design, CXMLReader& reader, bool refuseEmpty,
                    DesignBudget& budget, FileProblem& over) {
    // The card is appended only after its objects are read, so an empty card that is refused never
    // enters the design.
    std::unique_ptr<COrvikDoc> card = design.MakeCard();
    COrvikDoc::ObjectList objects;
    const bool anyObject = ReadCard(*card, reader, true, true, objects);
    if (!anyObject && refuseEmpty) {
        return false;
    }
    COrvikDoc& added = design.AppendCard(std::move(card));
    // Pictures are counted after the card is appended, so a card that passes the pixel cap is
    // still in the design until ReadDesign removes all cards.
    over = budget.AddPictures(added.options.metaFiles);
    added.AppendWithoutRecord(std::move(objects));
    added.DeselectAll();
    // LoadDesignFile sets design.filePath before reading, so the test sees the path being opened.
    if (IsConvertedDrawing(design.filePath)) {
        MoveToCorner(added);
    }
    return true;
}

} // namespace

bool ReadCard(COrvikDoc& card, CXMLReader& reader, bool withDetails, bool positioned,
              COrvikDoc::ObjectList& objects) {
    try {
        bool enteredRoot = false;
        if (!positioned) {
            // ReadDesign sets this same limit itself before it calls this function with positioned
            // set.
            reader.SetDepthLimit(COrvikRegistry().GetMostElementDepth());
            QString name;
            bool found = reader.NextElement(name);
            if (found && name == QLatin1String(kRootElement)) {
                reader.EnterChildren();
                enteredRoot = true;
                // Sibling elements before the first card element are skipped, and only that first
                // card is read.
                while ((found = reader.NextElement(name)) && name != QLatin1String(kCardElement)) {
                }
            }
            if (!found || name != QLatin1String(kCardElement)) {
                // Leaving the root keeps the reader's nesting balanced when no card is found
                // inside it.
                if (enteredRoot) {
                    reader.LeaveChildren();
                }
                ShowProblem(UnreadableDesignProblem(reader));
                return false;
            }
            if (!reader.Parsed().Complete()) {
                // A fragment is all or nothing: half a card is not offered.
                ShowProblem({FileFailure::Damaged, 0});
                return false;
            }
            // A default DesignBudget keeps the settings' caps, so a fragment is never read with
            // the budgets lifted.
            if (const FileProblem over = DesignBudget().CheckObjectsAndTexts(reader.Parsed())) {
                ShowProblem(over);
                return false;
            }
        }
        ReadCardElement(card, reader, withDetails, objects);
        if (enteredRoot) {
            reader.LeaveChildren();
        }
    } catch (const std::exception& failure) {
        // Any standard exception raised while reading is shown with its own text as an error.
        // Objects gathered before it stay in objects, but the result is false.
        ShowUserMessage(QString::fromUtf8(failure.what()), MessageIcon::Error);
        return false;
    }
    // A card that has details but no objects still gives false.
    return !objects.empty();
}

bool ReadDesign(COrvikMultiDoc& design, CXMLReader& reader, FileProblem* problem, Budgets budgets) {
    FileProblem found;
    // Wrapping the work in a lambda lets every exit share the final steps: reporting found and
    // clearing the modified flag.
    const bool read = [&] {
        reader.SetDepthLimit(COrvikRegistry().GetMostElementDepth());
        design.RemoveAllCards();
        // A design past a budget is not read at all: a part of it would be
        // saved over the whole.
        DesignBudget budget(budgets);
        // The caps are checked against the whole parse tree before the first card, so the object
        // count covers every card in the file.
        if ((found = budget.CheckObjectsAndTexts(reader.Parsed()))) {
            return false;
        }
        QString name;
        if (!reader.NextElement(name)) {
            found = UnreadableDesignProblem(reader);
            return false;
        }
        if (name == QLatin1String(kCardElement)) {
            // A lone card element must hold at least one object. Inside a root, empty cards are
            // kept because refuseEmpty is false.
            if (!ReadDesignCard(design, reader, true, budget, found)) {
                found = UnreadableDesignProblem(reader);
                return false;
            }
        } else if (name == QLatin1String(kRootElement)) {
            ForEachChildElement(reader, [&](const QString& child) {
                // Once one card passes the picture cap, found is set and the later card elements
                // are skipped.
                if (!found && child == QLatin1String(kCardElement)) {
                    ReadDesignCard(design, reader, false, budget, found);
                }
            });
        } else {
            found = UnreadableDesignProblem(reader);
            return false;
        }
        if (found) {
            // Here found can only come from the picture cap. A design past it is emptied, so that
            // a part of it can never be saved over the whole.
            design.RemoveAllCards();
            return false;
        }
        if (!reader.Parsed().Complete()) {
            // Cut short or damaged: what was read is a part, and without a
            // single card there is nothing to keep.
            found = {FileFailure::Damaged, 0};
            // A document cut short after two cards gives true with Damaged; one cut short before
            // any card gives false with Damaged.
            return design.CardCount() > 0;
        }
        return true;
    }();
    if (problem != nullptr) {
        *problem = found;
    }
    // The flag is cleared on every outcome, including failure and an emptied design.
    design.SetModified(false);
    return read;
}

FileProblem UnreadableDesignProblem(const CXMLReader& reader) {
    const ParsedXml& parsed = reader.Parsed();
    if (parsed.Empty()) {
        return {FileFailure::Empty, 0};
    }
    const QString version = WriterVersion(parsed.Document());
    // The version is tested before completeness, so a file from a later writer is reported as such
    // even when it is incomplete.
    if (!version.isEmpty() && IsLaterVersion(version)) {
        return {FileFailure::LaterVersion, 0};
    }
    const pugi::xml_node first = parsed.Document().document_element();
    // A document counts as a design by the writer's comment, or by a root named like the design
    // root or a card. Anything else, complete or not, is NotADesign, and so is a complete design
    // of ours that still gave no card.
    const bool ours = !version.isEmpty() ||
                      QLatin1String(first.name()) == QLatin1String(kRootElement) ||
                      QLatin1String(first.name()) == QLatin1String(kCardElement);
    if (ours && !parsed.Complete()) {
        return {FileFailure::Damaged, 0};
    }
    return {FileFailure::NotADesign, 0};
}
