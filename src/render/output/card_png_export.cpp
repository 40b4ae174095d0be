/*
 * Renders a card into a white picture and writes it as PNG. RenderExportPicture sizes the picture
 * from ExportBox, draws through a CContext whose origin is the box corner and whose zoom is the
 * scaling, and can turn the result a quarter. WriteCardPng encodes into a device, while ExportPng
 * and SaveExportPicture write a container file and report a reason. ReplaceExtension and
 * ExportFileName derive output names.
 */
#include "render/output/card_png_export.h"

#include "base/graphics/device_context.h"
#include "base/services/user_messages.h"
#include "base/streams/container_file_write.h"
#include "base/streams/stream_file.h"
#include "model/document/card_document.h"
#include "model/document/design_transform.h"
#include "model/pictures/png_codec.h"
#include "render/context/context.h"
#include "render/context/design_frame.h"

#include <QBuffer>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// The white margin past the right and bottom edges, in design units.
constexpr double kExportMargin = 10.0;
// Largest picture side; keeps a wild page size from asking for unbounded
// memory.
constexpr double kLargestSide = 32767.0;

} // namespace

// With a selection, only the selected objects are drawn and the design frame is left out;
// otherwise every object is drawn, then the frame on top of them.
void DrawExportedObjects(const COrvikDoc& card, CContext& context) {
    if (card.SelectionCount() > 0) {
        for (CDrawingObject* object : card.Selection()) {
            object->Draw(context, ObjectDrawMode::kNormal);
        }
        return;
    }
    for (const auto& object : card.Objects()) {
        object->Draw(context, ObjectDrawMode::kNormal);
    }
    DrawDesignFrame(card, context);
}

// The box starts as the page, but the first selected corner replaces it. With objects at
// (100,50)-(300,200) and (250,400)-(600,420), the box becomes (100,50)-(610,430) after the margin
// is added.
DesignRect ExportBox(const COrvikDoc& card) {
    DesignRect box(0.0, 0.0, card.details.pageWidth, card.details.pageHeight);
    bool first = true;
    for (const CDrawingObject* object : card.Selection()) {
        for (const DesignPoint corner : {object->CornerA(), object->CornerB()}) {
            if (first) {
                box = DesignRect(corner, corner);
                first = false;
            }
            box.x1 = std::min(box.x1, corner.x);
            box.y1 = std::min(box.y1, corner.y);
            box.x2 = std::max(box.x2, corner.x);
            box.y2 = std::max(box.y2, corner.y);
        }
    }
    box.x2 += kExportMargin;
    box.y2 += kExportMargin;
    return box;
}

DibSection RenderExportPicture(const COrvikDoc& card, const PngExportOptions& options) {
    const DesignRect box = ExportBox(card);
    const double scale = options.scalingPercent / 100.0;
    // A 1000 by 700 box at 150 per cent gives 1500 by 1050 pixels; any fraction of a pixel is cut
    // off.
    const double width = std::trunc((box.x2 - box.x1) * scale);
    const double height = std::trunc((box.y2 - box.y1) * scale);
    // Written as a negation so that NaN sizes fail too; anything under one pixel or over
    // kLargestSide yields a null picture, which the writers below treat as no picture.
    if (!(width >= 1.0 && height >= 1.0 && width <= kLargestSide && height <= kLargestSide)) {
        return DibSection(0, 0);
    }
    DibSection picture(static_cast<int>(width), static_cast<int>(height));
    if (picture.IsNull()) {
        return picture;
    }
    picture.Image().fill(Qt::white);
    {
        DesignTransform transform;
        transform.SetOrigin(box.x1, box.y1);
        transform.SetZoom(scale);
        DeviceContext device(picture);
        CContext context(device, transform);
        context.monochrome = options.monochrome ? 1 : 0;
        DrawExportedObjects(card, context);
    }
    return options.turn ? TurnQuarterClockwise(picture) : picture;
}

DibSection TurnQuarterClockwise(const DibSection& picture) {
    if (picture.IsNull()) {
        return DibSection(0, 0);
    }
    // In Qt's y-down image coordinates, a 90-degree rotation turns the image clockwise, and
    // transformed places the result back at the origin.
    return DibSection(picture.Image().transformed(QTransform().rotate(90.0)));
}

bool WriteCardPng(const COrvikDoc& card, const PngExportOptions& options, QIODevice& output) {
    const DibSection picture = RenderExportPicture(card, options);
    return !picture.IsNull() && EncodePng(picture, options.palette, output);
}

bool ExportPng(const COrvikDoc& card, const QString& path, const PngExportOptions& options,
               QString* problem) {
    return SaveExportPicture(RenderExportPicture(card, options), path, options.palette, problem);
}

bool SaveExportPicture(const DibSection& picture, const QString& path, bool palette,
                       QString* problem) {
    // Becomes false when the picture is null or encoding fails; the callback returns it, and in
    // that case the scaling message replaces whatever reason the container write gave.
    bool pictured = !picture.IsNull();
    QString reason;
    const bool written = WriteContainerFile(
        path, CStreamFile::kPlain, ContainerSettings::BuiltIn(),
        [&](CStream& stream) {
            // Encoding into memory first means the stream receives either the whole PNG or
            // nothing.
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            pictured = pictured && EncodePng(picture, palette, png);
            if (pictured) {
                stream.Write(png.data().constData(), static_cast<std::size_t>(png.size()));
            }
            return pictured;
        },
        &reason);
    if (!pictured) {
        reason = NoPictureAtScalingProblem();
    }
    if (problem != nullptr) {
        *problem = reason;
    }
    return written;
}

namespace {

// Where the name's extension starts; -1 when its file name has none.
qsizetype ExtensionStart(const QString& name) {
    // A dot counts only after the last slash or backslash: "a.b/c" has no extension, and in
    // "c.txt" the extension starts at 1.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype folderEnd =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return dot > folderEnd ? dot : -1;
}

} // namespace

// The name is cut at its dot and the extension appended, so extension must carry its own dot.
QString ReplaceExtension(const QString& name, const QString& extension) {
    const qsizetype dot = ExtensionStart(name);
    return dot < 0 ? name : name.left(dot) + extension;
}

// An empty path, or one without an extension, exports as "output" plus the extension; "card.old"
// with ".png" gives "card.png".
QString ExportFileName(const QString& designPath, const QString& extension) {
    return ExtensionStart(designPath) < 0 ? QStringLiteral("output") + extension
                                          : ReplaceExtension(designPath, extension);
}
