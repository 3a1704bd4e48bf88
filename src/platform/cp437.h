// Code page 437: the character set of the text page and of the program's files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelk {

// The two glyphs of a drawn pattern: a cell that is on, a cell that is off.
constexpr unsigned char full_block = 0xDB, small_dot = 0xF9;

// The Unicode code point shown for a CP437 code (0 as a blank, 1-31 and 127 as
// their glyphs, so every cell has something to show).
char32_t cp437_to_unicode(unsigned char code);

// The CP437 code of a code point, or -1 when CP437 has no such character.
// Plain ASCII maps to itself (control codes included).
int unicode_to_cp437(char32_t cp);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t cp);

// Decodes one UTF-8 sequence at text[0..length); returns its byte count and
// stores the code point, or returns 0 when the bytes are not valid UTF-8.
std::size_t decode_utf8(const unsigned char* text, std::size_t length, char32_t* cp);

// The UTF-8 form of a CP437 text as the system names things in it: codes
// below 0x80 are kept as they are (control codes too), the others become
// their characters. A name typed on the page goes to the system this way.
std::string cp437_to_utf8(std::string_view text);
// Rewrites text in place: every valid UTF-8 sequence of a character that CP437
// has becomes that CP437 byte; all other bytes are kept. Returns the new length.
std::size_t utf8_to_cp437_in_place(char* text, std::size_t length);

}  // namespace zelk
