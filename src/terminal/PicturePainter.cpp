#include "terminal/PicturePainter.h"

#include <algorithm>
#include <string>

#include "terminal/CursesHeader.h"
#include "terminal/RawOutput.h"

PicturePainter::~PicturePainter() {
  End();
}

void PicturePainter::Show(const IndexedImage& image, std::string_view caption,
                          const WindowSize& size) {
  image_ = &image;
  caption_ = caption;
  Draw(size);
}

void PicturePainter::Redraw(const WindowSize& size) {
  if (image_) Draw(size);
}

void PicturePainter::End() {
  if (!image_) return;
  WriteAll(fd_, ImageEraseBytes(target_.method));
  image_ = nullptr;
}

void PicturePainter::Draw(const WindowSize& size) {
  target_.cols = size.cols;
  target_.rows = size.rows;
  // Cell size from the window's pixel size where the terminal gives it.
  const bool pixelsKnown = size.widthPx > 0 && size.heightPx > 0;
  target_.cellWidthPx = pixelsKnown ? std::max(size.widthPx / size.cols, 1) : 10;
  target_.cellHeightPx = pixelsKnown ? std::max(size.heightPx / size.rows, 1) : 20;
  target_.captionRow = !caption_.empty();

  // curses clears the screen and leaves the terminal in its default colours;
  // the picture goes straight to the terminal and ends in those colours
  // again, so curses' picture of the terminal stays true.
  WriteAll(fd_, ImageEraseBytes(target_.method));
  werase(stdscr);
  clearok(curscr, TRUE);
  curs_set(0);
  refresh();
  const ImagePlacement place = PlaceImage(target_);
  WriteAll(fd_, "\x1b[" + std::to_string(place.row) + ";" + std::to_string(place.col) + "H" +
                    RenderImageBytes(*image_, target_) + CaptionBytes(caption_, target_));
}
