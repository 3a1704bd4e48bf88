// Keys as DOS codes: getch() returns a character code, or 0 followed by the
// scan code on the next call; kbhit() tells without blocking whether a key is
// waiting. The codes come from the installed key source.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>

namespace zelk {

struct key_event {
  unsigned char ch;    // character code, 0 for keys without one
  unsigned char scan;  // PC scan code (0 when unknown)
};

// PC scan codes used by the program.
namespace scan {
constexpr unsigned char up = 72, down = 80, left = 75, right = 77, home = 71, end = 79,
                        page_up = 73, page_down = 81, insert = 82, del = 83, f1 = 59;
constexpr unsigned char alt_f = 33, alt_c = 46, alt_n = 49, alt_s = 31, alt_t = 20, alt_r = 19,
                        alt_x = 45;
}  // namespace scan

class key_source {
 public:
  virtual ~key_source() = default;
  // Blocks until a key arrives.
  virtual key_event wait_key() = 0;
  // True when a key is waiting; never blocks.
  virtual bool key_waiting() = 0;
  // True when what key_waiting() says depends on how often it is asked rather
  // than on the time (scripted keys): a loop that polls the keyboard between
  // pieces of work must then poll after every piece.
  virtual bool answers_by_poll() const { return false; }
};

int getch();
int kbhit();
// The installed source's answers_by_poll().
bool key_test_every_step();

// Installs a key source; nullptr installs an empty scripted source.
void set_key_source(std::unique_ptr<key_source> source);
// Drops a half-read extended key (the pending scan code).
void reset_keys();

// Tests: a queue of keys. Waiting on an empty queue throws keys_exhausted, so
// a test never hangs; kbhit() can be told to report a key only after N polls.
struct keys_exhausted : std::runtime_error {
  keys_exhausted() : std::runtime_error("scripted keys ran out while a key was awaited") {}
};

class scripted_keys : public key_source {
 public:
  key_event wait_key() override;
  bool key_waiting() override;
  bool answers_by_poll() const override { return !by_time_; }

  void push(unsigned char ch) { queue_.push_back({ch, 0}); }
  void push_scan(unsigned char scan_code) { queue_.push_back({0, scan_code}); }
  void push_text(const char* text) {
    while (*text) push(static_cast<unsigned char>(*text++));
  }
  // kbhit() reports false for the next n polls, then what the queue holds.
  void hold_polls(int n) { held_polls_ = n; }
  // Lets a polling loop poll at intervals of time, as it does with a real
  // keyboard, instead of after every piece of work.
  void pace_by_time() { by_time_ = true; }
  std::size_t remaining() const { return queue_.size(); }
  int polls() const { return polls_; }

 private:
  std::deque<key_event> queue_;
  int held_polls_ = 0;
  int polls_ = 0;
  bool by_time_ = false;
};

// Installs a fresh scripted source and returns it for the test to fill.
scripted_keys& use_scripted_keys();

}  // namespace zelk
