/*
 * Reads the Ctrl state from Qt's application-wide keyboard modifiers.
 */
#include "objects/kinds/keyboard_state.h"

#include <QGuiApplication>

bool ControlKeyHeld() {
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}
