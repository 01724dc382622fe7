#pragma once
// Sixel images written straight from the palette indices: every colour of
// the drawing exactly in the EGA colours, in at most 16 colour registers (a
// VT340, and xterm as one, has no more). A general-purpose encoder builds a
// palette by sampling the picture and can miss a colour that covers little
// of it, or need more registers than the terminal has.

#include <string>

#include "picture/IndexedImage.h"

// The image scaled to width x height by taking the nearest source pixel.
IndexedImage ScaleNearest(const IndexedImage& image, int width, int height);

// The sixel sequence (DCS ... ST) that draws the image pixel for pixel from
// the cursor position, in the EGA colours of its indices (low four bits).
// The sixel bands are six pixels high, so its height is best a multiple of 6.
std::string SixelBytes(const IndexedImage& image);
