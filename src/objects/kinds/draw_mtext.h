#pragma once

#include "objects/kinds/draw_group.h"
#include "objects/kinds/draw_text.h"

#include <memory>

// Horizontal alignments of the lines of a multi-line text.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignCentre = 1;
inline constexpr int kAlignRight = 2;

// A paragraph: one text with line breaks in one font, colour and letter
// spacing, with a gap between lines and a horizontal alignment. It shows as
// a group of single-line texts, bottom line first, that it rebuilds from its
// line template; the paragraph grows upwards from the template's anchor, the
// bottom-left corner of the bottom line.
class CDrawMText : public CDrawGroup {
public:
    explicit CDrawMText(COrvikDoc* owningCard);
    // Copies the template and the members; the copy owns its own.
    CDrawMText(const CDrawMText& other);
    ~CDrawMText() override;

    // With texts as text the "MTEXT" element; as outlines a group of the
    // lines' outlines.
    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    void ReadElement(CXMLReader& reader) override;
    bool HasPropertyPanel() const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    void MarkUsedResources(TextForm texts) const override;
    // Opens the text panel on the template, publishes the template's font
    // as the card's current font for multi-line texts and lays the lines out
    // again.
    void StartEditing(EditStart start) override;
    void StopEditing() override;
    std::unique_ptr<CDrawingObject> Clone() const override;
    // The union of the lines; the template then takes its anchor from the
    // box and its style and the line spacing from the lines.
    void RecomputeBox() override;

    // Rebuilds the lines from the template's text ("\r\n" becomes "\n").
    void Relayout();
    // After the template changed (the text panel edits it): the paragraph
    // takes the template's name and lays its lines out again.
    void FollowTemplate();

    // The whole text (lines separated by "\n") with the style of every line;
    // its cornerA is the layout anchor. The text panel edits it; taking the
    // card's current defaults, it makes the paragraph follow.
    CDrawText& LineTemplate() { return *lineTemplate; }

    double lineSpacing = 0.0; // from the top of a line to the bottom of the one above
    int align = kAlignLeft;
    int valign = 0; // kept in the file; the layout does not use it

private:
    std::unique_ptr<CDrawText> lineTemplate;
};
