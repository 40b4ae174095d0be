/*
 * Holds the Chinese and English label tables that name the personal-information fields, and strips
 * those labels from field text. Each table has 17 slots: the constructor sets 14 fixed labels, and
 * the three custom slots stay empty until SetCustomLabel fills them. A slot's key is its Chinese
 * label, or its English label after kEnglishKeyPrefix. So a label found in both tables, such as
 * QQ, still gives two keys. InfoLabels hands out the one shared instance.
 */
#include "carddata/info/info_labels.h"

#include <cstddef>

namespace {

std::size_t Index(int slot) {
    return static_cast<std::size_t>(slot - 1);
}

bool IsLabelSeparator(QChar c) {
    // U+FF1A is the full-width colon, and isSpace accepts any Unicode white space.
    return c == QLatin1Char(':') || c == QChar(0xFF1A) || c.isSpace();
}

// The length of label and its separator at the start of text; 0 when text
// does not begin so.
qsizetype LabelLength(const QString& text, const QString& label, Qt::CaseSensitivity cs) {
    // An empty label matches nothing, so an empty custom slot strips nothing. Text that is the
    // label alone keeps it, and so does a label running on into a longer word, as Tel does in
    // "Telephone 1".
    if (label.isEmpty() || !text.startsWith(label, cs) || text.size() == label.size() ||
        !IsLabelSeparator(text[label.size()])) {
        return 0;
    }
    // Only the one separator is counted; the spaces after it go with the caller's second trim. So
    // "Tel:  555" gives 4 here and then "555".
    return label.size() + 1;
}

} // namespace

// A std::array given 14 values leaves the other three elements as empty strings.
InfoLabelTables::InfoLabelTables()
    : chinese{QStringLiteral("姓名"), QStringLiteral("职位"), QStringLiteral("公司"),
              QStringLiteral("部门"), QStringLiteral("电话"), QStringLiteral("手机"),
              QStringLiteral("地址1"), QStringLiteral("地址2"), QStringLiteral("邮编"),
              QStringLiteral("传真"), QStringLiteral("邮箱"), QStringLiteral("网址"),
              QStringLiteral("QQ"), QStringLiteral("MSN")},
      english{QStringLiteral("Name"), QStringLiteral("Title"), QStringLiteral("Company"),
              QStringLiteral("Department"), QStringLiteral("Tel"), QStringLiteral("Mobile"),
              QStringLiteral("Addr1"), QStringLiteral("Addr2"), QStringLiteral("Postcode"),
              QStringLiteral("Fax"), QStringLiteral("Email"), QStringLiteral("Web"),
              QStringLiteral("QQ"), QStringLiteral("MSN")} {}

const QString& InfoLabelTables::Label(InfoLanguage language, int slot) const {
    // There is no range check, so slot must be 1 to 17.
    return Table(language)[Index(slot)];
}

QString InfoLabelTables::Key(InfoLanguage language, int slot) const {
    const QString& label = Label(language, slot);
    return language == InfoLanguage::English ? kEnglishKeyPrefix + label : label;
}

void InfoLabelTables::SetCustomLabel(InfoLanguage language, int slot, const QString& label) {
    // Calls for a fixed slot or for one outside 1 to 17 are ignored. QString::left counts UTF-16
    // units.
    if (slot >= kFirstCustomSlot && slot <= kInfoSlotCount) {
        Table(language)[Index(slot)] = label.left(kInfoLabelLimit);
    }
}

bool InfoLabelTables::IsFixedKey(InfoLanguage language, const QString& key) const {
    // Only the 14 fixed slots are compared, so a custom label's key never counts as fixed.
    for (int slot = 1; slot <= kFixedInfoSlots; ++slot) {
        if (Key(language, slot) == key) {
            return true;
        }
    }
    return false;
}

std::array<QString, kInfoSlotCount>& InfoLabelTables::Table(InfoLanguage language) {
    return language == InfoLanguage::Chinese ? chinese : english;
}

const std::array<QString, kInfoSlotCount>& InfoLabelTables::Table(InfoLanguage language) const {
    return language == InfoLanguage::Chinese ? chinese : english;
}

QString ValueWithoutLabel(const InfoLabelTables& labels, int slot, const QString& text) {
    const QString trimmed = text.trimmed();
    // The Chinese label is tried first and case-sensitively; the English one is tried only when
    // the Chinese one did not match.
    qsizetype length =
        LabelLength(trimmed, labels.Label(InfoLanguage::Chinese, slot), Qt::CaseSensitive);
    if (length == 0) {
        length = LabelLength(trimmed, labels.Label(InfoLanguage::English, slot),
                             Qt::CaseInsensitive);
    }
    return trimmed.mid(length).trimmed();
}

InfoLabelTables& InfoLabels() {
    // The tables are built on the first call and kept for the rest of the run, so custom labels
    // set through them are seen by every caller.
    static InfoLabelTables tables;
    return tables;
}
