#pragma once

// Registers the element of every drawable kind with the object factory, and
// the inert object for the elements this program keeps without drawing.
// Program mains and tests call it once before reading designs.
void RegisterObjectKinds();
