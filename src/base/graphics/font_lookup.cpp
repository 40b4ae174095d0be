/*
 * Asks fontconfig which font serves a face name, and whether it came from that name or a
 * configured substitute rather than a generic fallback. The request is substituted and then
 * matched. Its strongly bound families are compared with every family of the match. unique_ptr
 * deleters release both patterns on every return.
 */
#include "base/graphics/font_lookup.h"

#include <QByteArray>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// An empty result stands for both a missing index and a failed lookup, and it ends the family loop
// in ResolveFontFace.
QString StringOf(FcPattern* pattern, const char* object, int index) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || value == nullptr) {
        return QString();
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// The families bound as strongly as the requested face: the face itself and
// the faces the configuration maps it to. Generic fallbacks are bound weakly.
QStringList NamedFamilies(FcPattern* substituted) {
    QStringList named;
    FcValue value;
    FcValueBinding binding = FcValueBindingWeak;
    for (int i = 0;
         FcPatternGetWithBinding(substituted, FC_FAMILY, i, &value, &binding) == FcResultMatch;
         ++i) {
        // Only the leading run of strong string bindings counts; any family after the first weak
        // one is left out.
        if (binding != FcValueBindingStrong || value.type != FcTypeString) {
            break;
        }
        named.append(QString::fromUtf8(reinterpret_cast<const char*>(value.u.s)));
    }
    return named;
}

} // namespace

FontResolution ResolveFontFace(const QString& face) {
    FontResolution resolution;
    const QByteArray name = face.toUtf8();
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        return resolution;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(name.constData()));
    // Substitution must come before matching, and before NamedFamilies reads the bindings it adds.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) {
        return resolution;
    }
    resolution.family = StringOf(match.get(), FC_FAMILY, 0);
    resolution.file = StringOf(match.get(), FC_FILE, 0);
    const QStringList named = NamedFamilies(pattern.get());
    // If any family name of the match equals a named family, ignoring case, the face counts as
    // found; otherwise isFallback stays true.
    for (int i = 0;; ++i) {
        const QString family = StringOf(match.get(), FC_FAMILY, i);
        if (family.isEmpty()) {
            break;
        }
        if (named.contains(family, Qt::CaseInsensitive)) {
            resolution.isFallback = false;
            break;
        }
    }
    return resolution;
}

QString FindFontFile(const QString& face) {
    const FontResolution resolution = ResolveFontFace(face);
    // A fallback gives an empty path even when fontconfig matched a file.
    return resolution.isFallback ? QString() : resolution.file;
}
