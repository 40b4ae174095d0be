#pragma once

#include "objects/kinds/draw_rect_outline.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class CImage;
class DibSection;
class EnhancedMetafile;

// A picture (kind 47): the box cornerA to cornerB over which an image of the
// card's image list is stretched. Several pictures, and every undo copy of
// them, share one image by its index.
class CDrawMetaFile : public CDrawRectOutline {
public:
    // A new picture tool: no image, the box (30, 30)-(130, 130), waiting for
    // its first point.
    explicit CDrawMetaFile(COrvikDoc* owningCard);
    CDrawMetaFile(const CDrawMetaFile&) = default;

    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    void ReadElement(CXMLReader& reader) override;
    // Reports a picture that would print at less than 300 DPI either way.
    int CheckPrintQuality(QString& warnings) const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    void MarkUsedResources(TextForm texts) const override;
    // The base texts, then the resolution "%d DPI, %d DPI" in pane 2.
    void UpdateStatusBar() const override;
    void Invalidate(RepaintErase erase) override;
    // The image stretched over the mapped box; the placeholder when the index
    // names no image.
    void Draw(CContext& context, ObjectDrawMode mode) override;
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    std::unique_ptr<CDrawingObject> Clone() const override;
    CommandId ToolCommandId() const override;

    // Reads the file into a new image of the card's list; false, with
    // nothing added, when the file gives no picture.
    bool SetImageFromFile(const QString& path);
    // A copy of the pasted metafile becomes a new image.
    void SetImageFromMetafile(const EnhancedMetafile& metafile);
    // The pasted bitmap becomes a new quantised PNG image.
    bool SetImageFromBitmap(const DibSection& bitmap);
    // The box at 300 DPI from cornerA, shrunk to fit the page keeping the
    // aspect.
    void SizeToImage();

    // The image this picture shows; null when the index names none.
    const CImage* Image() const;
    // (dpiX, dpiY) of the image over the box; none for an empty box or no
    // image.
    std::optional<QSize> Resolution() const;

    std::int16_t imageId = -1;

private:
    void TakeImage(std::unique_ptr<CImage> image);
};
