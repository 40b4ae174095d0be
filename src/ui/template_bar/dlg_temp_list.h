#pragma once

#include "carddata/templates/template_apply.h"
#include "carddata/templates/template_pages.h"
#include "model/document/command_target.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class COrvikMultiDoc;
class QListWidget;
class QMenu;
class QPushButton;

// The template bar, docked at the bottom of the main window: the thumbnails
// of the template folder five at a time (each page in the reverse of the
// search order, since every template shown goes in front of the ones before
// it), "<" and ">" to page through them, ">" on the last page opening the
// vendor's template page. A double click or "应用模板" applies the selected
// template to the active design's current card, "删除模板" deletes it.
// It also takes the template commands of the main window: refresh
// (kCommandRefreshTemplates) and template edit mode (kCommandTemplateEditMode).
class CDlgTempList : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    // The design of the active design window; null without one.
    using ActiveDesign = std::function<COrvikMultiDoc*()>;

    CDlgTempList(QString templateFolder, ActiveDesign designOfView, TemplateMerge mergeTemplate,
                 QWidget* parent = nullptr);
    ~CDlgTempList() override;

    // Rereads the template folder and shows the current page.
    void Refresh();
    // "<": the page before, when there is one.
    void OnPreviousPage();
    // ">": the next page, or the vendor's template page from the last one.
    void OnNextPage();
    // Applies the selected template; nothing without a selection or a design.
    void ApplySelected();
    // Asks, then deletes the selected template's file and refreshes.
    void DeleteSelected();
    // The context menu of the list: "应用模板", a separator, "删除模板".
    std::unique_ptr<QMenu> MakeContextMenu();

    const TemplatePages& Pages() const { return pages; }
    QListWidget* List() const { return list; }
    QPushButton* PreviousButton() const { return previous; }
    QPushButton* NextButton() const { return next; }

    bool OnCommand(CommandId commandId) override;
    bool UpdateCommand(CommandId commandId, CommandState& state) override;

private:
    void ShowPage();
    // The shown name of the selected item; empty without one.
    QString SelectedName() const;

    QString folder;
    ActiveDesign activeDesign;
    TemplateMerge merge;
    TemplatePages pages;
    QListWidget* list = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
};
