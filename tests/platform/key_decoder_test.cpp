// Terminal and stream bytes to DOS key codes.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "scripted_keys.h"

namespace zelk {
namespace {

// Keys written as "c:<code>" for a character code, "s:<scan>" for a key
// without one, so a failing case prints what it got.
std::string describe(const std::vector<key_event>& keys) {
  std::string out;
  for (key_event k : keys) {
    if (!out.empty()) out += ' ';
    // A zero character code marks a key that has only a scan code, so Up followed by 'a' reads
    // "s:72 c:97".
    out += k.ch ? "c:" + std::to_string(k.ch) : "s:" + std::to_string(k.scan);
  }
  return out;
}

// Feeds all bytes at once; `settled` as if the input paused after them.
std::vector<key_event> decode_all(const std::string& bytes, key_input mode, bool settled) {
  // A new decoder for each call keeps a held prefix or a remembered carriage return from leaking
  // into the next case.
  key_decoder decoder(mode);
  decoder.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  std::vector<key_event> keys;
  while (auto k = decoder.next(settled)) keys.push_back(*k);
  return keys;
}

// The bytes are a C string, so a case cannot contain a zero byte. An empty keys string means the
// input is consumed without giving a key.
struct decode_case {
  const char* bytes;
  const char* keys;
};

TEST(KeyDecoder, TerminalSequencesGivePcScanCodes) {
  // Some literals are split because a hex escape takes in every hex digit after it: "\x1bf" would
  // be one escape, not ESC and 'f'. A letter after ESC is an Alt key, but a digit there gives two
  // separate keys. A single byte with the top bit set also counts as Alt: 0xe6 is 'f' (0x66) plus
  // 0x80, hence scan code 33. 0xc3 alone is Alt+C by the same rule, yet followed by 0xa9 it is
  // UTF-8 and becomes CP437 code 130.
  const decode_case cases[] = {
      {"\x1b[A", "s:72"},
      {"\x1bOA", "s:72"},
      {"\x1b[B", "s:80"},
      {"\x1b[C", "s:77"},
      {"\x1b[D", "s:75"},
      {"\x1b[1;5A", "s:72"},
      {"\x1b[H", "s:71"},
      {"\x1b[F", "s:79"},
      {"\x1bOH", "s:71"},
      {"\x1b[1~", "s:71"},
      {"\x1b[7~", "s:71"},
      {"\x1b[4~", "s:79"},
      {"\x1b[2~", "s:82"},
      {"\x1b[3~", "s:83"},
      {"\x1b[5~", "s:73"},
      {"\x1b[6~", "s:81"},
      {"\x1bOP", "s:59"},
      {"\x1bOS", "s:62"},
      {"\x1b[11~", "s:59"},
      {"\x1b[15~", "s:63"},
      {"\x1b[17~", "s:64"},
      {"\x1b[21~", "s:68"},
      {"\x1b[[A", "s:59"},
      {"\x1b[[E", "s:63"},
      {"\x1b[24~", ""},
      {"\x1b[?1;2c", ""},
      {"\x1bOM", "c:13"},
      {"\r", "c:13"},
      {"\n", "c:13"},
      {"\x7f", "c:8"},
      {"\b", "c:8"},
      {"\t", "c:9"},
      {"\x1b", "c:27"},
      {"a", "c:97"},
      {"\x1b"
       "f",
       "s:33"},
      {"\x1b"
       "C",
       "s:46"},
      {"\x1bn", "s:49"},
      {"\x1bs", "s:31"},
      {"\x1bt", "s:20"},
      {"\x1br", "s:19"},
      {"\x1bx", "s:45"},
      {"\x1bq", "s:16"},
      {"\x1bp", "s:25"},
      {"\x1b"
       "a",
       "s:30"},
      {"\x1bl", "s:38"},
      {"\x1bz", "s:44"},
      {"\x1bm", "s:50"},
      {"\x1bO", "s:24"},
      {"\x1b\x1b", "c:27 c:27"},
      {"\x1b"
       "1",
       "c:27 c:49"},
      {"\xe6", "s:33"},
      {"\xc3", "s:46"},
      {"\xc3\xa9", "c:130"},
      {"\xe2\x96\x88", "c:219"},
      {"\xe2\x82\xac", ""},
      {"\xb0", ""},
      {"x\x1b[Ay", "c:120 s:72 c:121"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(describe(decode_all(c.bytes, key_input::terminal, true)), c.keys)
        << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, StreamReadsEscapeAsEscUnlessASequenceFollows) {
  // Unlike terminal mode, ESC before a plain letter stays a key of its own, so "\x1by\n" gives
  // Esc, 'y' and Enter. CR LF counts as one Enter, while two CRs or two LFs count as two. The lone
  // byte 0x82 is taken as the character code 130 rather than as an Alt key.
  const decode_case cases[] = {
      {"\x1b[A", "s:72"},
      {"\x1bOP", "s:59"},
      {"\x1b[3~", "s:83"},
      {"\x1by\n", "c:27 c:121 c:13"},
      {"\x1b"
       "f",
       "c:27 c:102"},
      {"\x1b", "c:27"},
      {"\x1bO", "c:27 c:79"},
      {"\x1b[", "c:27 c:91"},
      {"y\r\nn\n", "c:121 c:13 c:110 c:13"},
      {"\r\r", "c:13 c:13"},
      {"\n\n", "c:13 c:13"},
      {"\xc3\xa9", "c:130"},
      {"\x82", "c:130"},
      {"\xe2\x82\xac", ""},
      {"\x7f", "c:8"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(describe(decode_all(c.bytes, key_input::stream, true)), c.keys)
        << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, UnfinishedPrefixesWaitUntilSettled) {
  // Each prefix could still grow into a longer key. Settled, some would already mean something
  // else: "\x1b" is Esc and 0xc3 is Alt+C, so deciding early would misread a key split between
  // reads.
  for (const char* prefix : {"\x1b", "\x1b[", "\x1b[1", "\x1b[15", "\x1bO", "\xc3", "\xe2\x96"}) {
    key_decoder decoder(key_input::terminal);
    decoder.feed(reinterpret_cast<const unsigned char*>(prefix), std::string(prefix).size());
    EXPECT_FALSE(decoder.next(false).has_value()) << ::testing::PrintToString(std::string(prefix));
    // The undecided bytes must stay in the buffer, or the rest of the sequence would later be read
    // as ordinary characters.
    EXPECT_FALSE(decoder.empty());
  }
  // The rest arriving in a later read completes the key.
  key_decoder decoder(key_input::terminal);
  decoder.feed(reinterpret_cast<const unsigned char*>("\x1b[1"), 3);
  EXPECT_FALSE(decoder.next(false));
  decoder.feed(reinterpret_cast<const unsigned char*>("5~"), 2);
  // The final '~' completes "\x1b[15~", so F5 (scan code 63) comes out although the input has not
  // settled.
  auto key = decoder.next(false);
  ASSERT_TRUE(key);
  EXPECT_EQ(describe({*key}), "s:63");
}

TEST(KeyDecoder, StreamCrLfSplitAcrossReadsIsOneEnter) {
  // Enter is delivered as soon as CR arrives, which empties the first loop. The decoder therefore
  // has to remember that CR across feeds and drop the LF that opens the next one; otherwise a
  // second c:13 would appear before 'b'.
  key_decoder decoder(key_input::stream);
  decoder.feed(reinterpret_cast<const unsigned char*>("a\r"), 2);
  std::vector<key_event> keys;
  while (auto k = decoder.next(false)) keys.push_back(*k);
  decoder.feed(reinterpret_cast<const unsigned char*>("\nb"), 2);
  while (auto k = decoder.next(false)) keys.push_back(*k);
  EXPECT_EQ(describe(keys), "c:97 c:13 c:98");
}

TEST(KeyDecoder, AFullBufferIsDecidedWithoutWaiting) {
  // A runaway "ESC [" with endless parameters cannot hold the decoder forever.
  std::string bytes = "\x1b[" + std::string(key_decoder::capacity, '1');
  key_decoder decoder(key_input::terminal);
  // The input is two bytes longer than the capacity and has no final byte. With no room left to
  // wait for one, the decoder gives up on the sequence and hands out its ESC as code 27, even when
  // unsettled.
  decoder.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  auto key = decoder.next(false);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ch, 27);
}

TEST(KeyDecoder, AltScanCodesFollowThePcKeyboardRows) {
  const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  // Scan codes run on without gaps within a row: Q is 16 and P is 25, A is 30 and L is 38, Z is 44
  // and M is 50.
  const int first[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i) {
      EXPECT_EQ(alt_scan_code(static_cast<unsigned char>(rows[r][i])), first[r] + i) << rows[r][i];
      // Adding 32 turns an ASCII capital into its small letter, which must share the scan code.
      EXPECT_EQ(alt_scan_code(static_cast<unsigned char>(rows[r][i] + 32)), first[r] + i);
    }
  // Zero means the character has no Alt code here, in line with ESC and '1' decoding as two keys.
  EXPECT_EQ(alt_scan_code('1'), 0);
}

// getch() hands out a key without a character code as 0, then its scan code.
TEST(KeyDecoder, GetchSplitsExtendedKeysIntoZeroAndScanCode) {
  scripted_keys& keys = use_scripted_keys();
  keys.push_scan(scan::up);
  keys.push('x');
  // Asking whether a key waits must not consume it: the next getch still returns the leading 0.
  EXPECT_EQ(kbhit(), 1);
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(kbhit(), 1) << "the scan code is still waiting";
  EXPECT_EQ(getch(), scan::up);
  EXPECT_EQ(getch(), 'x');
  EXPECT_EQ(kbhit(), 0);
  // With the script used up, getch throws instead of waiting for input, so a test that reads too
  // many keys fails rather than hangs.
  EXPECT_THROW(getch(), keys_exhausted);
}

}  // namespace
}  // namespace zelk
