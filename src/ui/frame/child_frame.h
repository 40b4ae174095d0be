#pragma once

#include "model/document/command_target.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CFolderFrame;
class COrvikMultiDoc;
class QMenu;

// What a design window shows its design in: a widget that also takes the
// window's commands.
struct DesignViewParts {
    QWidget* widget = nullptr;
    CommandTarget* target = nullptr;
};
using DesignViewFactory = std::function<DesignViewParts(COrvikMultiDoc& design, QWidget* parent)>;

// The view every design window of the program gets.
DesignViewParts MakeDesignView(COrvikMultiDoc& design, QWidget* parent);

// A design window: it owns one design and shows it in a folder frame, the
// view above and the card tabs below. Commands go to the view first; the
// card commands the view leaves are the window's own.
class CChildFrame : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    CChildFrame(std::unique_ptr<COrvikMultiDoc> design, QString title,
                const DesignViewFactory& makeView = MakeDesignView, QWidget* parent = nullptr);
    ~CChildFrame() override;

    COrvikMultiDoc& Design() const { return *design; }
    const QString& Title() const { return title; }
    void SetTitle(const QString& newTitle);
    CFolderFrame* Folder() const { return folder; }
    QWidget* View() const { return view.widget; }

    // One tab per card, named after it, the active card's selected.
    void RebuildTabs();
    // Shows card index: the card left gets a new edit tool, the design makes
    // index active and its views show it.
    void ShowCard(int index);
    // The card menu, its items enabled as the commands are now.
    std::unique_ptr<QMenu> MakeCardMenu();

    bool OnCommand(CommandId commandId) override;
    bool UpdateCommand(CommandId commandId, CommandState& state) override;

    // The name of this window's copy while its design has no file.
    const QString& RecoveryKey() const { return recoveryKey; }
    void SetRecoveryKey(const QString& key) { recoveryKey = key; }

private:
    std::unique_ptr<COrvikMultiDoc> design;
    QString title;
    QString recoveryKey;
    DesignViewParts view;
    CFolderFrame* folder = nullptr;
};
