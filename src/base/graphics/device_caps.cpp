/*
 * Copies a paint device's size in millimetres and pixels and its logical dots per inch into a
 * DeviceCaps record.
 */
#include "base/graphics/device_caps.h"

#include <QPaintDevice>

DeviceCaps DeviceCapsOf(const QPaintDevice& device) {
    DeviceCaps caps;
    caps.widthMillimetres = device.widthMM();
    caps.heightMillimetres = device.heightMM();
    caps.widthPixels = device.width();
    caps.heightPixels = device.height();
    caps.pixelsPerInchX = device.logicalDpiX();
    caps.pixelsPerInchY = device.logicalDpiY();
    return caps;
}
