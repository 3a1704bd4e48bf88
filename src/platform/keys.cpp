#include "platform/keys.h"

#include "platform/console.h"
#include "platform/presenter.h"
#include "platform/shutdown.h"

namespace zelk {
namespace {

// Until the program installs its source: no key ever comes.
class no_keys : public key_source {
 public:
  key_event wait_key() override { input_ended(); }
  bool key_waiting() override { return false; }
  bool can_interrupt() const override { return false; }
};

std::unique_ptr<key_source> source = std::make_unique<no_keys>();
int pending_scan = -1;  // second half of an extended key
bool batch = false;

}  // namespace

int getch() {
  if (pending_scan >= 0) {
    int code = pending_scan;
    pending_scan = -1;
    return code;
  }
  active_presenter().before_key_wait();
  key_event key = source->wait_key();
  if (key.ch == key_code::extended) {
    pending_scan = key.scan;
    return key_code::extended;
  }
  return key.ch;
}

int kbhit() {
  if (pending_scan >= 0) return 1;
  active_presenter().poll();
  return source->key_waiting() ? 1 : 0;
}

bool key_test_every_step() { return source->answers_by_poll(); }
bool keys_can_interrupt() { return source->can_interrupt(); }

void set_key_source(std::unique_ptr<key_source> s) {
  // source is never left null, so the other functions call through it unchecked.
  source = s ? std::move(s) : std::make_unique<no_keys>();
  pending_scan = -1;
}

void reset_keys() { pending_scan = -1; }

void set_batch_mode(bool on) { batch = on; }
bool batch_mode() { return batch; }

bool acknowledgement_skipped() {
  if (!batch) return false;
  active_presenter().before_key_wait();
  return true;
}

void end_answer_line(int taken) {
  if (!batch || taken == key_code::enter) return;
  // taken may be the 0 of an extended key, whose scan code must not answer the next question.
  pending_scan = -1;
  source->drop_rest_of_line();
}

}  // namespace zelk
