#include "terminal/TerminalColours.h"

#include <array>
#include <limits>
#include <string_view>

#include "console/ColourRoles.h"
#include "picture/IndexedImage.h"

namespace {

// PC colour 0-7 -> terminal colour number.
constexpr std::array<short, 8> kPcToTerminal = {0, 4, 2, 6, 1, 5, 3, 7};
// The six levels of each primary in the 256-colour cube (indices 16-231).
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kDirectColours = 1 << 24;

// kEight: pair bg * 8 + fg for the 8 x 8 combinations but black on black,
// which pair 0 (the terminal's own colours) takes the place of.
short EightColourPair(int fg, int bg) {
  return static_cast<short>(bg * 8 + fg);
}
// The other depths: one pair for each of the 16 x 8 combinations.
short SixteenColourPair(int fg, int bg) {
  return static_cast<short>(1 + bg * 16 + fg);
}

int Channel(std::uint32_t rgb, int shift) {
  return static_cast<int>((rgb >> shift) & 0xFF);
}

long Distance(std::uint32_t a, std::uint32_t b) {
  long sum = 0;
  for (int shift : {16, 8, 0}) {
    const long d = Channel(a, shift) - Channel(b, shift);
    sum += d * d;
  }
  return sum;
}

// A PC colour as the curses colour number of a depth with exact colours.
int ExactColour(int pcColour, ColourDepth depth) {
  const std::uint32_t rgb = kEgaPalette[pcColour & 15];
  return depth == ColourDepth::kTrueColour ? static_cast<int>(rgb) : Nearest256(rgb);
}

// Without colours the roles of the screens stay apart by their grounds: the
// dark grounds (black, and the list's blue) are plain text, the light grey of
// boxes, the card and the highlight is reversed, and the coloured grounds of
// values and typed fields (cyan, and the rest) are underlined; a bright
// foreground is bold.
CellStyle MonochromeStyle(int fg, int bg) {
  CellStyle style;
  style.reverse = bg == 7;
  style.underline = bg >= 2 && bg <= 6;
  style.bold = (fg & 8) != 0;
  style.blank = fg == bg;  // the same colour on itself: nothing to see
  return style;
}

}  // namespace

ColourDepth ChooseColourDepth(const ColourCapabilities& terminal) {
  if (!terminal.hasColours) return ColourDepth::kNone;
  const bool ownPalette = terminal.npnColors && std::string_view(terminal.npnColors) == "terminal";
  const bool pairsForEach = terminal.pairs > 128;
  if (!ownPalette && pairsForEach) {
    if (terminal.colours >= kDirectColours) return ColourDepth::kTrueColour;
    if (terminal.colours >= 256) return ColourDepth::k256;
  }
  if (terminal.colours >= 16 && pairsForEach) return ColourDepth::kSixteen;
  if (terminal.colours >= 8 && terminal.pairs >= 64) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

short TerminalColour(int pcColour) {
  return static_cast<short>(kPcToTerminal[pcColour & 7] + (pcColour & 8));
}

std::uint32_t Palette256(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return grey << 16 | grey << 8 | grey;
  }
  const int cube = index - 16;
  const auto level = [](int i) { return static_cast<std::uint32_t>(kCubeLevels[i]); };
  return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

// Indices 0-15 are left out: they are the terminal's theme.
int Nearest256(std::uint32_t rgb) {
  int best = 16;
  long bestDistance = std::numeric_limits<long>::max();
  for (int index = 16; index < 256; ++index) {
    const long d = Distance(rgb, Palette256(index));
    if (d < bestDistance) {
      best = index;
      bestDistance = d;
    }
  }
  return best;
}

std::vector<ColourPair> ColourPairs(ColourDepth depth) {
  std::vector<ColourPair> pairs;
  switch (depth) {
    case ColourDepth::kTrueColour:
    case ColourDepth::k256:
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
          pairs.push_back(
              {SixteenColourPair(fg, bg), ExactColour(fg, depth), ExactColour(bg, depth)});
        }
      }
      break;
    case ColourDepth::kSixteen:
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
          pairs.push_back({SixteenColourPair(fg, bg), TerminalColour(fg), TerminalColour(bg)});
        }
      }
      break;
    case ColourDepth::kEight:
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = bg == 0 ? 1 : 0; fg < 8; ++fg) {
          pairs.push_back({EightColourPair(fg, bg), TerminalColour(fg), TerminalColour(bg)});
        }
      }
      break;
    case ColourDepth::kNone:
      break;
  }
  return pairs;
}

CellStyle CellStyleFor(std::uint8_t screenAttr, ColourDepth depth) {
  const bool ownPalette = depth == ColourDepth::kSixteen || depth == ColourDepth::kEight;
  const std::uint8_t attr = ownPalette ? PaletteAttr(screenAttr) : screenAttr;
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  const bool bright = fg & 8;
  CellStyle style;
  switch (depth) {
    case ColourDepth::kTrueColour:
    case ColourDepth::k256:
    case ColourDepth::kSixteen:
      style.pair = SixteenColourPair(fg, bg);
      break;
    case ColourDepth::kEight:
      if ((fg & 7) == 0 && bg == 0) {
        // Black on black has no pair: grey on black, blank or dim.
        style.pair = EightColourPair(7, 0);
        style.dim = bright;
        style.blank = !bright;
      } else {
        style.pair = EightColourPair(fg & 7, bg);
        style.bold = bright;
      }
      break;
    case ColourDepth::kNone:
      style = MonochromeStyle(fg, bg);
      break;
  }
  return style;
}
