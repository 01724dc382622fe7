#pragma once
// Package drawings as PNG images, through libpng.

#include <cstdint>
#include <span>
#include <vector>

#include "picture/IndexedImage.h"

// A PNG image as EGA colour indices: each pixel becomes the nearest colour of
// the EGA palette, after a transparent pixel is laid over black. A file that
// is not a readable PNG throws a DataError with libpng's reason. With a
// required size, an image of another size is refused from its header, before
// any pixel is decoded.
IndexedImage ReadPng(std::span<const std::uint8_t> png, int requiredWidth = 0,
                     int requiredHeight = 0);

// An image of EGA colour indices as a PNG with the 16-colour EGA palette.
std::vector<std::uint8_t> WritePng(const IndexedImage& image);
