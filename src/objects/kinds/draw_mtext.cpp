/*
 * Shows a paragraph as a group of single-line CDrawText members, all generated from one template
 * line (lineTemplate) that holds the whole text and the shared style. Relayout splits the
 * template's text at "\n" and rebuilds the members, bottom line first. RecomputeBox then takes the
 * group's union and feeds the anchor, the style and the line spacing back into the template. The
 * template is a ParagraphLineTemplate whose TakeCurrentDefaults calls FollowTemplate, so the text
 * panel's edits repaint the paragraph and lay it out again. ReadElement reads the template, then
 * the paragraph's own attributes, and only then runs Relayout and RecomputeBox.
 */
#include "objects/kinds/draw_mtext.h"

#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/kind_codes.h"
#include "model/document/object_kind_table.h"
#include "model/document/property_panels.h"
#include "objects/kinds/style_defaults.h"

#include <QStringList>

namespace {

// The template of a paragraph's lines; whatever changes it through the
// card's current defaults (the text panel's edits end there) lays the
// paragraph out again.
class ParagraphLineTemplate final : public CDrawText {
public:
    // The paragraph owns the template, so the reference never outlives its target.
    ParagraphLineTemplate(COrvikDoc* owningCard, CDrawMText& owningParagraph)
        : CDrawText(owningCard, kKindText), paragraph(owningParagraph) {}
    // Binds a copy of another template to a new paragraph, so that a copied paragraph's template
    // calls back into the copy and not into the original.
    ParagraphLineTemplate(const CDrawText& other, CDrawMText& owningParagraph)
        : CDrawText(other), paragraph(owningParagraph) {}

    void TakeCurrentDefaults() override {
        CDrawText::TakeCurrentDefaults();
        paragraph.FollowTemplate();
    }

private:
    CDrawMText& paragraph;
};

} // namespace

CDrawMText::CDrawMText(COrvikDoc* owningCard)
    : CDrawGroup(owningCard),
      lineTemplate(std::make_unique<ParagraphLineTemplate>(owningCard, *this)) {}

CDrawMText::CDrawMText(const CDrawMText& other)
    : CDrawGroup(other), lineSpacing(other.lineSpacing), align(other.align), valign(other.valign),
      lineTemplate(std::make_unique<ParagraphLineTemplate>(*other.lineTemplate, *this)) {}

CDrawMText::~CDrawMText() = default;

void CDrawMText::WriteElement(CXMLWriter& writer, TextForm texts) const {
    // In outline form the group writes its member lines; only the text form writes the paragraph's
    // own element from the template.
    if (texts == TextForm::Outlines) {
        CDrawGroup::WriteElement(writer, texts);
        return;
    }
    const CDrawText& line = *lineTemplate;
    writer.OpenElement(ObjectKindOf(kKindMultiLineText).element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("fontresource", static_cast<int>(line.fontResource));
    // The template's anchor: the bottom-left of the bottom line.
    writer.WriteAttribute("pos", line.CornerA());
    writer.WriteAttribute("direction", static_cast<int>(line.direction));
    writer.WriteAttribute("font", static_cast<int>(line.fontIndex));
    writer.WriteAttribute("cmyk", XmlColour{line.colour.value});
    writer.WriteAttribute("space", line.spacing);
    writer.WriteAttribute("vspace", lineSpacing);
    writer.WriteAttribute("align", align);
    writer.WriteAttribute("valign", valign);
    writer.WriteAttribute("posb", cornerB);
    QString text = line.text;
    // replace changes the local copy only; the template's text is left as it is.
    writer.WriteText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    writer.CloseElement();
}

void CDrawMText::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    // The template reads its attributes from the same element, so the paragraph takes cornerA from
    // it afterwards.
    lineTemplate->ReadElement(reader);
    cornerA = lineTemplate->CornerA();
    reader.ReadAttribute("vspace", lineSpacing);
    reader.ReadAttribute("align", align);
    reader.ReadAttribute("valign", valign);
    reader.ReadAttribute("posb", cornerB);
    // Relayout must come first, because the box is the union of the lines it has just built.
    Relayout();
    RecomputeBox();
}

bool CDrawMText::HasPropertyPanel() const {
    return true;
}

QString CDrawMText::KindName() const {
    return ObjectKindName(kKindMultiLineText);
}

ObjectKind CDrawMText::KindCode() const {
    return kKindMultiLineText;
}

void CDrawMText::MarkUsedResources(TextForm texts) const {
    CDrawGroup::MarkUsedResources(texts);
    // The template's own resources are marked only in text form, which is the form that writes
    // them.
    if (texts == TextForm::Text) {
        lineTemplate->MarkUsedResources(texts);
    }
}

void CDrawMText::StartEditing(EditStart) {
    OpenPropertyPanel(PanelKind::kText, document, *lineTemplate);
    PublishFont(document, kKindMultiLineText, lineTemplate->fontIndex);
    Relayout();
}

void CDrawMText::StopEditing() {
    OnRightDown(cornerA, cornerA, PointerModifiers{});
    ClosePropertyPanel(PanelKind::kText);
}

void CDrawMText::FollowTemplate() {
    // Erased once for the old area and once for the new, since the relayout can shrink or grow the
    // box.
    Invalidate(RepaintErase::kErase);
    name = lineTemplate->Name();
    Relayout();
    RecomputeBox();
    Invalidate(RepaintErase::kErase);
}

std::unique_ptr<CDrawingObject> CDrawMText::Clone() const {
    return std::make_unique<CDrawMText>(*this);
}

void CDrawMText::RecomputeBox() {
    CDrawGroup::RecomputeBox();
    // Set even when there are no lines, so the template always follows the box.
    lineTemplate->SetCornerA(DesignPoint{cornerA.x, cornerB.y});
    if (members.empty()) {
        return;
    }
    // members.front() is the bottom line because Relayout pushes it first; if it is not a
    // CDrawText, the template keeps its style.
    if (const auto* bottom = dynamic_cast<const CDrawText*>(members.front().get())) {
        lineTemplate->spacing = bottom->spacing;
        lineTemplate->colour = bottom->colour;
        lineTemplate->displayColour = bottom->displayColour;
        lineTemplate->fontResource = bottom->fontResource;
        lineTemplate->fontIndex = bottom->fontIndex;
    }
    if (members.size() >= 2) {
        // Line boxes run from the anchor (bottom) to the far corner (top).
        lineSpacing = members[0]->CornerB().y - members[1]->CornerA().y;
    }
}

void CDrawMText::Relayout() {
    // The lines are filled and found by the paragraph's name.
    lineTemplate->SetName(name);
    QString& whole = lineTemplate->text;
    // This normalises the template's stored text itself, not a copy.
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = whole.split(QLatin1Char('\n'));
    // All old lines are discarded; every member is rebuilt below.
    members.clear();
    const double x1 = cornerA.x;
    const double x2 = cornerB.x;
    const CDrawText* previous = lineTemplate.get();
    // The text is walked from its last line up to its first, so the bottom line is built first and
    // ends up at members.front().
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        // Each line copies the one before it (the template for the bottom line), inheriting its
        // position and style; then it takes its own text and measures its far corner.
        auto line = std::make_unique<CDrawText>(*previous);
        line->text = lines[i];
        line->MeasureFarCorner();
        double dx = 0.0;
        if (align == kAlignRight) {
            dx = x2 - line->CornerB().x;
        } else if (align == kAlignCentre) {
            // Centring example: box x 0 to 100 and a line spanning 0 to 40 give dx = (100 - 0 -
            // 40) / 2 = 30. Left alignment keeps dx at 0.
            dx = ((x1 + x2) - line->CornerA().x - line->CornerB().x) / 2.0;
        }
        // Every line but the bottom one stands above the line it was copied
        // from: up by its own height and the line spacing.
        const double dy = previous == lineTemplate.get()
                              ? 0.0
                              : (line->CornerB().y - line->CornerA().y) - lineSpacing;
        // dx is computed from the line's actual corners, so shifts inherited from the line below
        // do not add up.
        line->Shift(dx, dy);
        previous = line.get();
        members.push_back(std::move(line));
    }
}
