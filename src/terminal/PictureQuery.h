#pragma once
// Asks the terminal how it draws pictures: a kitty graphics query, then the
// primary device attributes (ESC [ c), which every terminal answers, and
// answers last, so that their answer closes the question. Attribute 4 is
// sixel graphics. Where nothing answers in time (or tmux and screen, which
// answer for themselves), what the environment says decides; NPN_PICTURE
// (kitty, sixel or symbols) decides over both, except that kitty or sixel
// is not used where the terminal answered without it.

#include <string>
#include <vector>

#include "terminal/ChafaImage.h"

class PictureQuery {
 public:
  // The id of the kitty query, so that its reply is told from others.
  static constexpr int kGraphicsQueryId = 31;
  // The bytes to send; the kitty query only with askGraphics (not under
  // tmux or screen, which show it as the window title).
  static std::string QueryBytes(bool askGraphics);

  void OnGraphicsReply(int id, bool ok);
  void OnDeviceAttributes(const std::vector<int>& values);
  // The device attributes came: every answer there will be is in.
  bool answered() const { return answered_; }
  bool kitty() const { return kitty_; }
  bool sixels() const { return sixels_; }

 private:
  bool answered_ = false;
  bool kitty_ = false;
  bool sixels_ = false;
};

// The method for a terminal: NPN_PICTURE first (kitty and sixel only where
// the terminal reported them or answered nothing), then what the terminal
// answered, then what the environment said.
ImageMethod ChoosePictureMethod(ImageMethod fromEnvironment, const PictureQuery& query,
                                const char* npnPicture);
