#pragma once

// Whether Ctrl is held at this moment, as the last input event reported it.
bool ControlKeyHeld();
