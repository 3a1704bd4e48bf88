// Script text read as bytes: UTF-8 characters CP437 has become CP437 bytes,
// everything else (old CP437 bytes, characters CP437 lacks) stays as it was.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace zelk {
namespace {

TEST(Cp437, Utf8ScriptTextBecomesCp437InPlace) {
  struct {
    std::string in, out;
  } cases[] = {
      {"WRITELN(caf\xc3\xa9)", "WRITELN(caf\x82)"},
      {"\xe2\x96\x88\xc2\xb7", "\xdb\xfa"},                      // block and middle dot
      {"\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97", "\xc9\xcd\xbb"},  // box corners and line
      {"caf\x82", "caf\x82"},                                    // already CP437: kept
      {"\xe2\x82\xac 5", "\xe2\x82\xac 5"},                      // euro: CP437 has none, kept
      {"\xc3", "\xc3"},                                          // cut-off sequence kept
      {"\xc3\x28", "\xc3\x28"},                                  // invalid continuation kept
      {"\xe2\x98\xba", "\x01"},                                  // the smiley stands for code 1
      {"plain ASCII\n", "plain ASCII\n"},
  };
  for (auto& c : cases) {
    std::string text = c.in;
    text.resize(utf8_to_cp437_in_place(text.data(), text.size()));
    EXPECT_EQ(text, c.out) << ::testing::PrintToString(c.in);
  }
}

TEST(Cp437, EveryCodeRoundTripsThroughItsGlyph) {
  for (int code = 1; code < 256; ++code) {
    if (code == ' ') continue;
    char32_t cp = cp437_to_unicode(static_cast<unsigned char>(code));
    if (cp == 0x20) continue;
    EXPECT_EQ(unicode_to_cp437(cp), code) << code;
    std::string utf8;
    append_utf8(utf8, cp);
    char32_t back = 0;
    EXPECT_EQ(decode_utf8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), &back),
              utf8.size());
    EXPECT_EQ(back, cp);
  }
}

}  // namespace
}  // namespace zelk
