/*
 * Picks the file name a design is stored under and runs the save command, in order: the target
 * path, template edit mode for templates, the file write, then the message and the vendor's order
 * page, both only after a successful write.
 */
#include "carddata/weblinks/design_saving.h"

#include "base/services/template_edit_mode.h"
#include "base/services/url_opener.h"
#include "base/services/user_messages.h"
#include "carddata/weblinks/vendor_pages.h"
#include "model/design_format/design_file.h"

QString DesignSavePath(const QString& path) {
    // The ".dsn" check ignores case, so "A.DSN" stays as it is; any other name, such as "a.txt",
    // becomes "a.txt.dsn".
    if (IsTemplatePath(path) || path.toLower().endsWith(QLatin1String(".dsn"))) {
        return path;
    }
    return path + QStringLiteral(".dsn");
}

std::optional<QString> SaveDesignAndOfferOrder(COrvikMultiDoc& design, const QString& path,
                                               const COrvikRegistry& registry) {
    const QString target = DesignSavePath(path);
    // Edit mode is switched on before the write so that the file is already written in that mode.
    if (IsTemplatePath(target)) {
        SetTemplateEditMode(true);
    }
    // A failed save returns at once, with no message and no page opened.
    if (!SaveDesignFile(design, target)) {
        return std::nullopt;
    }
    ShowUserMessage(QString::fromUtf16(kSavedForOrderText), MessageIcon::Information);
    OpenUrl(VendorOrderPage(registry));
    return target;
}
