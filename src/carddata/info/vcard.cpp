/*
 * Builds the vCard 3.0 text carried by a QR code from the card's own fields. Each item is looked
 * up under its slot's key in the shared label tables, Chinese before English, and loses any
 * leading label. VCardLines gathers the properties and drops those with an empty value.
 * EscapeVCardText protects the text of each value.
 */
#include "carddata/info/vcard.h"

#include "carddata/info/info_labels.h"
#include "objects/kinds/draw_text.h"
#include "objects/kinds/qr_content.h"

#include <QStringList>

namespace {

// Slots of the fixed labels (info_labels.cpp).
enum Slot {
    // These numbers follow the order of the fixed labels in the InfoLabelTables constructor; if
    // one order changes without the other, the wrong field is read.
    kName = 1,
    kTitle = 2,
    kCompany = 3,
    kDepartment = 4,
    kTelephone = 5,
    kMobile = 6,
    kAddress1 = 7,
    kAddress2 = 8,
    kPostcode = 9,
    kFax = 10,
    kEmail = 11,
    kWeb = 12,
};

// vCard 3.0 ends each content line with CR LF.
const QString kLineEnd = QStringLiteral("\r\n");

// A phone dials and a mail program writes to the value alone, so the label
// an information file put before it stays out.
QString FieldText(const COrvikDoc& card, InfoLanguage language, int slot) {
    const InfoLabelTables& labels = InfoLabels();
    const CDrawText* field = FindCardField(card, labels.Key(language, slot));
    // A card with no field under the key gives an empty item, which Add then leaves out.
    return field != nullptr ? ValueWithoutLabel(labels, slot, field->text) : QString();
}

// The Chinese field, else the English one.
QString Item(const COrvikDoc& card, int slot) {
    const QString chinese = FieldText(card, InfoLanguage::Chinese, slot);
    return !chinese.isEmpty() ? chinese : FieldText(card, InfoLanguage::English, slot);
}

// "N" of a name: a name of several words is given names and a family name
// last, as English names are written; one word (a Chinese name) is the
// family name whole.
QString StructuredName(const QString& name) {
    // For example, "John Ronald Smith" gives "Smith;John Ronald;;;" (family, given, additional,
    // prefix, suffix), "Li" gives "Li;;;;" and an empty name gives ";;;;".
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) {
        return EscapeVCardText(name) + QStringLiteral(";;;;");
    }
    return EscapeVCardText(words.last()) + QLatin1Char(';') +
           EscapeVCardText(words.mid(0, words.size() - 1).join(QLatin1Char(' '))) +
           QStringLiteral(";;;");
}

class VCardLines {
public:
    // A property the format requires, even when empty.
    void AddAlways(const QString& property, const QString& value) {
        lines += property + QLatin1Char(':') + value + kLineEnd;
    }
    void Add(const QString& property, const QString& value) {
        // An empty value writes no line at all.
        if (!value.isEmpty()) {
            AddAlways(property, value);
        }
    }
    void AddText(const QString& property, const QString& text) {
        Add(property, EscapeVCardText(text));
    }
    QString Text() const { return lines; }

private:
    QString lines;
};

} // namespace

QString EscapeVCardText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character == QLatin1Char('\\') || character == QLatin1Char(',') ||
            character == QLatin1Char(';')) {
            escaped += QLatin1Char('\\');
            escaped += character;
        } else if (character == QLatin1Char('\r') || character == QLatin1Char('\n')) {
            escaped += QStringLiteral("\\n");
            // A CR LF pair becomes a single \n, as does a lone CR or LF, so "a;b" followed by CR
            // LF and "c" becomes "a\;b\nc".
            if (character == QLatin1Char('\r') && at + 1 < text.size() &&
                text.at(at + 1) == QLatin1Char('\n')) {
                ++at;
            }
        } else {
            escaped += character;
        }
    }
    return escaped;
}

QString BuildVCard(const COrvikDoc& card) {
    const QString chineseName = FieldText(card, InfoLanguage::Chinese, kName);
    const QString englishName = FieldText(card, InfoLanguage::English, kName);
    const QString company = Item(card, kCompany);
    const QString name = !chineseName.isEmpty() ? chineseName : englishName;
    // The Chinese name wins when present, and FN falls back to the company so that a card with a
    // company but no name still has a non-empty FN.
    const QString formattedName = !name.isEmpty() ? name : company;

    VCardLines vcard;
    // BEGIN, VERSION and END go through Add with constant, non-empty values, so they are always
    // written.
    vcard.Add(QStringLiteral("BEGIN"), QStringLiteral("VCARD"));
    vcard.Add(QStringLiteral("VERSION"), QStringLiteral("3.0"));
    vcard.AddAlways(QStringLiteral("N"), StructuredName(name));
    vcard.AddAlways(QStringLiteral("FN"), EscapeVCardText(formattedName));
    // With a Chinese name, the English name goes to NICKNAME; without one, it is already in N and
    // FN.
    if (!chineseName.isEmpty()) {
        vcard.AddText(QStringLiteral("NICKNAME"), englishName);
    }
    vcard.AddText(QStringLiteral("TITLE"), Item(card, kTitle));
    const QString department = Item(card, kDepartment);
    if (!company.isEmpty() || !department.isEmpty()) {
        // Company and department are two ORG components, so with only a department the value
        // starts with an empty company, as in ";Sales".
        vcard.Add(QStringLiteral("ORG"),
                  department.isEmpty()
                      ? EscapeVCardText(company)
                      : EscapeVCardText(company) + QLatin1Char(';') + EscapeVCardText(department));
    }
    vcard.AddText(QStringLiteral("TEL;TYPE=CELL"), Item(card, kMobile));
    vcard.AddText(QStringLiteral("TEL;TYPE=WORK,VOICE"), Item(card, kTelephone));
    vcard.AddText(QStringLiteral("TEL;TYPE=WORK,FAX"), Item(card, kFax));
    vcard.AddText(QStringLiteral("EMAIL;TYPE=INTERNET"), Item(card, kEmail));
    const QString address1 = Item(card, kAddress1);
    const QString address2 = Item(card, kAddress2);
    const QString postcode = Item(card, kPostcode);
    if (!address1.isEmpty() || !address2.isEmpty() || !postcode.isEmpty()) {
        // The street part takes both lines as two values.
        QStringList street;
        for (const QString& line : {address1, address2}) {
            if (!line.isEmpty()) {
                street << EscapeVCardText(line);
            }
        }
        // ADR has seven components: post box, extended address, street, locality, region, postal
        // code and country; only the street and the postal code are filled. For example, "1 Main
        // St", "Floor 2" and "100000" give ";;1 Main St,Floor 2;;;100000;".
        vcard.Add(QStringLiteral("ADR;TYPE=WORK"),
                  QStringLiteral(";;") + street.join(QLatin1Char(',')) + QStringLiteral(";;;") +
                      EscapeVCardText(postcode) + QLatin1Char(';'));
    }
    // The web address is written as it stands, without EscapeVCardText.
    vcard.Add(QStringLiteral("URL"), Item(card, kWeb));
    vcard.Add(QStringLiteral("END"), QStringLiteral("VCARD"));
    return vcard.Text();
}
