/*
 * Converts a screen colour to inks through the shared colour service instance, or through
 * NaiveRgbToCmyk when there is no instance.
 */
#include "document/resource_colours.h"

#include "render/colour/colour_service.h"

CmykColour CmykFromScreenColour(ScreenColour colour) {
    const ColourService* service = ColourService::Instance();
    return service != nullptr ? service->RgbToCmyk(colour) : NaiveRgbToCmyk(colour);
}
