// An enhanced metafile kept as the exact bytes it was read or pasted as.
#pragma once

#include <QByteArray>
#include <QRect>

#include <optional>
#include <utility>

class EnhancedMetafile {
public:
    explicit EnhancedMetafile(QByteArray bytes) : bytes_(std::move(bytes)) {}

    const QByteArray& Bytes() const { return bytes_; }
    // The frame of the header record in hundredths of a millimetre; none when
    // the bytes do not begin with a metafile header.
    std::optional<QRect> Frame() const;

private:
    QByteArray bytes_;
};
