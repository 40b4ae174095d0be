/*
 * Shows an image from the card's shared picture list stretched over the box cornerA to cornerB,
 * holding only an index (imageId) into document->options.metaFiles. Image() turns that index back
 * into a CImage, and every reader of the picture (drawing, resolution, resource marking) goes
 * through it. The three SetImageFrom* methods each build a CImage and hand it to TakeImage, which
 * adds it to the list and stores the index it gets back. Resolution divides pixels by the box size
 * in design units (127 to the inch), and SizeToImage does the reverse at 300 DPI, clamped to the
 * page.
 */
#include "objects/kinds/draw_meta_file.h"

#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/card_document.h"
#include "model/document/image.h"
#include "model/document/kind_codes.h"
#include "model/document/list_of_meta_files.h"
#include "model/document/object_kind_table.h"
#include "model/document/shared_pictures.h"
#include "model/pictures/create_image.h"
#include "model/pictures/image_metafile.h"
#include "model/pictures/image_png.h"
#include "render/context/context.h"

#include <cstdlib>

namespace {

// The status bar pane that UpdateStatusBar fills with the resolution, after the base class has
// written its own texts.
constexpr int kStatusResolutionPane = 2;
// Used two ways: CheckPrintQuality warns below it on either axis, and SizeToImage sizes the box as
// if printed at it.
constexpr int kPrintResolution = 300;
// Design units to the inch: 25.4 mm at 5 units a millimetre.
constexpr long long kUnitsPerInch = 127;

} // namespace

CDrawMetaFile::CDrawMetaFile(COrvikDoc* owningCard) : CDrawRectOutline(owningCard) {
    cornerA = DesignPoint{30, 30};
    cornerB = DesignPoint{130, 130};
    awaitingFirstPoint = true;
}

const CImage* CDrawMetaFile::Image() const {
    // Zero and negative ids name no image; a new picture starts at -1.
    if (document == nullptr || imageId <= 0) {
        return nullptr;
    }
    const ListOfMetaFiles& entry = document->options.metaFiles.Get(imageId);
    // The entry counts only if it carries the same index; otherwise the picture has no image and
    // Draw falls back to the placeholder.
    return entry.index == imageId ? entry.image.get() : nullptr;
}

void CDrawMetaFile::WriteElement(CXMLWriter& writer, TextForm) const {
    writer.OpenElement(ObjectKindOf(kKindPicture).element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("a", cornerA);
    writer.WriteAttribute("b", cornerB);
    writer.WriteAttribute("id", static_cast<int>(imageId));
    writer.CloseElement();
}

void CDrawMetaFile::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("a", cornerA);
    reader.ReadAttribute("b", cornerB);
    int id = imageId;
    // The number in the file is an index of the saved list; FindLoadId maps it to an index of this
    // card's list. Without a document the id is left as it was.
    reader.ReadAttribute("id", id);
    if (document != nullptr) {
        imageId = static_cast<std::int16_t>(document->options.metaFiles.FindLoadId(id));
    }
}

std::optional<QSize> CDrawMetaFile::Resolution() const {
    const CImage* image = Image();
    const double width = cornerB.x - cornerA.x;
    const double height = cornerB.y - cornerA.y;
    // A zero width or height would divide by zero below.
    if (image == nullptr || width == 0 || height == 0) {
        return std::nullopt;
    }
    const QSize pixels = image->PixelSize();
    // Pixels per inch over the box: a 1000 x 800 pixel image on a box 100 by 80 units gives 1000 *
    // 127 / 100 = 1270 DPI both ways.
    return QSize(static_cast<int>(static_cast<double>(pixels.width() * kUnitsPerInch) / width),
                 static_cast<int>(static_cast<double>(pixels.height() * kUnitsPerInch) / height));
}

int CDrawMetaFile::CheckPrintQuality(QString& warnings) const {
    const std::optional<QSize> dpi = Resolution();
    // No resolution (no image or an empty box) passes; otherwise both axes must reach 300. The
    // return is the number of warnings appended.
    if (!dpi || (dpi->width() >= kPrintResolution && dpi->height() >= kPrintResolution)) {
        return 0;
    }
    warnings += name + QStringLiteral("图像文件的分辨率小于300DPI，会影响印刷效果\n");
    return 1;
}

QString CDrawMetaFile::KindName() const {
    return ObjectKindName(kKindPicture);
}

ObjectKind CDrawMetaFile::KindCode() const {
    return kKindPicture;
}

void CDrawMetaFile::MarkUsedResources(TextForm) const {
    if (document != nullptr && imageId > 0) {
        document->options.metaFiles.MarkUsed(imageId);
    }
}

void CDrawMetaFile::UpdateStatusBar() const {
    CDrawRectOutline::UpdateStatusBar();
    const std::optional<QSize> dpi = Resolution();
    // Pane 2 is written only when a resolution exists; otherwise this method leaves it alone.
    if (document != nullptr && dpi) {
        document->SetStatusText(
            kStatusResolutionPane,
            QStringLiteral("%1 DPI, %2 DPI").arg(dpi->width()).arg(dpi->height()));
    }
}

void CDrawMetaFile::Invalidate(RepaintErase erase) {
    // The picture fills its box, so repainting the box covers it.
    InvalidateBox(erase);
}

void CDrawMetaFile::Draw(CContext& context, ObjectDrawMode) {
    // Corners keep their order, so a box drawn backwards mirrors a bitmap.
    const QPoint a = context.ToDevice(cornerA);
    const QPoint b = context.ToDevice(cornerB);
    DeviceContext& device = context.GetDC();
    if (const CImage* image = Image()) {
        // The mapped corners are passed in their own order, together with the transform's
        // orientation.
        image->DrawInto(device, a.x(), a.y(), b.x(), b.y(), context.GetTransform().orientation);
    } else {
        DrawInvalidImage(device, a.x(), a.y(), b.x(), b.y());
    }
}

bool CDrawMetaFile::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    // Returns whatever CancelPlacement reports, so the click counts as used only when it cancelled
    // something.
    return CancelPlacement();
}

std::unique_ptr<CDrawingObject> CDrawMetaFile::Clone() const {
    // The default copy keeps imageId, so the clone and the original share one list entry.
    return std::make_unique<CDrawMetaFile>(*this);
}

CommandId CDrawMetaFile::ToolCommandId() const {
    // The rectangle tool's command: pictures come in through their own
    // commands, not a tool.
    return ObjectKindOf(kKindPicture).toolCommand;
}

void CDrawMetaFile::TakeImage(std::unique_ptr<CImage> image) {
    if (document == nullptr) {
        return;
    }
    // Without a document the image is dropped and imageId keeps its old value.
    auto entry = std::make_unique<ListOfMetaFiles>(SharedPicture(std::move(image)));
    // The index returned by Add is narrowed to 16 bits.
    imageId = static_cast<std::int16_t>(document->options.metaFiles.Add(std::move(entry), -1));
}

bool CDrawMetaFile::SetImageFromFile(const QString& path) {
    std::unique_ptr<CImage> image = CreateImageFromFile(path);
    // The file is read before the document is checked, so with no document the image is thrown
    // away and false returned.
    if (!image || document == nullptr) {
        return false;
    }
    TakeImage(std::move(image));
    return true;
}

void CDrawMetaFile::SetImageFromMetafile(const EnhancedMetafile& metafile) {
    auto image = std::make_unique<CImageMetafile>();
    image->SetData(metafile.Bytes());
    // The box keeps its height and takes the frame's aspect.
    const std::optional<QRect> frame = metafile.Frame();
    // Example: box height 100 and a 400 x 200 frame give cornerB.x = cornerA.x + 100 * 400 / 200,
    // a width of 200. The absolute values keep a reversed frame from flipping the box, and a zero
    // side leaves the width unchanged.
    if (frame && frame->width() != 0 && frame->height() != 0) {
        const double height = std::abs(cornerB.y - cornerA.y);
        cornerB.x = cornerA.x + height * std::abs(frame->width()) / std::abs(frame->height());
    }
    TakeImage(std::move(image));
}

bool CDrawMetaFile::SetImageFromBitmap(const DibSection& bitmap) {
    auto image = std::make_unique<CImagePNG>();
    // On failure imageId is left unchanged.
    if (!image->FromBitmap(bitmap)) {
        return false;
    }
    TakeImage(std::move(image));
    return true;
}

void CDrawMetaFile::SizeToImage() {
    const CImage* image = Image();
    if (image == nullptr || document == nullptr) {
        return;
    }
    const QSize pixels = image->PixelSize();
    // Integer arithmetic: 1500 pixels become 1500 * 127 / 300 = 635 units, with the remainder
    // dropped.
    long long width = pixels.width() * kUnitsPerInch / kPrintResolution;
    long long height = pixels.height() * kUnitsPerInch / kPrintResolution;
    const long long pageWidth = document->details.pageWidth;
    const long long pageHeight = document->details.pageHeight;
    // Width first: on a 500-unit page, 635 x 381 becomes 500 x 500 * 381 / 635 = 500 x 300. Height
    // is then clamped the same way, and the != 0 tests guard the divisions.
    if (pageWidth < width && width != 0) {
        height = pageWidth * height / width;
        width = pageWidth;
    }
    if (pageHeight < height && height != 0) {
        width = width * pageHeight / height;
        height = pageHeight;
    }
    // Only cornerB moves; cornerA stays where the box was.
    cornerB = DesignPoint{cornerA.x + static_cast<double>(width),
                          cornerA.y + static_cast<double>(height)};
}
