// The font map shipped with the program: the faces that designs name, mapped
// to installed equivalents. Loaded before the application object exists so
// that the painter's font lookups and fontconfig's agree.
#pragma once

#include <filesystem>

inline constexpr const char* kFontMapFileName = "corvessa-fonts.conf";

// Makes fontconfig's current configuration the system's plus this file; false
// when it is missing or cannot be parsed, and the system's configuration then
// serves alone.
bool LoadFontMap(const std::filesystem::path& mapFile);
