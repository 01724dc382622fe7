#pragma once
// The terminal window's size in cells, and in pixels where it says.

struct WindowSize {
  int rows = 25, cols = 80;
  int widthPx = 0, heightPx = 0;
};

// The size of the terminal on fd; fallback where the terminal gives none.
WindowSize QueryWindowSize(int fd, WindowSize fallback);
