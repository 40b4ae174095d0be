// The CMYK profile that the output intent embeds, compressed as far as it
// goes without loss: its colour tables are rows of four-byte entries, which
// a PNG predictor over rows of a fitting width turns into runs that Flate
// packs far tighter than the table itself.
#pragma once

#include <QByteArray>

namespace PoDoFo {
class PdfObject;
} // namespace PoDoFo

struct EncodedProfile {
    QByteArray encoded; // Flate data
    // Four-byte pixels in a row of the PNG predictor; 0 for plain Flate.
    int columns = 0;
};

// The smallest of plain Flate and Flate over PNG-filtered rows of each width
// up to 64 pixels that cuts the profile into whole rows.
EncodedProfile EncodeProfile(const QByteArray& profile);
// The encoded profile as the object's stream, with its filter and predictor.
void SetProfileStream(PoDoFo::PdfObject& object, const EncodedProfile& profile);
