#pragma once
// Pictures as PNG images with the 16-colour EGA palette, through libpng:
// what npnwrk writes for a drawing and what kitty and iTerm2 are sent.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "picture/IndexedImage.h"

// libpng could not make the image (no memory, a size it refuses).
struct PngError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An image of EGA colour indices as a PNG with the EGA palette, four bits a
// pixel; throws PngError when libpng cannot make it.
std::vector<std::uint8_t> WritePng(const IndexedImage& image);
