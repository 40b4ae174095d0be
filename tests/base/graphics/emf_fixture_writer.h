// Metafiles recorded through a third-party recording library, for playing
// back in the player's tests. Kept free of the library's own headers, which
// define the same platform names as our drawing layer.
#pragma once

#include <string>
#include <vector>

// Each scene is recorded on a frame exactly 100 x 100 reference pixels large,
// so that logical unit (x, y) of the default mapping lands on pixel (x, y) of
// a 100 x 100 target.
enum class EmfScene {
    RedRectangle,       // red (255,0,0) rectangle 20..80 square, black 1-px outline
    WidePen,            // geometric blue pen 12 units wide, horizontal line at y = 50
    HatchedRectangle,   // green horizontal hatch over 10..90, transparent background
    AnisotropicMapping, // window 0..1000 onto viewport 0..100: rectangle 200..400 -> 20..40
    WorldTransform,     // rectangle 0..20 moved by (60, 60)
    ShortPolygons,      // 16-bit polygon triangle and poly-polygon of two squares
    BezierCurve,        // bezier from (10,90) to (90,90) bulging to y ~ 30
    FilledPath,         // path of an ellipse 20..80, filled magenta, no outline
    Text,               // "ABC" in black 30 units high at (10, 30)
    SavedState,         // red brush saved, blue selected, restored: red square 30..70
    Arcs,               // upper half of the circle in 10..50; line from (5, 95), upper half
                        // of the circle in 40..80 x 60..100 ending at (40, 80), line to (40, 95)
};

std::vector<unsigned char> RecordEmfScene(EmfScene scene, const std::string& scratchFile);
