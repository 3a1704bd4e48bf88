/*
 * Plays a queue of keys to the program as its keyboard: reading a key removes it from the front,
 * while polling only looks.
 */
#include "scripted_keys.h"

#include <memory>

namespace zelk {

key_event scripted_keys::wait_key() {
  if (queue_.empty()) throw keys_exhausted();
  key_event key = queue_.front();
  queue_.pop_front();
  return key;
}

// Without an Enter in the queue, this empties it.
void scripted_keys::drop_rest_of_line() {
  while (!queue_.empty()) {
    const bool line_end = queue_.front().ch == key_code::enter;
    queue_.pop_front();
    if (line_end) return;
  }
}

bool scripted_keys::key_waiting() {
  ++polls_;
  if (held_polls_ > 0) {
    --held_polls_;
    return false;
  }
  return !queue_.empty();
}

scripted_keys& use_scripted_keys() {
  auto keys = std::make_unique<scripted_keys>();
  // Taken first, because the move leaves keys null.
  scripted_keys& ref = *keys;
  set_key_source(std::move(keys));
  return ref;
}

}  // namespace zelk
