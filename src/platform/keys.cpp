#include "platform/keys.h"

#include "platform/presenter.h"

namespace zelk {
namespace {

std::unique_ptr<key_source> source = std::make_unique<scripted_keys>();
int pending_scan = -1;  // second half of an extended key

}  // namespace

int getch() {
  if (pending_scan >= 0) {
    int code = pending_scan;
    pending_scan = -1;
    return code;
  }
  active_presenter().before_key_wait();
  key_event key = source->wait_key();
  if (key.ch == 0) {
    pending_scan = key.scan;
    return 0;
  }
  return key.ch;
}

int kbhit() {
  if (pending_scan >= 0) return 1;
  active_presenter().poll();
  return source->key_waiting() ? 1 : 0;
}

bool key_test_every_step() { return source->answers_by_poll(); }

void set_key_source(std::unique_ptr<key_source> s) {
  source = s ? std::move(s) : std::make_unique<scripted_keys>();
  pending_scan = -1;
}

void reset_keys() { pending_scan = -1; }

key_event scripted_keys::wait_key() {
  if (queue_.empty()) throw keys_exhausted();
  key_event key = queue_.front();
  queue_.pop_front();
  return key;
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
  scripted_keys& ref = *keys;
  set_key_source(std::move(keys));
  return ref;
}

}  // namespace zelk
