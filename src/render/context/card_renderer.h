// One card's page as a picture, for previews and checks.
#pragma once

#include <QImage>

class COrvikDoc;

// The page at `zoom` pixels per design unit as the view shows it without
// selection, grid or rulers: white background, every object bottom first and
// the design frame, drawn at twice the size and reduced smoothly.
QImage RenderCardPage(const COrvikDoc& card, double zoom);
