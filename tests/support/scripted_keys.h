// The key source of tests, benchmarks and fuzz targets: a queue of keys.
// Waiting on an empty queue throws keys_exhausted, so a test never hangs;
// kbhit() can be told to report a key only after N polls.
#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>

#include "platform/keys.h"

namespace zelk {

struct keys_exhausted : std::runtime_error {
  keys_exhausted() : std::runtime_error("scripted keys ran out while a key was awaited") {}
};

class scripted_keys : public key_source {
 public:
  key_event wait_key() override;
  bool key_waiting() override;
  bool answers_by_poll() const override { return !by_time_; }
  bool can_interrupt() const override { return !like_a_pipe_; }
  void drop_rest_of_line() override;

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
  // As keys from a pipe: kbhit() never reports one, and the program knows
  // that no key can interrupt its work.
  void like_a_pipe() {
    like_a_pipe_ = true;
    held_polls_ = 1 << 30;
  }
  std::size_t remaining() const { return queue_.size(); }
  int polls() const { return polls_; }

 private:
  std::deque<key_event> queue_;
  int held_polls_ = 0;
  int polls_ = 0;
  bool by_time_ = false;
  bool like_a_pipe_ = false;
};

// Installs a fresh scripted source and returns it for the test to fill.
scripted_keys& use_scripted_keys();

}  // namespace zelk
