#pragma once
// Pictures for terminals that take a PNG file and scale it themselves: the
// kitty graphics protocol (format 100) and iTerm2's inline images. Both are
// sent the drawing's own PNG and told the cells to fill, so a picture costs
// about its PNG whatever the terminal's size.

#include <cstdint>
#include <string>
#include <vector>

// kitty: transmit and show the PNG at the cursor, scaled to cols x rows
// cells, in chunks of 4096 base64 characters; the terminal sends no reply.
std::string KittyPngBytes(const std::vector<std::uint8_t>& png, int cols, int rows);
// iTerm2: an inline file, shown at the cursor over cols x rows cells.
std::string Iterm2PngBytes(const std::vector<std::uint8_t>& png, int cols, int rows);
