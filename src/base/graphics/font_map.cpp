/*
 * Loads the system's fontconfig setup plus the map file and makes the result current.
 */
#include "base/graphics/font_map.h"

#include <fontconfig/fontconfig.h>

bool LoadFontMap(const std::filesystem::path& mapFile) {
    if (!std::filesystem::is_regular_file(mapFile)) {
        return false;
    }
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr) {
        return false;
    }
    const std::string name = mapFile.string();
    // Each step runs only after the one before it succeeds.
    const bool loaded =
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(name.c_str()), FcTrue) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    return loaded;
}
