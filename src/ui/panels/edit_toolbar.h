#pragma once

#include "model/document/property_panels.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class CEditDlg;
class CEditDlgNoTool;
class CEditDlgTextEdit;
class CEditDlgLine;
class CEditDlgPolygon;
class CEditDlgDrawLineEdit;
class CEditDlgDrawPolyEdit;
class CEditDlgRotateBox;
class CEditDlgQrCode;
struct TextPanelEnvironment;

// The panel host "工具": a tool window that the user cannot close, always
// showing exactly one panel, sized to it; placed in a dock window instead, it
// keeps the size of the largest panel, so that the area beside it does not
// change whichever panel shows. It makes one panel of each kind when it is
// made and is what the objects open their panels through while it is
// installed.
class CEditToolbar : public QWidget, public PropertyPanels {
    Q_OBJECT
public:
    // Installed as the objects' panels.
    CEditToolbar(QWidget* owner, const TextPanelEnvironment& environment);

    ~CEditToolbar() override;

    // Shows panel (null: the empty panel) at the top-left of the window,
    // which takes exactly the panel's size without moving.
    void ShowPanel(CEditDlg* panel);
    CEditDlg* CurrentPanel() const { return current; }
    CEditDlg* Panel(PanelKind kind) const;
    CEditDlgNoTool* EmptyPanel() const { return emptyPanel; }
    CEditDlgTextEdit* TextPanel() const { return textPanel; }
    CEditDlgLine* LinePanel() const { return linePanel; }
    CEditDlgPolygon* ShapePanel() const { return shapePanel; }
    CEditDlgDrawLineEdit* LineDrawingPanel() const { return lineDrawingPanel; }
    CEditDlgDrawPolyEdit* PolygonDrawingPanel() const { return polygonDrawingPanel; }
    CEditDlgRotateBox* RotatePanel() const { return rotatePanel; }
    CEditDlgQrCode* QrCodePanel() const { return qrCodePanel; }

    void OpenPanel(PanelKind kind, COrvikDoc& card, CDrawingObject& object) override;
    void ClosePanel(PanelKind kind) override;
    bool StandardAppearance() const override;
    void SetStandardAppearance(bool standard) override;

    // The field-name box follows template edit mode: the text panel, when
    // it is the one shown, is closed and opened again on its object.
    void ReloadTextPanel();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Every panel, the empty one first.
    std::vector<CEditDlg*> Panels() const;
    void FitTo(const CEditDlg& shown);

    CEditDlgNoTool* emptyPanel = nullptr;
    CEditDlgTextEdit* textPanel = nullptr;
    CEditDlgLine* linePanel = nullptr;
    CEditDlgPolygon* shapePanel = nullptr;
    CEditDlgDrawLineEdit* lineDrawingPanel = nullptr;
    CEditDlgDrawPolyEdit* polygonDrawingPanel = nullptr;
    CEditDlgRotateBox* rotatePanel = nullptr;
    CEditDlgQrCode* qrCodePanel = nullptr;
    CEditDlg* current = nullptr;
    PropertyPanels* replaced = nullptr;
};
