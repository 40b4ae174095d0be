// A picture of the design's image list: its encoded bytes, kept exactly as
// read, and the means to draw and measure it. Decoding happens on first use
// and is cached, which is why the drawing and measuring operations are const:
// the list shares one image between every object and undo copy that shows it.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CXMLWriter;
class DeviceContext;
class DibSection;

class CImage {
public:
    CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
    virtual ~CImage();

    // Hands the encoded bytes to the writer as one binary element.
    virtual void WriteData(CXMLWriter& writer) const;
    // Takes the encoded bytes; nothing is decoded yet.
    virtual void SetData(QByteArray bytes) = 0;
    // Stretches the picture over (left, top)-(right, bottom); reversed
    // corners mirror bitmaps. Undecodable pictures draw the placeholder.
    virtual void DrawInto(DeviceContext& device, int left, int top, int right, int bottom,
                          int orientation) const = 0;
    // "PNG", "JPEG" or "METAFILE".
    virtual QString TypeName() const = 0;
    // Size in pixels; (100, 100) when there is nothing to measure.
    virtual QSize PixelSize() const = 0;
    // The decoded 24-bit image, with an alpha plane when the picture has
    // transparency; null when the picture has none.
    virtual const ::DibSection* DibSection() const = 0;
    // The picture drawn over a white image of the given size.
    virtual std::unique_ptr<::DibSection> RenderToBitmap(int width, int height) const;
    // How many pixels the decoded image holds, read from the encoded header
    // without decoding; 0 for a picture not decoded into pixels (a
    // metafile) and for one whose header cannot be read or is beyond the
    // decoding limit.
    virtual std::int64_t DecodedPixelCount() const;
    // The decoded CMYK samples of a CMYK JPEG, 4 bytes a pixel, rows
    // bottom-up; null for every other picture.
    virtual const std::vector<std::uint8_t>* CmykPixels() const;

    // The encoded bytes as read or built.
    virtual const QByteArray& Bytes() const = 0;
};

// The placeholder drawn for a picture that cannot be shown: a black frame
// filled white with "Invalid image" clipped inside it.
void DrawInvalidImage(DeviceContext& device, int left, int top, int right, int bottom);
