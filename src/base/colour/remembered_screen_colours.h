// Screen colours of CMYK values as the CMYK-to-screen transform gave them,
// kept in a file between runs of the program: a run that finds its colours
// there shows and places them before its own transform is built, which costs
// more than a small batch of cards. The file belongs to the exact bytes of
// both profiles, to the colour engine's version as loaded and to the
// transform's flags; under any other it is not read, and a file that is not
// whole or fails its checksum is ignored.
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/colour_transform.h"
#include "base/colour/screen_colour.h"

#include <QByteArray>

#include <cstddef>
#include <filesystem>
#include <unordered_map>

using ScreenColourTable = std::unordered_map<CmykColour, ScreenColour>;

// What the file's colours belong to: the engine's version and the
// transform's flags, formats and intent, and both profiles' bytes. Empty when
// a profile cannot be read, and then nothing is read or kept.
QByteArray ScreenColoursKey(const QByteArray& cmykProfile, const QByteArray& rgbProfile,
                            const ColourEngine& engine = RunningColourEngine());

// The colours of the file at `path` when it belongs to `key`; empty when it
// is missing, belongs to another key, is not whole or fails its checksum.
ScreenColourTable ReadScreenColours(const std::filesystem::path& path, const QByteArray& key);

// Replaces the file at `path` with `colours` (at most `most` of them) for
// `key`, through a new file renamed over the old one, so that a reader never
// sees half a file. False when it could not be written.
bool WriteScreenColours(const std::filesystem::path& path, const QByteArray& key,
                        const ScreenColourTable& colours, std::size_t most);
