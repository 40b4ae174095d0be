/*
 * Reads a style's or fill's colour child, either "CMYK" or the older "COLOR", keeping the inks and
 * the display colour in step. Screen colours become inks through the shared colour service, or
 * through the plain conversion when no service exists.
 */
#include "model/document/resource_colours.h"

#include "base/colour/colour_service.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_value_types.h"

CmykColour CmykFromScreenColour(ScreenColour colour) {
    const ColourService* service = ColourService::Instance();
    return service != nullptr ? service->RgbToCmyk(colour) : NaiveRgbToCmyk(colour);
}

bool ResourceColourReader::Read(CXMLReader& reader, const QString& element) {
    if (element == QLatin1String("CMYK")) {
        XmlColour inks;
        reader.ReadText(inks);
        colour = CmykColour(inks.rgb);
        displayColour = ScreenColourOf(colour);
        inksRead = true;
        return true;
    }
    if (element == QLatin1String("COLOR")) {
        XmlColour screen;
        reader.ReadText(screen);
        displayColour = ScreenColour(screen.rgb);
        // Older files write the inks as FFFFFFFF, "not set", before the
        // screen colour that holds the real one.
        if (!inksRead || colour == kInksNotSet) {
            colour = CmykFromScreenColour(displayColour);
        }
        return true;
    }
    return false;
}
