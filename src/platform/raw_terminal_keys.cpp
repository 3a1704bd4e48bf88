/*
 * Reads keys straight from a terminal in raw mode, passing the bytes through a decoder. Blocking
 * reads and polls share the decoder and pending_, so a key found by key_waiting() is the next one
 * wait_key() returns. Both give an unfinished sequence escape_wait_ms to complete: wait_key() by
 * sleeping in poll(), key_waiting() by comparing times.
 */
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/interval_gate.h"
#include "platform/key_decoder.h"
#include "platform/key_sources.h"
#include "platform/shutdown.h"

namespace zelk {
namespace {

class raw_terminal_keys : public key_source {
 public:
  explicit raw_terminal_keys(int fd) : fd_(fd) {
    // The modes must be saved first: enter_raw_key_mode() does nothing without them.
    save_terminal_modes(fd);
    enter_raw_key_mode();
  }
  ~raw_terminal_keys() override { restore_terminal_modes(); }

  key_event wait_key() override {
    for (;;) {
      if (pending_) {
        key_event key = *pending_;
        pending_.reset();
        return key;
      }
      if (auto key = decoder_.next(false)) return *key;
      // An unfinished sequence (a lone ESC above all) waits briefly for the
      // rest; if none comes, it stands for itself.
      if (!decoder_.empty() && !readable(escape_wait_ms)) {
        if (auto key = decoder_.next(true)) return *key;
        continue;
      }
      if (!read_more()) input_ended();
    }
  }

  bool key_waiting() override {
    if (pending_) return true;
    // Between checks the answer is false even if bytes have arrived; a later call finds them.
    if (!gate_.due()) return false;
    if (readable(0)) {
      if (!read_more()) return false;  // the end shows at the next wait
      last_byte_ns_ = coarse_now_ns();
    }
    // An ESC read just above is too fresh to be settled, so a later poll reports it.
    bool settled = coarse_now_ns() - last_byte_ns_ >= escape_wait_ms * 1'000'000LL;
    pending_ = decoder_.next(settled);
    return pending_.has_value();
  }

 private:
  bool readable(int timeout_ms) {
    struct pollfd p = {fd_, POLLIN, 0};
    int r;
    do {
      r = poll(&p, 1, timeout_ms);
    } while (r < 0 && errno == EINTR);
    return r > 0;
  }

  // False at the end of input (the terminal hung up).
  bool read_more() {
    // Reading into zero bytes of room would return 0 and look like the end of input.
    if (decoder_.room() == 0) return true;
    ssize_t n;
    do {
      n = read(fd_, decoder_.space(), decoder_.room());
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    decoder_.added(static_cast<std::size_t>(n));
    return true;
  }

  int fd_;
  key_decoder decoder_{key_input::terminal};
  std::optional<key_event> pending_;
  interval_gate gate_{key_check_interval_ns};
  std::int64_t last_byte_ns_ = 0;
};

}  // namespace

std::unique_ptr<key_source> make_raw_terminal_key_source(int fd) {
  return std::make_unique<raw_terminal_keys>(fd);
}

}  // namespace zelk
