/*
 * Builds a design window around a multi-card design. A view from the factory is placed in a folder
 * frame whose card tabs and outer scroll bars it drives, and the design's view hints are chained
 * so that a layout refresh also rebuilds the tabs. Selecting a tab switches the active card, and a
 * right click opens a card menu built from the window's own command handling. Commands and their
 * enabled state go to the view's command target first, then to the card commands handled here. The
 * window owns the design and deletes itself when closed.
 */
#include "ui/frame/child_frame.h"

#include "model/document/command_ids.h"
#include "model/document/edit_item.h"
#include "model/document/multi_card_document.h"
#include "ui/dialogs/dlg_rename_sheet.h"
#include "ui/dialogs/settings_commands.h"
#include "ui/frame/folder_frame.h"
#include "ui/frame/folder_tab_ctrl.h"
#include "ui/frame/frame_commands.h"
#include "ui/view/orvik_view.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>

namespace {

// The window shows its scroll bars beside the card tabs, not inside the view:
// a view that scrolls keeps its own bars hidden, and the window's bars follow
// them and move them.
void ShowScrollBarOutside(QScrollBar& own, QScrollBar& shown) {
    // Copies every property of the view's hidden bar onto the shown one, setting the value last so
    // that it lands inside the range just set.
    const auto follow = [&own, &shown] {
        shown.setRange(own.minimum(), own.maximum());
        shown.setPageStep(own.pageStep());
        shown.setSingleStep(own.singleStep());
        shown.setEnabled(own.isEnabled());
        shown.setValue(own.value());
    };
    follow();
    QObject::connect(&own, &QScrollBar::rangeChanged, &shown, follow);
    QObject::connect(&own, &QScrollBar::valueChanged, &shown, follow);
    // Moving the shown bar moves the view's bar; its valueChanged then sets the shown bar to the
    // value it already has, which emits nothing, so the two connections do not loop.
    QObject::connect(&shown, &QScrollBar::valueChanged, &own, &QScrollBar::setValue);
}

void ShowScrollBarsOutside(QWidget& view, CFolderFrame& folder) {
    auto* scrolling = qobject_cast<QAbstractScrollArea*>(&view);
    // A view that does not scroll leaves the window's bars as they are.
    if (scrolling == nullptr) {
        return;
    }
    scrolling->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrolling->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShowScrollBarOutside(*scrolling->horizontalScrollBar(), *folder.HorizontalScrollBar());
    ShowScrollBarOutside(*scrolling->verticalScrollBar(), *folder.VerticalScrollBar());
}

} // namespace

DesignViewParts MakeDesignView(COrvikMultiDoc& design, QWidget* parent) {
    // One object serves as both the widget and the command target.
    auto* view = new COrvikView(design, parent); // owned by the parent
    return {view, view};
}

CChildFrame::CChildFrame(std::unique_ptr<COrvikMultiDoc> ownDesign, QString ownTitle,
                         const DesignViewFactory& makeView, QWidget* parent)
    : QWidget(parent), design(std::move(ownDesign)), title(std::move(ownTitle)) {
    // Closing the window deletes it, and with it the design it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    view = makeView(*design, this);
    folder = new CFolderFrame(view.widget, this);
    // This must come after the folder frame exists, because the bars being linked belong to the
    // frame.
    ShowScrollBarsOutside(*view.widget, *folder);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(folder);
    // The view answers the design's hints first; a hint to refresh the
    // layout also rebuilds the tabs.
    design->SetViewHintHandler(
        [viewHints = design->ViewHints(), this](int hint, const doc_invalidrect* area) {
            // viewHints is the handler the design had before, captured by value, so the view still
            // gets every hint; it may be empty.
            if (viewHints) {
                viewHints(hint, area);
            }
            if (hint == kHintRefreshLayout) {
                RebuildTabs();
            }
        });
    CFolderTabCtrl* tabs = folder->Tabs();
    connect(tabs, &CFolderTabCtrl::TabSelected, this, &CChildFrame::ShowCard);
    connect(tabs, &CFolderTabCtrl::MenuRequested, this,
            [this](QPoint where) { MakeCardMenu()->exec(where); });
    // Replaces the frame's default single tab with the design's card names.
    RebuildTabs();
    view.widget->setFocus();
}

CChildFrame::~CChildFrame() {
    // The view goes with its widget; the design must not call into it or
    // into this window while the cards close.
    design->SetViewHintHandler(nullptr);
    // The view was reparented into the folder. Members are destroyed before ~QWidget deletes the
    // children, so deleting the folder here removes the view before the design does.
    delete folder;
}

void CChildFrame::SetTitle(const QString& newTitle) {
    title = newTitle;
    setWindowTitle(title);
}

void CChildFrame::RebuildTabs() {
    // With no cards, the tabs keep what they last showed.
    if (design->CardCount() == 0) {
        return;
    }
    CFolderTabCtrl* tabs = folder->Tabs();
    // SetTabs scrolls back to the first tab, so the scroll position is saved here and restored
    // afterwards, clamped to the new tab count.
    const int firstShown = tabs->FirstShownTab();
    QStringList names;
    names.reserve(design->CardCount());
    for (int i = 0; i < design->CardCount(); ++i) {
        names.append(design->CardName(i));
    }
    // Showing another card rebuilds the tabs too; the names are then the
    // same and only the selection moves.
    if (!tabs->ShowsTexts(names)) {
        tabs->SetTabs(names);
    }
    tabs->SelectTab(design->ActiveIndex());
    tabs->SetFirstShownTab(firstShown);
}

void CChildFrame::ShowCard(int index) {
    // Indexes from an outdated tab list are ignored.
    if (index < 0 || index >= design->CardCount()) {
        return;
    }
    // The card being left gets a new edit tool; with no active card the switch still happens.
    if (COrvikDoc* card = design->ActiveCard()) {
        card->SetCurrentTool(MakeEditTool(*card));
    }
    design->SelectCard(index);
}

std::unique_ptr<QMenu> CChildFrame::MakeCardMenu() {
    auto menu = std::make_unique<QMenu>();
    // The kSeparator entry has no text and adds only a separator line.
    const std::pair<CommandId, QString> items[] = {
        {kCommandInsertCard, QStringLiteral("插入名片")},
        {kCommandDeleteCard, QStringLiteral("删除名片")},
        {kCommandRenameCard, QStringLiteral("重命名名片")},
        {kSeparator, QString()},
        {kCommandCardSaveAs, QStringLiteral("另存为...")},
        {kCommandDesignDetails, QStringLiteral("属性")},
    };
    for (const auto& [id, text] : items) {
        if (id == kSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setData(static_cast<int>(id));
        CommandState state;
        // UpdateCommand runs first so it can set state.enabled; a command that neither target
        // handles comes out disabled, whatever CommandState starts with.
        state.enabled = UpdateCommand(id, state) && state.enabled;
        action->setEnabled(state.enabled);
        // The id is captured by value, and each action goes through OnCommand, so the view still
        // gets the first chance.
        connect(action, &QAction::triggered, this, [this, command = id] { OnCommand(command); });
    }
    return menu;
}

bool CChildFrame::OnCommand(CommandId commandId) {
    // The view's target may claim any command, including the card commands below.
    if (view.target != nullptr && view.target->OnCommand(commandId)) {
        return true;
    }
    switch (commandId) {
    case kCommandInsertCard:
        design->OnInsertCard();
        return true;
    case kCommandDeleteCard:
        design->OnDeleteCard();
        return true;
    case kCommandRenameCard: {
        // The rename dialog starts from the active card's current name; Cancel changes nothing.
        CDlgRenameSheet dialog(design->CardName(design->ActiveIndex()), this);
        if (dialog.exec() == QDialog::Accepted) {
            design->OnRenameCard(dialog.Name());
        }
        return true;
    }
    case kCommandDesignDetails:
    case kCommandColours:
    case kCommandPageSetup:
        if (COrvikDoc* card = design->ActiveCard()) {
            if (commandId == kCommandDesignDetails) {
                ShowDesignDetails(*card, this);
            } else if (commandId == kCommandColours) {
                ShowColours(*card, this);
            } else {
                ShowPageSize(*card, this);
            }
        }
        // These commands count as handled even when no card is active and nothing is shown.
        return true;
    default:
        return false;
    }
}

bool CChildFrame::UpdateCommand(CommandId commandId, CommandState& state) {
    if (view.target != nullptr && view.target->UpdateCommand(commandId, state)) {
        return true;
    }
    switch (commandId) {
    case kCommandInsertCard:
    case kCommandRenameCard:
        state.enabled = true;
        return true;
    case kCommandDesignDetails:
    case kCommandColours:
    case kCommandPageSetup:
        // The three card dialogs are enabled only while a card is active.
        state.enabled = design->ActiveCard() != nullptr;
        return true;
    case kCommandDeleteCard:
        state.enabled = design->CanDeleteCard();
        return true;
    default:
        return false;
    }
}
