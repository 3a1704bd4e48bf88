// Bytes from a terminal or a pipe turned into DOS key codes (character code
// plus PC scan code). Pure functions and a small stateful decoder, shared by
// the key sources, so the tables can be tested without a terminal.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/keys.h"

namespace zelk {

// How ESC and bytes above 127 are read.
//   stream:   ESC starts a sequence only before '[' or 'O'; any other ESC is the
//             Esc key. A byte that is not UTF-8 is a key of its own (CP437).
//   terminal: ESC followed at once by a letter is Alt-letter, and so is a letter
//             with the meta bit set; a lone ESC (the typist paused) is Esc.
enum class key_input { stream, terminal };

struct decode_result {
  std::size_t used;  // bytes consumed; 0 means more bytes are needed first
  bool has_key;      // false when the bytes stood for nothing we know (dropped)
  key_event key;
};

// Decodes the key at the start of bytes[0..length), length > 0. `settled` says
// that no more bytes are coming soon (input ended, or the typist paused), so
// an unfinished prefix stands for itself instead of waiting for more.
decode_result decode_key(const unsigned char* bytes, std::size_t length, bool settled,
                         key_input mode);

// PC scan code of Alt with a letter (either case), 0 for anything else.
unsigned char alt_scan_code(unsigned char letter);

// Key events for the keys that have a character code and a scan code.
constexpr key_event enter_key{key_code::enter, scan::enter};
constexpr key_event escape_key{key_code::esc, scan::esc};
constexpr key_event backspace_key{key_code::backspace, scan::backspace};
constexpr key_event tab_key{key_code::horizontal_tab, scan::horizontal_tab};

// Holds the bytes read so far and hands out keys one at a time. In stream mode
// a "\r\n" pair is one Enter even when the two bytes arrive in separate reads.
class key_decoder {
 public:
  static constexpr std::size_t capacity = 256;

  explicit key_decoder(key_input mode) : mode_(mode) {}

  // Free room for the next read, and telling the decoder how much was read.
  unsigned char* space() { return buffer_ + length_; }
  std::size_t room() const { return capacity - length_; }
  void added(std::size_t n) { length_ += n; }
  void feed(const unsigned char* bytes, std::size_t n);

  // The next key; nothing when the bytes are used up or an unfinished
  // sequence waits for more (see decode_key for `settled`).
  std::optional<key_event> next(bool settled);
  bool empty() const { return length_ == 0; }

 private:
  void consume(std::size_t n);

  key_input mode_;
  unsigned char buffer_[capacity];
  std::size_t length_ = 0;
  bool after_cr_ = false;
};

}  // namespace zelk
