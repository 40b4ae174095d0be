#pragma once

#include <QWidget>

class CDrawingObject;
class COrvikDoc;
class CEditToolbar;

// The base of every property panel: a page of controls in the panel host,
// bound to one object of one card while it is open. Opening and closing are
// counted; the first open shows the panel and the close that brings the
// count back to 0 hides it and forgets card and object.
class CEditDlg : public QWidget {
    Q_OBJECT
public:
    explicit CEditDlg(CEditToolbar& host);

    void OpenPanel(COrvikDoc& openedCard, CDrawingObject& openedObject);
    void ClosePanel();

    COrvikDoc* Card() const { return card; }
    CDrawingObject* Object() const { return object; }
    int OpenCount() const { return openCount; }

protected:
    // Fills the controls from card and object; called on every open.
    virtual void FillControls() {}

    CEditToolbar& host;
    COrvikDoc* card = nullptr;
    CDrawingObject* object = nullptr;

private:
    int openCount = 0;
};
