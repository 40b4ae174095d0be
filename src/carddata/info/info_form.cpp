/*
 * Moves personal information between an InfoMap and the two-page form of the information dialog.
 * FormFromInfo reads each language's 17 values by key, along with its three custom labels.
 * TakeFormIntoInfo writes the custom labels back first and then rebuilds the map from scratch, so
 * each value lands under the key of its new label.
 */
#include "carddata/info/info_form.h"

#include "carddata/info/info_map.h"

#include <cstddef>

namespace {

constexpr InfoLanguage kLanguages[] = {InfoLanguage::Chinese, InfoLanguage::English};

std::size_t Index(int slot) {
    // Slots count from 1 and arrays from 0, so slot 1 is index 0 and slot 17 is index 16.
    return static_cast<std::size_t>(slot - 1);
}

} // namespace

InfoForm FormFromInfo(const InfoMap& map, const InfoLabelTables& labels) {
    InfoForm form;
    for (const InfoLanguage language : kLanguages) {
        InfoFormPage& page = form.Page(language);
        for (int slot = 1; slot <= kInfoSlotCount; ++slot) {
            page.values[Index(slot)] = map.Value(labels.Key(language, slot));
        }
        // Custom label i belongs to slot kFirstCustomSlot + i, so index 0 is slot 15.
        for (int i = 0; i < kCustomInfoSlots; ++i) {
            page.customLabels[static_cast<std::size_t>(i)] =
                labels.Label(language, kFirstCustomSlot + i);
        }
    }
    return form;
}

void TakeFormIntoInfo(const InfoForm& form, InfoMap& map, InfoLabelTables& labels) {
    // Clearing first drops the keys of custom labels that were renamed or emptied.
    map.Clear();
    for (const InfoLanguage language : kLanguages) {
        for (int i = 0; i < kCustomInfoSlots; ++i) {
            labels.SetCustomLabel(language, kFirstCustomSlot + i,
                                  form.Page(language).customLabels[static_cast<std::size_t>(i)]);
        }
    }
    // Going slot by slot puts the entries in the order Key(Chinese, 1), Key(English, 1),
    // Key(Chinese, 2) and so on, and RestoreCustomLabels later meets the custom keys in that
    // order.
    for (int slot = 1; slot <= kInfoSlotCount; ++slot) {
        for (const InfoLanguage language : kLanguages) {
            map.Set(labels.Key(language, slot), form.Page(language).values[Index(slot)]);
        }
    }
}
