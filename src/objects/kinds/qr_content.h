// What a QR code carries: a contact card built from the card's fields,
// fixed text (a web address, say), or the text of one field.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class COrvikDoc;
class CDrawText;

enum class QrMode { VCard, Text, Field };

// "vcard", "text" or "field", as the design file writes the mode.
QString QrModeName(QrMode mode);
// None for any other name.
std::optional<QrMode> QrModeFromName(const QString& name);

// The card's field called name: its first text object of that name lying on
// the card itself (not in a group), as personal information fills them;
// null when there is none or the name is empty.
const CDrawText* FindCardField(const COrvikDoc& card, const QString& name);
// The names of the card's fields in list order, each once; the template
// artwork name is none.
QStringList CardFieldNames(const COrvikDoc& card);

// The contact card of a card's fields. The field keys belong to personal
// information, above the objects, so the start-up installs the maker
// (ProcessHooks::vCardMaker); without one a code in vCard mode carries
// nothing.
QString MakeVCard(const COrvikDoc& card);
