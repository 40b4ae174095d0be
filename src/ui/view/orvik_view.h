#pragma once

#include "model/document/command_target.h"
#include "ui/view/view_picture.h"
// moc cannot parse the concepts that the geometry header brings in.
#ifndef Q_MOC_RUN
#include "model/document/design_geometry.h"
#endif

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <memory>

class COrvikDoc;
class FindResultsList;
class Ruler;
class COrvikMultiDoc;
class QPrinter;
struct doc_invalidrect;

// The window in which the user sees and edits the active card of a design.
// It maps window pixels to design units with the card's own zoom and scroll
// position, snaps pointer positions to the card's grid, hands the mouse to
// the card's current tool with the keyboard modifiers of each event, and
// paints through a kept picture that only the areas the design invalidates
// are painted again. It carries out the view's commands for the frame.
class COrvikView : public QAbstractScrollArea, public CommandTarget {
    Q_OBJECT
public:
    explicit COrvikView(COrvikMultiDoc& shownDesign, QWidget* parent = nullptr);
    ~COrvikView() override;
    COrvikView(const COrvikView&) = delete;
    COrvikView& operator=(const COrvikView&) = delete;

    bool OnCommand(CommandId commandId) override;
    bool UpdateCommand(CommandId commandId, CommandState& state) override;

    COrvikMultiDoc& Design() const { return design; }
    // The active card; null for a design without cards.
    COrvikDoc* Card() const;

    double Zoom() const;
    // Sets the zoom and keeps the origin where the window allows it.
    void SetZoom(double zoom);
    // The zoom as "%d%%".
    QString ZoomText() const;
    DesignPoint Origin() const;
    // Moves the origin to (x, y) as far as the page with its margins allows;
    // without force nothing happens when neither origin nor zoom changed.
    void SetScrollPosition(double x, double y, bool force);
    // Scrolls so that the point lies under the middle of the window.
    void CentreOn(DesignPoint point);
    // Centres the sole selected object's box, or the page.
    void CentreSelectionOrPage();
    // The zoom at which the page with its margins fits in the window, with
    // the page in the middle.
    void ZoomToFit();
    // Makes card index active with a fresh edit tool and shows it.
    void SelectCard(int index);
    // While another design is active, this one's panel is closed: the sole
    // selected object's editing ends (the selection stays) and a tool that
    // places something gives way to the edit tool.
    void SuspendEditing();
    // Back in front: the panel of the sole selected object opens again.
    void ResumeEditing();

    DesignPoint RawPoint(QPoint pixel) const;
    DesignPoint SnappedPoint(QPoint pixel) const;
    DesignPoint LastSnappedPoint() const { return lastSnapped; }

    // Paints what is invalidated into the kept picture now and returns the
    // window's picture, as the next paint shows it.
    const QImage& RefreshPicture();
    // The kept picture, with everything painted again from nothing.
    const QImage& RepaintAll();
    // How many times the window's resolution the kept picture is drawn at.
    int SupersamplingFactor() const { return picture.Factor(); }
    // The context menu the last right click opened, while it is open.
    QMenu* OpenContextMenu() const { return contextMenu; }
    // Find's results list; null before the first search.
    FindResultsList* FindResults() const { return findResults; }
    // The ruler bars along the top and down the right edge.
    Ruler* TopRuler() const { return topRuler; }
    Ruler* RightRuler() const { return rightRuler; }

Q_SIGNALS:
    // The pointer position in the card's units, for the position display.
    void PointerPositionChanged(const QString& text);
    // The zoom as "%d%%", for the zoom box.
    void ZoomTextChanged(const QString& text);
    // The design's cards or their names changed (kHintRefreshLayout): reload the tabs.
    void CardTabsChanged();

public:
    // kCommandExportPicture: the export dialog, then the current card as a PNG
    // picture or the whole design with its texts as curves.
    void ExportPicture();
    // Print (kCommandPrint, with the program's print dialog), print direct
    // (kCommandPrintDirect, the default printer) or print preview
    // (kCommandPrintPreview) on printer. False when
    // the job did not start (cancelled, or nothing to print).
    bool PrintWith(QPrinter& printer, CommandId commandId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // When the pointer leaves the drawing area it is over no object.
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void OnViewHint(int hint, const doc_invalidrect* area);
    void InvalidateDesignArea(const doc_invalidrect& area);
    void InvalidateAll();
    void UpdateScrollBars();
    void UpdateCursor(DesignPoint raw);
    void ShowContextMenu(MenuId menuId, QPoint globalPosition);
    void MakeEditToolCurrent();
    void SetTool(CommandId commandId);
    void ZoomIn();
    void ZoomOut();
    void ZoomToActualSize();
    void SelectAll();
    void Nudge(int key, int repeat);
    void Undo();
    void Redo();
    void InsertPicture();
    void Find();
    void PassToTool(CommandId commandId);

    COrvikMultiDoc& design;
    ViewPicture picture;
    DesignPoint lastSnapped;
    double lastZoom = 0.0;
    bool leftButtonDown = false;
    bool panning = false;
    bool updatingScrollBars = false;
    QPointer<QMenu> contextMenu;
    // Find's results; it closes with the view.
    FindResultsList* findResults = nullptr;
    // Whether every card or the current one is printed: the print dialog
    // offers the last choice, and the preview shows what it chose.
    bool printAllCards = true;
    // Children of the viewport, which owns them.
    Ruler* topRuler = nullptr;
    Ruler* rightRuler = nullptr;
};
