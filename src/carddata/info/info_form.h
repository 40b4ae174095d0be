#pragma once

#include "carddata/info/info_labels.h"

#include <QString>

#include <array>

class InfoMap;

// What the information dialog shows and gives back: per language the 17
// values and the 3 custom labels.
struct InfoFormPage {
    std::array<QString, kInfoSlotCount> values;
    std::array<QString, kCustomInfoSlots> customLabels;
};

struct InfoForm {
    InfoFormPage chinese;
    InfoFormPage english;

    InfoFormPage& Page(InfoLanguage language) {
        return language == InfoLanguage::Chinese ? chinese : english;
    }
    const InfoFormPage& Page(InfoLanguage language) const {
        return language == InfoLanguage::Chinese ? chinese : english;
    }
};

// The dialog's pages filled from map and labels; a missing key is an empty
// value.
InfoForm FormFromInfo(const InfoMap& map, const InfoLabelTables& labels);

// The dialog confirmed: map is emptied, the custom labels taken (cut to 63
// characters), then for slots 1 to 17 in order the Chinese and the English
// key get their value, empty values included. Where two slots give the same
// key, the later slot's value stays.
void TakeFormIntoInfo(const InfoForm& form, InfoMap& map, InfoLabelTables& labels);
