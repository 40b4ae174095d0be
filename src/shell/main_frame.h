#pragma once

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

// The main window: menus, the MDI area holding the design windows, and the
// commands that belong to no document (new, exit, about).
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return mdiArea; }

    // Command 57600: opens a new empty design window.
    QMdiSubWindow* OnFileNew();
    // Command 57664: the about box.
    void OnAppAbout();

private:
    void BuildMenus();
    void UpdateCaption();

    QMdiArea* mdiArea = nullptr;
    int untitledCount = 0;
};
