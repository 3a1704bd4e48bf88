/*
 * Turns raw input bytes into key events. key_decoder buffers the bytes, and next() hands the front
 * of the buffer to decode_key, which branches on the first byte: ESC, a byte above 127 or a plain
 * one. The branches keep no state and return how many bytes they took, so an unfinished sequence
 * is decoded again from its start once more bytes arrive. The settled flag ends the waiting: a
 * partial sequence then counts as what its first bytes mean alone.
 */
#include "platform/key_decoder.h"

#include <cstring>

#include "platform/cp437.h"

namespace zelk {
namespace {

constexpr key_event no_key{0, 0};

// Alt-A .. Alt-Z, the rows of the PC keyboard.
constexpr unsigned char alt_scan[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

decode_result key(std::size_t used, key_event k) { return {used, true, k}; }
decode_result dropped(std::size_t used) { return {used, false, no_key}; }
// Taking zero bytes is the signal to wait: next() leaves the buffer as it is and returns nothing.
// Only empty or unsettled input is answered this way.
decode_result need_more() { return {0, false, no_key}; }
key_event extended(unsigned char scan_code) { return {0, scan_code}; }

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The number after "ESC [" as in ESC [ 15 ~ (the first parameter), 0 if none.
int first_parameter(const unsigned char* params, std::size_t n) {
  int value = 0;
  // Stopping at the first non-digit ignores modifiers: ESC [ 3 ; 5 ~ gives 3, so Ctrl-Delete reads
  // as Delete.
  for (std::size_t i = 0; i < n && params[i] >= '0' && params[i] <= '9'; ++i)
    value = value * 10 + (params[i] - '0');
  return value;
}

// Keys of the "ESC [ number ~" family (vt220, xterm, rxvt, the Linux console).
std::optional<unsigned char> tilde_key(int number) {
  switch (number) {
    case 1:
    case 7:
      return scan::home;
    case 2:
      return scan::insert;
    case 3:
      return scan::del;
    case 4:
    case 8:
      return scan::end;
    case 5:
      return scan::page_up;
    case 6:
      return scan::page_down;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<unsigned char>(scan::f1 + number - 11);
    // The numbering skips 16, hence the second base: 15 gives F5 (f1 + 4), 17 gives F6 and 21
    // gives F10.
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<unsigned char>(scan::f6 + number - 17);
    default:
      return std::nullopt;
  }
}

// Final letters shared by "ESC [" and "ESC O": cursor keys, Home, End, F1-F4.
std::optional<unsigned char> letter_key(unsigned char final_byte) {
  switch (final_byte) {
    case 'A':
      return scan::up;
    case 'B':
      return scan::down;
    case 'C':
      return scan::right;
    case 'D':
      return scan::left;
    case 'H':
      return scan::home;
    case 'F':
      return scan::end;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return static_cast<unsigned char>(scan::f1 + final_byte - 'P');
    default:
      return std::nullopt;
  }
}

decode_result plain_byte(unsigned char b) {
  switch (b) {
    case '\r':
    case '\n':
      return key(1, enter_key);
    case '\b':
    case 127:  // DEL, what most terminals send for Backspace
      return key(1, backspace_key);
    case '\t':
      return key(1, tab_key);
    case ' ':
      return key(1, {key_code::space, scan::space});
    case '\0':
      return dropped(1);
    default:
      return key(1, {b, 0});
  }
}

// bytes[0] is ESC, bytes[1] is '['.
decode_result control_sequence(const unsigned char* bytes, std::size_t length, bool settled) {
  // Once settled, only the ESC is taken; a '[' after it stays in the buffer and comes out next as
  // an ordinary key.
  if (length < 3) return settled ? key(1, escape_key) : need_more();
  // The Linux console's F1-F5: ESC [ [ A .. ESC [ [ E.
  if (bytes[2] == '[') {
    if (length < 4) return settled ? key(1, escape_key) : need_more();
    if (bytes[3] >= 'A' && bytes[3] <= 'E')
      return key(4, extended(static_cast<unsigned char>(scan::f1 + bytes[3] - 'A')));
    return dropped(4);
  }
  std::size_t i = 2;
  while (i < length && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;  // parameters
  std::size_t params_end = i;
  while (i < length && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;  // intermediates
  if (i == length) return settled ? key(1, escape_key) : need_more();
  unsigned char final_byte = bytes[i];
  // Only the ESC is taken here, so the bytes after it are decoded afresh. A well-formed but
  // unknown sequence is instead dropped whole below, lest its tail appear as typed characters.
  if (final_byte < 0x40 || final_byte > 0x7E) return key(1, escape_key);  // not a sequence
  std::size_t used = i + 1;
  bool private_params = params_end > 2 && bytes[2] >= 0x3C;  // '<' '=' '>' '?': reports
  if (private_params || params_end != i) return dropped(used);
  if (final_byte == '~') {
    auto scan_code = tilde_key(first_parameter(bytes + 2, params_end - 2));
    return scan_code ? key(used, extended(*scan_code)) : dropped(used);
  }
  auto scan_code = letter_key(final_byte);
  return scan_code ? key(used, extended(*scan_code)) : dropped(used);
}

// bytes[0] is ESC, bytes[1] is 'O'.
decode_result single_shift(const unsigned char* bytes, std::size_t length, bool settled,
                           key_input mode) {
  if (length < 3) {
    if (!settled) return need_more();
    // Alone, "ESC O" is what a terminal sends for Alt-O.
    return mode == key_input::terminal ? key(2, extended(alt_scan_code('O'))) : key(1, escape_key);
  }
  unsigned char c = bytes[2];
  if (auto scan_code = letter_key(c)) return key(3, extended(*scan_code));
  if (c == 'M') return key(3, enter_key);  // keypad Enter
  if (c >= 'p' && c <= 'y') return key(3, {static_cast<unsigned char>('0' + c - 'p'), 0});
  static const char keypad_operators[] = "*+,-./";  // ESC O j .. ESC O o
  if (c >= 'j' && c <= 'o')
    return key(3, {static_cast<unsigned char>(keypad_operators[c - 'j']), 0});
  return dropped(3);
}

decode_result escape(const unsigned char* bytes, std::size_t length, bool settled, key_input mode) {
  if (length < 2) return settled ? key(1, escape_key) : need_more();
  unsigned char next = bytes[1];
  if (next == '[') return control_sequence(bytes, length, settled);
  if (next == 'O') return single_shift(bytes, length, settled, mode);
  // A terminal sends Alt with a letter as ESC and the letter; in a stream the same two bytes are
  // two separate keys.
  if (mode == key_input::terminal && is_letter(next)) return key(2, extended(alt_scan_code(next)));
  return key(1, escape_key);
}

// bytes[0] is above 127.
decode_result high_byte(const unsigned char* bytes, std::size_t length, bool settled,
                        key_input mode) {
  unsigned char lead = bytes[0];
  // C0, C1 and F5 upwards never begin valid UTF-8, so they get 0 and go on to the single-byte
  // reading at the end.
  std::size_t needed = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  bool valid_so_far = needed > 0;
  for (std::size_t i = 1; valid_so_far && i < needed && i < length; ++i)
    valid_so_far = (bytes[i] & 0xC0) == 0x80;
  if (valid_so_far && length < needed && !settled) return need_more();
  char32_t cp = 0;
  std::size_t n = valid_so_far && length >= needed ? decode_utf8(bytes, needed, &cp) : 0;
  if (n > 0) {
    int code = unicode_to_cp437(cp);
    // The whole character is dropped, so that its continuation bytes are not taken for keys of
    // their own.
    if (code <= 0) return dropped(n);  // CP437 has no such character
    return key(n, {static_cast<unsigned char>(code), 0});
  }
  if (mode == key_input::stream) return key(1, {lead, 0});  // an old CP437 byte
  // With the top bit cleared, 0xE1 becomes 0x61, 'a', and so Alt-A. A byte gets here only when no
  // complete, valid UTF-8 character starts with it.
  unsigned char low = lead & 0x7F;
  if (is_letter(low)) return key(1, extended(alt_scan_code(low)));  // meta bit
  return dropped(1);
}

}  // namespace

unsigned char alt_scan_code(unsigned char letter) {
  if (letter >= 'a' && letter <= 'z') return alt_scan[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return alt_scan[letter - 'A'];
  return 0;
}

decode_result decode_key(const unsigned char* bytes, std::size_t length, bool settled,
                         key_input mode) {
  if (length == 0) return need_more();
  if (bytes[0] == key_code::esc) return escape(bytes, length, settled, mode);
  if (bytes[0] >= 0x80) return high_byte(bytes, length, settled, mode);
  return plain_byte(bytes[0]);
}

void key_decoder::feed(const unsigned char* bytes, std::size_t n) {
  // Bytes beyond the free room are discarded, so a caller that must keep them all checks room()
  // first.
  if (n > room()) n = room();
  std::memcpy(space(), bytes, n);
  added(n);
}

void key_decoder::consume(std::size_t n) {
  // The remaining bytes move to the front and may overlap their old place, so this has to be
  // memmove; n must not exceed length_.
  std::memmove(buffer_, buffer_ + n, length_ - n);
  length_ -= n;
}

std::optional<key_event> key_decoder::next(bool settled) {
  while (length_ > 0) {
    // CR LF in a stream is one Enter: the CR made the key and the LF is swallowed. The flag is a
    // member, so this works even when the LF arrives in a later feed.
    if (after_cr_ && buffer_[0] == '\n') {
      after_cr_ = false;
      consume(1);
      continue;
    }
    // A full buffer cannot grow: whatever it holds has to be decided now.
    decode_result r = decode_key(buffer_, length_, settled || length_ == capacity, mode_);
    if (r.used == 0) return std::nullopt;
    // Must run before consume(), which overwrites buffer_[0]. Anything else decoded clears the
    // flag, so an LF without a CR before it still counts as Enter.
    after_cr_ = mode_ == key_input::stream && r.used == 1 && buffer_[0] == '\r';
    consume(r.used);
    if (r.has_key) return r.key;
  }
  return std::nullopt;
}

}  // namespace zelk
