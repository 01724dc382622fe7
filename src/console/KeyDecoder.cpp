#include "console/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "text/Cp866.h"
#include "text/Utf8.h"

namespace {

// Longest run of parameter bytes a key sequence has, and a terminal's answer
// or mouse report (marked by '?' or '<'); anything longer is swallowed up to
// its final byte.
constexpr std::size_t kMaxParameterBytes = 16;
constexpr std::size_t kMaxReportBytes = 128;
// Longest graphics reply text kept; a longer one is dropped whole.
constexpr std::size_t kMaxGraphicsReply = 256;
// Most numbers a device attributes answer may have.
constexpr std::size_t kMaxAttributes = 32;

using keys::Named;

// F1 ... F12 by number 1 ... 12.
Named FKey(int n) {
  return static_cast<Named>(static_cast<int>(Named::kF1) + n - 1);
}

// Modifier bits as xterm counts them: the parameter is 1 + these.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

KeyWord ScanKey(Named key, int mods) {
  const keys::ScanCodes& scans = keys::ScansOf(key);
  std::uint8_t scan = scans.plain;
  if (mods & (kAlt | kMeta)) {
    scan = scans.alt;
  } else if (mods & kCtrl) {
    scan = scans.ctrl;
  } else if (mods & kShift) {
    scan = scans.shift;
  }
  return keys::ScanKey(scan);
}

// Numeric parameters; 0 stands for an empty or missing one.
struct Parameters {
  std::vector<int> values{0};
  int count() const { return static_cast<int>(values.size()); }
  int At(std::size_t i) const { return i < values.size() ? values[i] : 0; }
};

// Key sequences and reports carry only digits and ';', at most maxCount
// numbers. Anything else (sub-parameters, another marker) belongs to a
// protocol we never asked for.
std::optional<Parameters> ParseParameters(std::string_view text, std::size_t maxCount = 4) {
  Parameters params;
  for (char c : text) {
    if (c == ';') {
      if (params.values.size() >= maxCount) return std::nullopt;
      params.values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& value = params.values.back();
      value = std::min(value * 10 + (c - '0'), 10000);
    } else {
      return std::nullopt;
    }
  }
  return params;
}

// The modifier bits of an xterm modifier parameter; -1 when it is none.
int ModifierBits(int parameter) {
  if (parameter == 0) return 0;
  if (parameter >= 1 && parameter <= 16) return parameter - 1;
  return -1;
}

struct Modified {
  std::optional<Named> key;
  int mods = 0;
};

// ESC [ n ~: the editing keys and F-keys of the VT220 numbering. 25 to 34 are
// Shift-F3 ... Shift-F10 on rxvt and the Linux console.
Modified TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return {Named::kHome};
    case 2:
      return {Named::kIns};
    case 3:
      return {Named::kDel};
    case 4:
    case 8:
      return {Named::kEnd};
    case 5:
      return {Named::kPgUp};
    case 6:
      return {Named::kPgDn};
    case 23:
    case 24:
      return {FKey(n - 12)};
    case 25:
    case 26:
      return {FKey(n - 22), kShift};
    case 28:
    case 29:
      return {FKey(n - 23), kShift};
    case 31:
    case 32:
    case 33:
    case 34:
      return {FKey(n - 24), kShift};
    default:
      break;
  }
  if (n >= 11 && n <= 15) return {FKey(n - 10)};
  if (n >= 17 && n <= 21) return {FKey(n - 11)};
  return {};
}

// The final letters shared by ESC [ and ESC O.
std::optional<Named> LetterKey(std::uint8_t final) {
  switch (final) {
    case 'A':
      return Named::kUp;
    case 'B':
      return Named::kDown;
    case 'C':
      return Named::kRight;
    case 'D':
      return Named::kLeft;
    case 'H':
      return Named::kHome;
    case 'F':
      return Named::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FKey(final - 'P' + 1);
    default:
      return std::nullopt;
  }
}

// rxvt's lower-case arrows: ESC [ a is Shift-Up, ESC O a Ctrl-Up.
std::optional<Named> RxvtArrow(std::uint8_t final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return LetterKey(static_cast<std::uint8_t>(final - 'a' + 'A'));
}

// The numeric keypad in application mode: ESC O p is 0, ESC O j is '*'.
std::optional<std::uint8_t> KeypadChar(std::uint8_t final) {
  constexpr std::string_view kFinals = "jklmnopqrstuvwxyX";
  constexpr std::string_view kChars = "*+,-./0123456789=";
  const auto at = kFinals.find(static_cast<char>(final));
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(kChars[at]);
}

// A byte outside any sequence.
KeyWord PlainKey(std::uint8_t byte) {
  switch (byte) {
    case 0x00:
      return keys::kCtrlAt;
    case 0x08:
    case 0x7F:
      return keys::kBackspace;
    case 0x09:
      return keys::kTab;
    case 0x0D:
      return keys::kEnter;
    default:
      return keys::CharKey(byte);
  }
}

bool IsParameterByte(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x3F;
}
bool IsFinalByte(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void KeyDecoder::Feed(std::uint8_t byte, std::int64_t nowMs) {
  nowMs_ = nowMs;
  switch (state_) {
    case State::kGround:
      return Ground(byte);
    case State::kEscape:
      return Escape(byte);
    case State::kCsi:
      return Csi(byte);
    case State::kSs3:
      return Ss3(byte);
    case State::kLinuxFKey:
      return LinuxFKey(byte);
    case State::kDiscard:
      return Discard(byte);
    case State::kUtf8:
      return Utf8(byte);
    case State::kApcStart:
      return ApcStart(byte);
    case State::kApc:
      return Apc(byte);
    case State::kApcEscape:
      return ApcEscape(byte);
    case State::kX10Mouse:
      return X10Mouse(byte);
  }
}

void KeyDecoder::Feed(std::string_view bytes, std::int64_t nowMs) {
  for (char c : bytes) Feed(static_cast<std::uint8_t>(c), nowMs);
}

int KeyDecoder::PendingDelayMs() const {
  const bool report = state_ == State::kCsi && !pending_.empty() &&
                      (pending_.front() == '?' || pending_.front() == '<');
  const bool graphics = state_ == State::kApc || state_ == State::kApcEscape;
  return report || graphics || state_ == State::kX10Mouse ? kAnswerDelayMs : kEscapeDelayMs;
}

void KeyDecoder::Timeout() {
  if (state_ == State::kEscape) {
    EmitEscapes();
  } else if ((state_ == State::kCsi || state_ == State::kSs3) && pending_.empty()) {
    // ESC [ or ESC O and nothing more: Alt-[ or Alt-O.
    const std::uint8_t introducer = state_ == State::kCsi ? '[' : 'O';
    EmitEscapes();
    Emit(keys::CharKey(introducer));
  } else if (state_ == State::kApcStart) {
    EmitEscapes();
    Emit(keys::CharKey('_'));
  }
  state_ = State::kGround;
  altPrefix_ = false;
  pending_.clear();
}

InputEvent KeyDecoder::TakeEvent() {
  if (events_.empty()) return InputEvent{KeyWord{0}};
  InputEvent next = std::move(events_.front());
  events_.pop_front();
  return next;
}

void KeyDecoder::Ground(std::uint8_t byte) {
  if (byte == 0x1B) {
    state_ = State::kEscape;
    altPrefix_ = false;
  } else if (byte >= 0x80) {
    StartUtf8(byte);
  } else {
    Emit(PlainKey(byte));
  }
}

void KeyDecoder::Escape(std::uint8_t byte) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::kCsi : State::kSs3;
    pending_.clear();
  } else if (byte == '_') {
    state_ = State::kApcStart;
  } else if (byte == 0x1B) {
    // A third Esc in a row: the oldest one can only be the Esc key.
    if (altPrefix_) Emit(keys::kEsc);
    altPrefix_ = true;
  } else {
    // Alt with a key: the Esc, then the key (the command loop reads Esc and
    // a digit as an F-key).
    EmitEscapes();
    state_ = State::kGround;
    Ground(byte);
  }
}

void KeyDecoder::Csi(std::uint8_t byte) {
  if (byte == '[' && pending_.empty()) {
    state_ = State::kLinuxFKey;
  } else if (IsFinalByte(byte) || (byte == '$' && IsDigits(pending_))) {
    FinishCsi(byte);  // '$' ends rxvt's Shift form: ESC [ 11 $
  } else if (IsParameterByte(byte)) {
    CollectParameter(byte);
  } else {
    Abandon(byte);
  }
}

void KeyDecoder::Ss3(std::uint8_t byte) {
  if (IsParameterByte(byte)) {
    CollectParameter(byte);
  } else if (IsFinalByte(byte)) {
    FinishSs3(byte);
  } else {
    Abandon(byte);
  }
}

void KeyDecoder::LinuxFKey(std::uint8_t byte) {
  if (byte < 'A' || byte > 'E') return Abandon(byte);
  state_ = State::kGround;
  const int mods = altPrefix_ ? kAlt : 0;
  altPrefix_ = false;
  Emit(ScanKey(FKey(byte - 'A' + 1), mods));
}

void KeyDecoder::Discard(std::uint8_t byte) {
  if (IsParameterByte(byte)) return;
  if (IsFinalByte(byte)) {
    state_ = State::kGround;
    altPrefix_ = false;
    return;
  }
  Abandon(byte);
}

void KeyDecoder::Abandon(std::uint8_t byte) {
  state_ = State::kGround;
  altPrefix_ = false;
  pending_.clear();
  if (byte < 0x20 || byte >= 0x7F) Ground(byte);
}

void KeyDecoder::CollectParameter(std::uint8_t byte) {
  const bool report = !pending_.empty() && (pending_.front() == '?' || pending_.front() == '<');
  if (pending_.size() >= (report ? kMaxReportBytes : kMaxParameterBytes)) {
    state_ = State::kDiscard;
    pending_.clear();
    return;
  }
  pending_.push_back(static_cast<char>(byte));
}

void KeyDecoder::FinishCsi(std::uint8_t final) {
  state_ = State::kGround;
  if (FinishReport(final)) {
    pending_.clear();
    altPrefix_ = false;
    return;
  }
  const int prefixMods = altPrefix_ ? kAlt : 0;
  altPrefix_ = false;
  const auto params = ParseParameters(pending_);
  pending_.clear();
  if (!params || params->count() > 2) return;
  const int mods = ModifierBits(params->At(1));
  if (mods < 0) return;

  Modified key;
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    key = TildeKey(params->At(0));
    if (final == '$' || final == '@') key.mods |= kShift;
    if (final == '^' || final == '@') key.mods |= kCtrl;
  } else if (params->At(0) <= 1) {
    if (final == 'Z') {
      key.key = Named::kBackTab;
    } else if (const auto arrow = RxvtArrow(final)) {
      key = {arrow, kShift};
    } else {
      key.key = LetterKey(final);
    }
  }
  if (key.key) Emit(ScanKey(*key.key, key.mods | mods | prefixMods));
}

// The terminal's own reports: device attributes, cursor position and mouse.
// False when the sequence is a key.
bool KeyDecoder::FinishReport(std::uint8_t final) {
  const char marker = pending_.empty() ? '\0' : pending_.front();
  if (marker == '<') {
    EmitPrefixEscape();
    FinishMouse(final);
    return true;
  }
  if (marker == '?' || marker == '>' || marker == '=') {
    // Every private answer is swallowed; the ones asked for are kept.
    EmitPrefixEscape();
    if (marker != '?') return true;
    const auto params = ParseParameters(std::string_view(pending_).substr(1), kMaxAttributes);
    if (!params) return true;
    if (final == 'c') EmitAnswer(DeviceAttributes{params->values});
    if (final == 'R' && params->count() >= 2) {
      EmitAnswer(CursorReport{params->At(0), params->At(1)});
    }
    return true;
  }
  if (final == 'M' && pending_.empty()) {
    EmitPrefixEscape();
    state_ = State::kX10Mouse;
    return true;
  }
  if (final != 'R') return false;
  const auto params = ParseParameters(pending_);
  if (!params || params->count() != 2) return false;
  // Row 1 spells F3 with a modifier: a report only when one is awaited.
  if (params->At(0) < 2 && cursorReportsExpected_ == 0) return false;
  if (cursorReportsExpected_ > 0) --cursorReportsExpected_;
  EmitPrefixEscape();
  EmitAnswer(CursorReport{params->At(0), params->At(1)});
  return true;
}

// ESC [ < b ; x ; y M (press) or m (release).
void KeyDecoder::FinishMouse(std::uint8_t final) {
  const auto params = ParseParameters(std::string_view(pending_).substr(1), 3);
  if (!params || params->count() != 3 || (final != 'M' && final != 'm')) return;
  MouseReport(params->At(0), params->At(1), params->At(2), final == 'm');
}

// ESC [ M then the button code, the column and the row, each plus 32; a
// release is button code 3.
void KeyDecoder::X10Mouse(std::uint8_t byte) {
  if (byte < 32) return Abandon(byte);
  pending_.push_back(static_cast<char>(byte));
  if (pending_.size() < 3) return;
  state_ = State::kGround;
  const int code = static_cast<std::uint8_t>(pending_[0]) - 32;
  const int col = static_cast<std::uint8_t>(pending_[1]) - 32;
  const int row = static_cast<std::uint8_t>(pending_[2]) - 32;
  pending_.clear();
  MouseReport(code, col, row, (code & 64) == 0 && (code & 3) == 3);
}

// Bit 5 of the code is motion, bit 6 the wheel, bit 7 the extra buttons;
// bits 2-4 are Shift, Meta and Ctrl, which change nothing here.
void KeyDecoder::MouseReport(int code, int col, int row, bool released) {
  MouseEvent event;
  event.col = col;
  event.row = row;
  if ((code & 32) || (code & 128)) return;
  if (code & 64) {
    if (released || (code & 3) > 1) return;  // sideways wheels do nothing here
    event.kind = (code & 3) == 0 ? MouseEvent::Kind::kWheelUp : MouseEvent::Kind::kWheelDown;
    event.button = MouseEvent::Button::kNone;
    // Measured from the last report passed on, so a long run of reports
    // never melts into one.
    if (lastWheel_ == event && nowMs_ - lastWheelMs_ <= kSameNotchMs) return;
    lastWheel_ = event;
    lastWheelMs_ = nowMs_;
    return EmitMouse(event);
  }
  if (released || (code & 3) == 3) return;  // releases only end a click
  event.button = static_cast<MouseEvent::Button>(code & 3);
  const bool again = lastPress_ && lastPress_->button == event.button &&
                     lastPress_->row == event.row && lastPress_->col == event.col &&
                     nowMs_ - lastPressMs_ <= kDoubleClickMs;
  if (again) {
    event.kind = MouseEvent::Kind::kDoubleClick;
    lastPress_.reset();  // a third press starts a new click
  } else {
    lastPress_ = event;
    lastPressMs_ = nowMs_;
  }
  EmitMouse(event);
}

void KeyDecoder::FinishSs3(std::uint8_t final) {
  state_ = State::kGround;
  const bool alt = altPrefix_;
  altPrefix_ = false;
  const auto params = ParseParameters(pending_);
  pending_.clear();
  if (!params || params->count() > 2) return;
  // Old xterm and Konsole send the modifier alone: ESC O 3 P is Alt-F1.
  const int modParam = params->count() == 2 ? params->At(1) : params->At(0);
  if (params->count() == 2 && params->At(0) > 1) return;
  const int mods = ModifierBits(modParam);
  if (mods < 0) return;

  if (final == 'M' || KeypadChar(final)) {
    // The keypad types as the main keys do: Alt comes as Esc before the key.
    if (alt) Emit(keys::kEsc);
    Emit(final == 'M' ? keys::kEnter : keys::CharKey(*KeypadChar(final)));
    return;
  }
  Modified key{LetterKey(final), 0};
  if (const auto arrow = RxvtArrow(final)) key = {arrow, kCtrl};
  if (key.key) Emit(ScanKey(*key.key, key.mods | mods | (alt ? kAlt : 0)));
}

void KeyDecoder::EmitPrefixEscape() {
  if (altPrefix_) Emit(keys::kEsc);
  altPrefix_ = false;
}

void KeyDecoder::ApcStart(std::uint8_t byte) {
  if (byte == 'G') {
    state_ = State::kApc;
    pending_.clear();
    replyTooLong_ = false;
    return;
  }
  // Alt-_ and then another key.
  EmitEscapes();
  Emit(keys::CharKey('_'));
  state_ = State::kGround;
  Ground(byte);
}

void KeyDecoder::Apc(std::uint8_t byte) {
  if (byte == 0x1B) {
    state_ = State::kApcEscape;
  } else if (byte == 0x07) {
    FinishGraphicsReply();
  } else if (byte < 0x20 || byte == 0x7F) {
    Abandon(byte);
  } else if (pending_.size() < kMaxGraphicsReply) {
    pending_.push_back(static_cast<char>(byte));
  } else {
    replyTooLong_ = true;
  }
}

void KeyDecoder::ApcEscape(std::uint8_t byte) {
  if (byte == '\\') return FinishGraphicsReply();
  // The reply broke off; the Esc begins something new.
  state_ = State::kEscape;
  altPrefix_ = false;
  pending_.clear();
  Escape(byte);
}

// "i=31;OK" or "i=31;ENOENT:message": the keys before ';', the message after.
void KeyDecoder::FinishGraphicsReply() {
  state_ = State::kGround;
  EmitPrefixEscape();
  if (std::exchange(replyTooLong_, false)) return pending_.clear();
  const std::string_view text = pending_;
  const std::size_t semicolon = text.find(';');
  GraphicsReply reply;
  reply.message =
      std::string(semicolon == std::string_view::npos ? "" : text.substr(semicolon + 1));
  reply.ok = reply.message == "OK";
  std::string_view control = text.substr(0, semicolon);
  while (!control.empty()) {
    const std::size_t comma = control.find(',');
    const std::string_view item = control.substr(0, comma);
    if (item.size() > 2 && item.substr(0, 2) == "i=") {
      const auto id = ParseParameters(item.substr(2), 1);
      if (id) reply.id = id->At(0);
    }
    control = comma == std::string_view::npos ? "" : control.substr(comma + 1);
  }
  EmitAnswer(std::move(reply));
  pending_.clear();
}

void KeyDecoder::EmitEscapes() {
  Emit(keys::kEsc);
  if (altPrefix_) Emit(keys::kEsc);
  altPrefix_ = false;
}

void KeyDecoder::StartUtf8(std::uint8_t lead) {
  const int length = utf8::SequenceLength(lead);
  if (length < 2) return;  // a stray continuation byte or no lead byte at all
  utf8Missing_ = length - 1;
  pending_.assign(1, static_cast<char>(lead));
  state_ = State::kUtf8;
}

void KeyDecoder::Utf8(std::uint8_t byte) {
  if (!utf8::IsContinuation(byte)) {
    // The character broke off: drop it and read the byte afresh.
    state_ = State::kGround;
    pending_.clear();
    return Ground(byte);
  }
  pending_.push_back(static_cast<char>(byte));
  if (--utf8Missing_ > 0) return;
  state_ = State::kGround;
  // Overlong forms, surrogates and characters without an 866 byte are dropped.
  const auto decoded = utf8::DecodeAt(pending_, 0);
  pending_.clear();
  if (decoded) EmitCharacter(decoded->codepoint);
}

// xterm and mlterm send Alt with a key as the key's character plus 0x80,
// in UTF-8: Alt-1 is U+00B1, Alt-0 U+00B0, Alt-p U+00F0, Alt-P U+00D0.
void KeyDecoder::EmitCharacter(char32_t codepoint) {
  const auto ch = cp866::FromCodepoint(codepoint);
  std::optional<std::uint8_t> scan;
  if (codepoint >= 0xB0 && codepoint <= 0xB9) {
    scan = keys::AltDigitScan(static_cast<int>(codepoint - 0xB0));
  } else if (codepoint == 0xF0 || codepoint == 0xD0) {
    scan = keys::kAltPScan;
  }
  if (scan) {
    Emit(static_cast<KeyWord>(keys::ScanKey(*scan) | ch.value_or(0)));
  } else if (ch) {
    Emit(keys::CharKey(*ch));
  }
}
