/*
 * Runs each settings command against one card: it opens the matching dialog, copies the accepted
 * values into the card or the settings store, syncs the store and repaints the card. The options
 * sheet writes through its pages' OnOK, so it syncs and refreshes whatever the dialog's result.
 * The other commands change the card only on OK, and mark it modified only when a value really
 * differs.
 */
#include "ui/dialogs/settings_commands.h"

#include "base/services/registry.h"
#include "model/document/card_document.h"
#include "model/document/edit_item.h"
#include "ui/dialogs/details_pages.h"
#include "ui/dialogs/dlg_colours.h"
#include "ui/dialogs/dlg_page_size_box.h"
#include "ui/dialogs/options_auto_save.h"
#include "ui/dialogs/options_grid.h"

void ShowOptions(COrvikDoc& card, QWidget* parent, const std::function<void(int)>& restartAutosave) {
    CPropertySheet sheet(QStringLiteral("设置"), parent);
    sheet.AddPage(new COptionsGrid(card, &sheet), QStringLiteral("网格设置"));
    sheet.AddPage(new COptionsAutoSave(restartAutosave, &sheet), QStringLiteral("自动保存设置"));
    // The result is ignored because only an accepted sheet calls the pages' OnOK; after Cancel the
    // sync and refresh find nothing new.
    sheet.exec();
    COrvikRegistry::Sync();
    card.RefreshAll();
}

void ShowDesignDetails(COrvikDoc& card, QWidget* parent) {
    CPropertySheet sheet(QStringLiteral("设计细节"), parent);
    sheet.AddPage(new CDetailsPropertyPage1(card, &sheet), QStringLiteral("设计"));
    sheet.AddPage(new CDetailsPropertyPage2(card, &sheet), QStringLiteral("辅助线"));
    if (sheet.exec() == QDialog::Accepted) {
        COrvikRegistry::Sync();
        card.SetModified(true);
        card.RefreshAll();
    }
}

void ShowColours(COrvikDoc& card, QWidget* parent) {
    CDlgColours dialog(card.options.drawingColours, parent);
    if (dialog.exec() == QDialog::Accepted) {
        // Comparing first keeps an OK with unchanged colours from marking the card modified,
        // though the colours are still stored as the settings.
        if (dialog.Colours() != card.options.drawingColours) {
            card.options.drawingColours = dialog.Colours();
            card.SetModified(true);
        }
        CDlgColours::StoreInSettings(dialog.Colours());
        COrvikRegistry::Sync();
    }
    // The card is repainted after Cancel as well.
    card.RefreshAll();
}

void ShowPageSize(COrvikDoc& card, QWidget* parent) {
    // The card gets a fresh edit tool before the dialog opens.
    card.SetCurrentTool(MakeEditTool(card));
    CDlgPageSizeBox dialog(QSize(card.details.pageWidth, card.details.pageHeight),
                           DefaultPrinterPage(), parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The store is synced whether the dialog was accepted or cancelled.
    COrvikRegistry::Sync();
    if (accepted) {
        const QSize page = dialog.Page();
        // Only a page that differs in width or height marks the card modified; an unchanged size
        // still repaints.
        if (page != QSize(card.details.pageWidth, card.details.pageHeight)) {
            card.details.pageWidth = page.width();
            card.details.pageHeight = page.height();
            card.SetModified(true);
        }
        card.RefreshAll();
    }
}
