#pragma once

#include <QString>

#include <optional>

class COrvikMultiDoc;
class COrvikRegistry;

// The message after every successful save of a design.
inline constexpr char16_t kSavedForOrderText[] = u"文件保存成功，点击确定上传文件并提交订单";

// The path a design chosen to be stored at path is written to: a template
// name (ending in ".dst" in any case) as it is, any other name with ".dsn"
// appended unless it ends in it.
QString DesignSavePath(const QString& path);

// The save command of a design window: a template name switches template
// edit mode on first, so that the template is written with its thumbnail;
// after a successful save the user is told that the file can now be
// uploaded and the vendor's order page opens. Returns the path written, or
// nothing when the save failed (the failure has been shown).
std::optional<QString> SaveDesignAndOfferOrder(COrvikMultiDoc& design, const QString& path,
                                               const COrvikRegistry& registry);
