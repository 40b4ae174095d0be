/*
 * Tells whether Control is held, from the application's current modifier state.
 */
#include "objects/keyboard_state.h"

#include <QGuiApplication>

bool ControlKeyHeld() {
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}
