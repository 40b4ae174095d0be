// What a drawing target reports about its size and resolution.
#pragma once

class QPaintDevice;

struct DeviceCaps {
    int widthMillimetres = 0;
    int heightMillimetres = 0;
    int widthPixels = 0;
    int heightPixels = 0;
    int pixelsPerInchX = 0;
    int pixelsPerInchY = 0;
};

DeviceCaps DeviceCapsOf(const QPaintDevice& device);
