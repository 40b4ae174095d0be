#pragma once

#include <QString>

#include <array>

// Slots are numbered 1 to 17: 1 to 14 hold fixed labels, 15 to 17 the
// user's own.
inline constexpr int kInfoSlotCount = 17;
inline constexpr int kFixedInfoSlots = 14;
inline constexpr int kFirstCustomSlot = 15;
inline constexpr int kCustomInfoSlots = kInfoSlotCount - kFixedInfoSlots;
// Labels longer than this are cut.
inline constexpr int kInfoLabelLimit = 63;

// The prefix that makes an English label a key.
inline const QString kEnglishKeyPrefix = QStringLiteral("en_");

enum class InfoLanguage { Chinese, English };

// The two label tables of personal information. A text object whose name
// is a key of one of the slots is filled with that item.
class InfoLabelTables {
public:
    // The fixed labels, custom slots empty.
    InfoLabelTables();

    // The label of slot 1..17.
    const QString& Label(InfoLanguage language, int slot) const;
    // The key of the slot: the Chinese label itself, or "en_" and the English
    // label. An empty slot still has a key ("" or "en_").
    QString Key(InfoLanguage language, int slot) const;
    // Sets custom slot 15..17, cut to kInfoLabelLimit characters.
    void SetCustomLabel(InfoLanguage language, int slot, const QString& label);
    // Whether key is the key of one of the fixed slots of language.
    bool IsFixedKey(InfoLanguage language, const QString& key) const;

private:
    std::array<QString, kInfoSlotCount>& Table(InfoLanguage language);
    const std::array<QString, kInfoSlotCount>& Table(InfoLanguage language) const;

    std::array<QString, kInfoSlotCount> chinese;
    std::array<QString, kInfoSlotCount> english;
};

// The value a field's text holds without its label: text that begins with
// the Chinese or the English label of slot (the English one in any case),
// followed by ':', '：' or white space, loses that label, the separator and
// the white space after it, as an information file's prefix row puts labels
// such as "电话 " or "Tel: " before each value. Other text is only trimmed.
QString ValueWithoutLabel(const InfoLabelTables& labels, int slot, const QString& text);

// The tables of the running program, shared by the information dialog, the
// information files and the text panel.
InfoLabelTables& InfoLabels();
