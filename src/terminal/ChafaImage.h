#pragma once
// Renders a picture for the terminal: as real pixels where the terminal
// speaks kitty graphics, sixels or iTerm2 images, as coloured Unicode block
// symbols elsewhere. The blocks come from libchafa, sixels from the palette
// indices directly (terminal/SixelImage.h), and kitty and iTerm2 get the
// picture's PNG (terminal/PngGraphics.h). The bytes are made without a
// terminal, so they can be tested and measured.

#include <string>
#include <string_view>

#include "picture/IndexedImage.h"

enum class ImageMethod { kSymbols, kSixels, kKitty, kIterm2 };

// What the picture is drawn for: the terminal's size and how it shows pixels.
struct ImageTarget {
  int cols = 80;  // terminal size in cells
  int rows = 25;
  int cellWidthPx = 10;  // one cell in pixels (from TIOCGWINSZ where it says)
  int cellHeightPx = 20;
  ImageMethod method = ImageMethod::kSymbols;
  bool trueColour = false;   // symbols: 24-bit colour, else the 240 fixed colours
  bool basicGlyphs = false;  // symbols: only the half blocks every console font has
  bool noColours = false;    // symbols: a terminal without colours; the drawing's
                             // non-black pixels in the terminal's own ink, no colour codes
  bool captionRow = false;   // the last row is kept for a line of text under the picture
};

// Where the picture goes: 1-based top-left cell and its size in cells.
struct ImagePlacement {
  int row = 1, col = 1;
  int widthCells = 1, heightCells = 1;
};

// Whether the program runs under tmux or screen (TMUX set, TERM screen* or
// tmux*): they pass no graphics through to the terminal outside, and take
// the graphics escapes for their own (the window title).
bool UnderMultiplexer(char** envp);

// The method and colours for the terminal that the environment describes
// (TERM, COLORTERM, TMUX, the terminal's own variables); size fields are left
// at their defaults.
ImageTarget DetectImageTarget(char** envp);

// The largest 4:3 area (as the old display showed the picture) centred in the
// terminal. The pixel methods keep the last row free, so that the terminal
// does not scroll when its cursor moves on past the picture; so does a
// picture with a caption, which goes there.
ImagePlacement PlaceImage(const ImageTarget& target);

// The bytes that write the caption (code page 866) centred on the terminal's
// last row in its default colours, cut to leave the last column free so
// that nothing scrolls; empty for no caption.
std::string CaptionBytes(std::string_view caption, const ImageTarget& target);

// The bytes that draw the image at PlaceImage's size from the current cursor
// position, which the caller puts at PlaceImage's top-left. Symbols come row
// by row with relative cursor moves, and the attributes are reset at the end.
std::string RenderImageBytes(const IndexedImage& image, const ImageTarget& target);

// What takes the picture off the screen again where clearing the text does
// not (kitty keeps images apart from the text); empty for the other methods.
std::string ImageEraseBytes(ImageMethod method);
