/*
 * Shows and edits the position and size of selected drawing objects in a tool bar, and drives the
 * active view's zoom. A 200 ms timer calls UpdateBoxes, which copies the sole selection's corners
 * into the four boxes unless user typing has set editing. Enter outside the zoom box runs Apply,
 * which writes the boxes to every selected object and clears editing, so the next tick refreshes
 * the boxes. The active view is fetched through the callback on each use, so the bar follows
 * whichever view is active.
 */
#include "ui/panels/dlg_set_pos.h"

#include "base/services/leading_number.h"
#include "base/services/user_messages.h"
#include "base/streams/xml_value_types.h"
#include "model/document/card_document.h"
#include "ui/panels/panel_units.h"
#include "ui/view/orvik_view.h"
#include "ui/view/view_geometry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int kIdleUpdateMs = 200;
constexpr const char* kZoomEntries[] = {"25%", "50%", "100%", "200%", "400%", "800%"};

} // namespace

CDlgSetPos::CDlgSetPos(ActiveView view, QWidget* parent)
    : QToolBar(QStringLiteral("位置"), parent), activeView(std::move(view)) {
    // Named as the frame's other bars, whose names key the saved window layout.
    setObjectName(QStringLiteral("bar153"));
    const auto addBox = [this](const QString& label, int id) {
        auto* caption = new QLabel(label, this);
        caption->setContentsMargins(6, 0, 2, 0);
        addWidget(caption);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("edit%1").arg(id));
        box->setFixedWidth(56);
        addWidget(box);
        // textEdited fires only on the user's typing, not on UpdateBoxes's setText, so only real
        // input stops the idle refresh.
        connect(box, &QLineEdit::textEdited, this, [this] { editing = true; });
        return box;
    };
    xBox = addBox(QStringLiteral("X"), 1562);
    yBox = addBox(QStringLiteral("Y"), 1561);
    widthBox = addBox(QStringLiteral("宽"), 1560);
    heightBox = addBox(QStringLiteral("高"), 1563);
    auto* unit = new QLabel(QStringLiteral("mm"), this);
    unit->setContentsMargins(2, 0, 4, 0);
    addWidget(unit);
    aspectLock = new QToolButton(this);
    aspectLock->setObjectName(QStringLiteral("keepAspectButton"));
    aspectLock->setText(QStringLiteral("L"));
    aspectLock->setCheckable(true);
    aspectLock->setToolTip(QStringLiteral("保持比例"));
    addWidget(aspectLock);
    zoomBox = new QComboBox(this);
    zoomBox->setObjectName(QStringLiteral("zoomBox"));
    zoomBox->setEditable(true);
    // Typed zooms are not added to the list. With no current index the box stays empty until
    // ShowZoomText fills it.
    zoomBox->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : kZoomEntries) {
        zoomBox->addItem(QString::fromLatin1(entry));
    }
    zoomBox->setCurrentIndex(-1);
    zoomBox->setFixedWidth(76);
    addWidget(zoomBox);
    // A pick from the list and Enter in the box's editor take separate paths, and only typed text
    // is range-checked.
    connect(zoomBox, &QComboBox::activated, this, &CDlgSetPos::ZoomChosen);
    connect(zoomBox->lineEdit(), &QLineEdit::returnPressed, this, &CDlgSetPos::ZoomTyped);

    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &CDlgSetPos::UpdateBoxes);
    idle->start(kIdleUpdateMs);
}

void CDlgSetPos::UpdateBoxes() {
    if (editing) {
        return;
    }
    COrvikView* view = activeView ? activeView() : nullptr;
    COrvikDoc* card = view != nullptr ? view->Card() : nullptr;
    CDrawingObject* sole = card != nullptr ? card->SoleSelection() : nullptr;
    // shownCard starts null, so the first card seen never clears the boxes; only a change from one
    // card to another does.
    const bool otherCard = shownCard != nullptr && card != shownCard;
    shownCard = card;
    if (sole == nullptr) {
        if (otherCard) {
            for (QLineEdit* box : {xBox, yBox, widthBox, heightBox}) {
                box->clear();
            }
        }
        return;
    }
    const auto show = [](QLineEdit* box, double units) {
        const QString text = TrimmedMillimetres(units / kDesignUnitsPerMillimetre);
        // Text is set only when it differs, because setText also moves the cursor and resets the
        // box's undo history.
        if (box->text() != text) {
            box->setText(text);
        }
    };
    // For corners A (30, 50) and B (10, 80) in design units, X and Y show A's 30 and 50 and the
    // sizes show 20 and 30, each converted to millimetres.
    show(xBox, sole->CornerA().x);
    show(yBox, sole->CornerA().y);
    // Sizes read positive whichever way the corners lie; a text's box
    // rises from its base line.
    show(widthBox, std::abs(sole->CornerB().x - sole->CornerA().x));
    show(heightBox, std::abs(sole->CornerB().y - sole->CornerA().y));
}

void CDlgSetPos::Apply() {
    editing = true;
    const double x = LeadingReal(xBox->text()) * kDesignUnitsPerMillimetre;
    const double y = LeadingReal(yBox->text()) * kDesignUnitsPerMillimetre;
    const double width = LeadingReal(widthBox->text()) * kDesignUnitsPerMillimetre;
    const double height = LeadingReal(heightBox->text()) * kDesignUnitsPerMillimetre;
    // The focus within the window that holds the bar, also while another
    // window is active.
    const QWidget* focus = window()->focusWidget();
    COrvikView* view = activeView ? activeView() : nullptr;
    COrvikDoc* card = view != nullptr ? view->Card() : nullptr;
    if (card != nullptr && card->SelectionCount() > 0) {
        const std::vector<CDrawingObject*> selected = card->Selection();
        // All changes are recorded before any object is touched.
        for (CDrawingObject* object : selected) {
            card->RecordChange(object);
        }
        for (CDrawingObject* object : selected) {
            // Each object is invalidated before and after its change, so both its old and its new
            // area are repainted.
            object->Invalidate(RepaintErase::kErase);
            double w = width;
            double h = height;
            const double spanX = object->CornerB().x - object->CornerA().x;
            const double spanY = object->CornerB().y - object->CornerA().y;
            // A flat object (zero height) takes ratio 1. With the lock on, a 40 by 20 object
            // (ratio 2) given width 60 with the focus in the width box gets height 30, and given
            // height 30 with the focus in the height box gets width 60. With the focus anywhere
            // else, both typed sizes are used.
            const double ratio = spanY != 0.0 ? std::abs(spanX / spanY) : 1.0;
            if (aspectLock->isChecked()) {
                if (focus == widthBox) {
                    h = width / ratio;
                } else if (focus == heightBox) {
                    w = ratio * height;
                }
            }
            // The sizes shown are positive; the object keeps the way its
            // corners lie.
            object->Resize(spanX < 0.0 ? -w : w, spanY < 0.0 ? -h : h);
            // The shift is measured after the resize, so corner A lands on the typed X and Y
            // whatever the resize did to it. Every selected object goes to the same place.
            object->Shift(x - object->CornerA().x, y - object->CornerA().y);
            object->Invalidate(RepaintErase::kErase);
        }
        // The card is marked modified once for the whole batch; with no card or an empty selection
        // nothing changes.
        card->SetModified(true);
    }
    // Clearing editing lets the next idle update show the values the objects now have.
    editing = false;
}

void CDlgSetPos::ShowZoomText(const QString& text) {
    zoomBox->setEditText(text);
}

void CDlgSetPos::ZoomChosen(int entry) {
    COrvikView* view = activeView ? activeView() : nullptr;
    if (view == nullptr) {
        return;
    }
    // A listed entry is taken without a range check, and the view then centres on its last snapped
    // point.
    view->SetZoom(ZoomPercentFromText(zoomBox->itemText(entry)) / 100.0);
    view->CentreOn(view->LastSnappedPoint());
}

void CDlgSetPos::ZoomTyped() {
    COrvikView* view = activeView ? activeView() : nullptr;
    if (view == nullptr) {
        return;
    }
    // The limits are whole percents, truncated from the view's zoom limits.
    const int lowest = static_cast<int>(kMinZoom * 100.0);
    const int highest = static_cast<int>(kMaxZoom * 100.0);
    const std::optional<int> percent = LeadingZoomPercent(zoomBox->currentText());
    // Text that gives no number, or a number outside the limits, is refused with a warning, and
    // the box is reset to the view's current zoom.
    if (!percent || *percent < lowest || *percent > highest) {
        ShowUserMessage(ZoomOutOfRangeMessage(lowest, highest), MessageIcon::Warning);
        ShowZoomText(view->ZoomText());
        return;
    }
    view->SetZoom(*percent / 100.0);
    view->CentreOn(view->LastSnappedPoint());
}

void CDlgSetPos::keyPressEvent(QKeyEvent* event) {
    // Enter in the zoom box is the zoom's own (ZoomTyped).
    const bool inZoomBox = zoomBox->isAncestorOf(QApplication::focusWidget());
    if (!inZoomBox && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Apply();
        event->accept();
        return;
    }
    // Other keys, and Enter in the zoom box, go on to the tool bar.
    QToolBar::keyPressEvent(event);
}
