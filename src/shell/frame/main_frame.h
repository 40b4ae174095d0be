#pragma once

#include "shell/services/busy_indicator.h"

#include <QMainWindow>

class DesignWindow;
class QMdiArea;
class QMdiSubWindow;

// The main window: menus, the MDI area holding the design windows, and the
// commands that belong to no document (new, open, exit, about) together with
// saving the active design.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return mdiArea; }
    DesignWindow* ActiveDesignWindow() const;

    // Command 57600: opens a new empty design window.
    QMdiSubWindow* OnFileNew();
    // Opens a design file in a new window (a template switches template
    // editing on; a drawing goes through the converter when there is one).
    // A file that cannot be read leaves a new empty design in the window.
    QMdiSubWindow* OpenFile(const QString& path);
    // Saves the active design to path; ".dsn" is added to names that end in
    // neither ".dsn" nor ".dst". Returns whether the file was written.
    bool SaveActiveDesign(const QString& path);
    // Command 57664: the about box.
    void OnAppAbout();

private:
    void BuildMenus();
    void UpdateCaption();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    QMdiSubWindow* AddDesignWindow(DesignWindow* window);

    QMdiArea* mdiArea = nullptr;
    int untitledCount = 0;
    // Loading and saving show the wait cursor while the frame lives.
    ScopedBusyHandler waitCursor;
};
