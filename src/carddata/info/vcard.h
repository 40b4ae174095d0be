// The contact card (vCard 3.0) that a QR code in vCard mode carries, built
// from a card's fields under the keys of personal information.
#pragma once

#include <QString>

class COrvikDoc;

// One property per field that is not empty, lines ended by CR LF, text
// escaped as vCard 3.0 asks: name ("N" and "FN"; the English name when the
// card has no Chinese one, else as "NICKNAME"), title, company with
// department, mobile, telephone, fax, e-mail, both address lines with the
// postcode, web site. Each item is the Chinese field, else the English one,
// without the label a list or the personal information put before its value
// (ValueWithoutLabel).
// "N" and "FN" are always written, as the format requires; without a name
// "FN" is the company.
QString BuildVCard(const COrvikDoc& card);

// Backslash, comma and semicolon escaped with a backslash, line ends as
// "\n".
QString EscapeVCardText(const QString& text);
