// A picture held as enhanced-metafile bytes, played by our own record player.
#pragma once

#include "base/graphics/enhanced_metafile.h"
#include "model/document/image.h"

#include <optional>

class CImageMetafile : public CImage {
public:
    void SetData(QByteArray bytes) override;
    // Fills the normalised rectangle, turned and mirrored by the
    // orientation; a metafile that cannot be played draws the placeholder.
    void DrawInto(DeviceContext& device, int left, int top, int right, int bottom,
                  int orientation) const override;
    QString TypeName() const override;
    // Always (100, 100).
    QSize PixelSize() const override;
    const ::DibSection* DibSection() const override;
    const QByteArray& Bytes() const override { return metafile_.Bytes(); }
    // The frame of the metafile in hundredths of a millimetre, if it has one.
    std::optional<QRect> Frame() const { return metafile_.Frame(); }

private:
    EnhancedMetafile metafile_{QByteArray()};
};
