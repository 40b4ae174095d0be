// A design view on the offscreen platform with a window of known size, and
// the mouse events that drive it.
#pragma once

#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"
#include "ui/view/orvik_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Base fixture: a new design whose active card has a 950 x 270 page and snapping on, shown in a
// view with a 600 x 400 drawing area. Tests send mouse events in design points through Send, Click
// and Drag, and keys through Key.
class ViewTest : public ::testing::Test {
protected:
    ViewTest() {
        design.NewDocument();
        Card().details.pageWidth = 950;
        Card().details.pageHeight = 270;
        // With this grid, the geometry tests show points snapping to multiples of 5 units.
        Card().grid = CardGrid{50.0, true};
        view = std::make_unique<COrvikView>(design);
        ShowWindow(QSize(600, 400));
    }

    // Sizes the view so that its drawing area is exactly `client`.
    void ShowWindow(QSize client) {
        view->resize(client);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // The window's frame and scroll bars are known only once it is exposed, so the second
        // resize adds the difference between the asked and the actual viewport size. For example,
        // a 583 x 383 viewport for 600 x 400 leads to a resize to 617 x 417.
        view->resize(client + (client - view->viewport()->size()));
        QApplication::processEvents();
        ASSERT_EQ(view->viewport()->size(), client);
    }

    COrvikDoc& Card() { return *design.ActiveCard(); }
    // Uses the active card's current transform, so it follows every zoom and scroll.
    QPoint PixelOf(DesignPoint point) { return Card().transform.ToDevice(point); }

    void Send(QEvent::Type type, DesignPoint at, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF local = PixelOf(at);
        // Held buttons: none on a release, the last pressed button on a move, and the button
        // itself on a press. A move also reports no button of its own.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove       ? pressed
                                                                        : Qt::MouseButtons(button);
        QMouseEvent event(type, local, view->viewport()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        QApplication::sendEvent(view->viewport(), &event);
        // `pressed` is updated after sending, so that the moves of a drag carry the left button as
        // held.
        if (type == QEvent::MouseButtonPress) {
            pressed = button;
        } else if (type == QEvent::MouseButtonRelease) {
            pressed = Qt::NoButton;
        }
    }
    void Click(DesignPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, modifiers);
    }
    // Press at `from`, move there in steps, release at `to`.
    void Drag(DesignPoint from, DesignPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
        // The mouse passes through four points, a quarter of the way apart, and the last is `to`:
        // from 102 to 122 the moves go to 107, 112, 117 and 122.
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i) {
            Send(QEvent::MouseMove,
                 DesignPoint{from.x + (to.x - from.x) * i / kSteps,
                             from.y + (to.y - from.y) * i / kSteps},
                 Qt::LeftButton, modifiers);
        }
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the view widget, not to its viewport.
        QTest::keyClick(view.get(), key, modifiers);
    }

    COrvikMultiDoc design;
    std::unique_ptr<COrvikView> view;
    // Buttons held since the last press. Send keeps this value so it can fill in the held buttons
    // of move events.
    Qt::MouseButtons pressed = Qt::NoButton;
};
