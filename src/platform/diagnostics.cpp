/*
 * Makes text printable and sends it to stderr line by line, or keeps it in memory while holding is
 * on. Each message is converted before it is printed or held, so a release prints the kept lines
 * as they are, in the order they came.
 */
#include "platform/diagnostics.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace zelk {
namespace {

bool holding = false;
std::vector<std::string> held;

void append_hex(std::string& out, const char* prefix, unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%0*x", prefix, digits, value);
  out += text;
}

}  // namespace

std::string visible_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = bytes[i];
    if (c < 0x80) {
      if (c == '\t' || (c >= 0x20 && c != 0x7f)) {
        out += static_cast<char>(c);
      } else {
        out += '^';
        out += static_cast<char>(c ^ 0x40);  // ESC 0x1b as ^[, DEL as ^?
      }
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t n = decode_utf8(bytes + i, text.size() - i, &cp);
    if (n == 0) {
      append_hex(out, "\\x", c, 2);
      // Only one byte is skipped, so a valid sequence right after a bad byte is still found: 0xFF
      // before é gives \xff and then é.
      ++i;
    } else if (cp >= 0x80 && cp <= 0x9f) {
      append_hex(out, "\\u", static_cast<unsigned>(cp), 4);
      i += n;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

void diagnostic(const char* text_in) {
  const std::string text = visible_text(text_in);
  if (holding) {
    held.push_back(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

void hold_diagnostics() { holding = true; }

void release_diagnostics() {
  holding = false;
  for (const std::string& text : held) std::fprintf(stderr, "%s\n", text.c_str());
  held.clear();
  std::fflush(stderr);
}

}  // namespace zelk
