// A CIE Lab colour as the colour picker shows it.
#pragma once

struct LabColour {
    double lightness = 0.0; // 0..100
    double a = 0.0;
    double b = 0.0;
};
