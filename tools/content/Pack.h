// Writes media.pack from the builder's files, through the engine's own pack writer and the build's pack key.
#pragma once

#include "Builder.h"

#include <string>
#include <vector>

namespace content {

// Encodes the pack into `bytes`; names use '/' and are stored the way the game looks them up.
bool EncodePack(std::vector<PackEntry> const& entries, std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace content
