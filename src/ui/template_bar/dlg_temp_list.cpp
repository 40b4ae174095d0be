/*
 * Runs the template bar. Refresh lists the folder's template files into TemplatePages, ShowPage
 * loads the current page's thumbnails into the list, and the arrow buttons move between pages. The
 * selected item's name, kept in its UserRole data, feeds apply and delete, which rebuild the file
 * path from the folder. The context menu and the main window's commands both go through OnCommand.
 * The active design is fetched through the callback each time rather than held.
 */
#include "ui/template_bar/dlg_temp_list.h"

#include "base/services/registry.h"
#include "base/services/template_edit_mode.h"
#include "base/services/url_opener.h"
#include "base/services/user_messages.h"
#include "carddata/templates/template_edit.h"
#include "carddata/templates/template_folder.h"
#include "carddata/templates/template_thumbnail.h"
#include "carddata/weblinks/vendor_pages.h"
#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

namespace {

// Room under each thumbnail for its name.
constexpr int kNameHeight = 40;

} // namespace

CDlgTempList::CDlgTempList(QString templateFolder, ActiveDesign designOfView,
                           TemplateMerge mergeTemplate, QWidget* parent)
    : QWidget(parent), folder(std::move(templateFolder)), activeDesign(std::move(designOfView)),
      merge(std::move(mergeTemplate)) {
    setObjectName(QStringLiteral("templateList"));
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("templateThumbnails"));
    // Icon mode without wrapping keeps the thumbnails on one row; the fixed height below fits one
    // thumbnail plus its name.
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(false);
    list->setMovement(QListView::Static);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(kTemplateThumbnailSize);
    list->setFixedHeight(kTemplateThumbnailSize.height() + kNameHeight);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    previous = new QPushButton(QStringLiteral("<"), this);
    previous->setObjectName(QStringLiteral("previousTemplatesButton"));
    next = new QPushButton(QStringLiteral(">"), this);
    next->setObjectName(QStringLiteral("nextTemplatesButton"));
    // Narrow buttons that stretch to the list's height.
    for (QPushButton* button : {previous, next}) {
        button->setFixedWidth(28);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(previous);
    layout->addWidget(list, 1);
    layout->addWidget(next);

    connect(previous, &QPushButton::clicked, this, &CDlgTempList::OnPreviousPage);
    connect(next, &QPushButton::clicked, this, &CDlgTempList::OnNextPage);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { ApplySelected(); });
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        MakeContextMenu()->exec(list->viewport()->mapToGlobal(at));
    });
    // Fills the first page before the bar is first shown.
    Refresh();
}

CDlgTempList::~CDlgTempList() = default;

void CDlgTempList::Refresh() {
    pages.SetFileNames(FindTemplateFiles(folder));
    ShowPage();
}

void CDlgTempList::ShowPage() {
    list->clear();
    for (const QString& fileName : pages.FilesOnPage()) {
        const QImage thumbnail = ReadTemplateThumbnail(QDir(folder).filePath(fileName));
        // Files without a readable thumbnail are left out, so a page may show fewer items than it
        // holds.
        if (thumbnail.isNull()) {
            continue;
        }
        // Drops the last four characters of the file name; the result is both the shown name and
        // the key that apply and delete use.
        const QString name = fileName.chopped(4);
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), name);
        item->setData(Qt::UserRole, name);
        item->setToolTip(name);
        // Inserting each item at 0 reverses the page's order.
        list->insertItem(0, item);
    }
    // Only "<" is toggled; ">" stays enabled because on the last page it opens the vendor page.
    previous->setEnabled(pages.CanGoBack());
}

void CDlgTempList::OnPreviousPage() {
    if (pages.CanGoBack()) {
        pages.GoBack();
        ShowPage();
    }
}

void CDlgTempList::OnNextPage() {
    // GoForward reports whether a next page existed; when it did not, the vendor template page
    // opens instead.
    if (pages.GoForward()) {
        ShowPage();
    } else {
        OpenUrl(VendorTemplatePage(COrvikRegistry()));
    }
}

QString CDlgTempList::SelectedName() const {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // With single selection the first selected item is the only one.
    return selected.isEmpty() ? QString() : selected.front()->data(Qt::UserRole).toString();
}

void CDlgTempList::ApplySelected() {
    COrvikMultiDoc* design = activeDesign();
    const QString name = SelectedName();
    if (design == nullptr || name.isEmpty()) {
        return;
    }
    ApplyTemplateFile(*design, TemplateFilePath(folder, name), merge);
}

void CDlgTempList::DeleteSelected() {
    // Nothing is removed unless the user answers yes and an item is selected.
    if (!AskUserYesNo(QString::fromUtf16(kDeleteTemplateQuestion))) {
        return;
    }
    const QString name = SelectedName();
    if (name.isEmpty()) {
        return;
    }
    // The list is reread only when removal succeeds.
    if (RemoveTemplateFile(TemplateFilePath(folder, name))) {
        Refresh();
    }
}

std::unique_ptr<QMenu> CDlgTempList::MakeContextMenu() {
    // Parented to the bar; the caller's unique_ptr deletes it once the statement that runs exec
    // ends.
    auto menu = std::make_unique<QMenu>(this);
    // The actions take the same OnCommand path as the main window's commands.
    connect(menu->addAction(QStringLiteral("应用模板")), &QAction::triggered, this,
            [this] { OnCommand(kCommandApplyTemplate); });
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("删除模板")), &QAction::triggered, this,
            [this] { OnCommand(kCommandDeleteTemplate); });
    return menu;
}

bool CDlgTempList::OnCommand(CommandId commandId) {
    switch (commandId) {
    case kCommandRefreshTemplates:
        Refresh();
        return true;
    case kCommandApplyTemplate:
        ApplySelected();
        return true;
    case kCommandDeleteTemplate:
        DeleteSelected();
        return true;
    case kCommandTemplateEditMode:
        // Toggles only when there is a design with an active card.
        if (COrvikMultiDoc* design = activeDesign(); design != nullptr && design->ActiveCard()) {
            ToggleTemplateEditMode(*design->ActiveCard());
        }
        return true;
    default:
        return false;
    }
}

bool CDlgTempList::UpdateCommand(CommandId commandId, CommandState& state) {
    switch (commandId) {
    case kCommandRefreshTemplates:
    case kCommandApplyTemplate:
    case kCommandDeleteTemplate:
        // These three are always handled, with the state left as the caller passed it.
        return true;
    case kCommandTemplateEditMode: {
        const COrvikMultiDoc* design = activeDesign();
        state.enabled = design != nullptr && design->ActiveCard() != nullptr;
        // The checked state comes from the program-wide TemplateEditMode, not from the design.
        state.checked = TemplateEditMode();
        return true;
    }
    default:
        return false;
    }
}
