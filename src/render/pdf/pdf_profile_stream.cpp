/*
 * Chooses, for an embedded colour profile, between plain Flate and Flate over PNG-predicted rows,
 * and writes the choice into a PDF object's stream. EncodeProfile returns the row width that
 * SetProfileStream needs for matching DecodeParms, so the two are used as a pair; a width of 0
 * means no predictor parameters are written.
 */
#include "render/pdf/pdf_profile_stream.h"

#include "model/pictures/png_codec.h"
#include "render/pdf/background_flate.h"

#include <podofo/podofo.h>

namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kWidestPredictorRow = 64;
// PNG predictors that choose a filter for each row.
constexpr PoDoFo::pdf_int64 kPngPredictor = 15;

} // namespace

EncodedProfile EncodeProfile(const QByteArray& profile) {
    EncodedProfile best{FlateEncode(profile), 0};
    for (int columns = 2; columns <= kWidestPredictorRow; ++columns) {
        // Only widths that cut the profile into whole rows qualify: a 1000-byte profile skips 3
        // columns (12 bytes) but tries 2 (8 bytes), 5 (20) and 10 (40).
        if (profile.size() % (columns * kBytesPerPixel) != 0) {
            continue;
        }
        QByteArray rows = PngFilteredRows(profile, columns, kBytesPerPixel);
        // Only a strictly smaller result replaces the best, so on a tie plain Flate or the
        // narrower width stays.
        if (!rows.isEmpty() && rows.size() < best.encoded.size()) {
            best = {std::move(rows), columns};
        }
    }
    return best;
}

void SetProfileStream(PoDoFo::PdfObject& object, const EncodedProfile& profile) {
    SetFlateStream(object, profile.encoded);
    if (profile.columns == 0) {
        return;
    }
    PoDoFo::PdfDictionary parameters;
    parameters.AddKey("Predictor", kPngPredictor);
    // Colors 4 at 8 bits makes each predictor pixel four bytes, as kBytesPerPixel was when the
    // rows were filtered.
    parameters.AddKey("Colors", static_cast<PoDoFo::pdf_int64>(kBytesPerPixel));
    parameters.AddKey("BitsPerComponent", static_cast<PoDoFo::pdf_int64>(8));
    parameters.AddKey("Columns", static_cast<PoDoFo::pdf_int64>(profile.columns));
    object.GetDictionary().AddKey("DecodeParms", parameters);
}
