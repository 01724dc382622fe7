#pragma once
// How the PC attribute byte shows on a terminal: the colour pairs to define
// and the pair and attributes of each cell. Pure, so that the colours can be
// tested; CursesSession and ScreenPainter hand the result to curses.
//
// Where the terminal can show exact colours (24-bit, or the 256-colour
// palette whose colours 16-255 every terminal defines alike), the screen is
// drawn in the standard EGA/VGA text colours, so it reads the same in every
// terminal theme. With 16 or 8 colours, or when asked to, the terminal's own
// palette is used: PC colour order is black, blue, green, cyan, red, magenta,
// brown, grey; the terminal's (ANSI, curses) order is black, red, green,
// yellow, blue, magenta, cyan, white; there the roles whose EGA pair does not
// read in common palettes show in their palette attribute (ColourRoles.h).
// Blink (bit 7) is not shown.

#include <cstdint>
#include <vector>

enum class ColourDepth {
  kTrueColour,  // the EGA colours as 24-bit values
  k256,         // the EGA colours as the nearest of the 256-colour palette
  kSixteen,     // the terminal's 16 foreground colours on 8 backgrounds
  kEight,       // the terminal's 8 colours; bright foregrounds in bold
  kNone,        // no colours: reverse, bold and underline keep the roles apart
};

// What the terminal says of itself: curses' colour and pair counts (a
// terminfo entry with direct colour, RGB, reports 2^24 colours) and the
// NPN_COLORS setting ("terminal" keeps the terminal's palette).
struct ColourCapabilities {
  bool hasColours = false;
  int colours = 0;
  int pairs = 0;
  const char* npnColors = nullptr;
};

// Pair 0 stays the terminal's own colours, so 129 pairs are needed for each
// attribute's own pair, and 64 for kEight.
ColourDepth ChooseColourDepth(const ColourCapabilities& terminal);

// A PC colour (0-15) as a terminal colour number of the 16-colour palette.
short TerminalColour(int pcColour);
// The index of the 256-colour palette (16-255) nearest to a 24-bit colour.
int Nearest256(std::uint32_t rgb);
// The 24-bit colour of a 256-colour palette index (16-255).
std::uint32_t Palette256(int index);

struct ColourPair {
  short number;
  int foreground;  // curses colour numbers: palette indices or, for
  int background;  // kTrueColour, 24-bit values
};
// Every pair that CellStyleFor uses, to be defined once at start.
std::vector<ColourPair> ColourPairs(ColourDepth depth);

struct CellStyle {
  short pair = 0;
  bool bold = false;
  bool dim = false;
  bool reverse = false;
  bool underline = false;
  bool blank = false;  // show a blank: the character would be invisible anyway
};
CellStyle CellStyleFor(std::uint8_t attr, ColourDepth depth);
