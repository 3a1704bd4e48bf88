#include <unistd.h>

#include <cerrno>

#include "platform/key_decoder.h"
#include "platform/key_sources.h"
#include "platform/shutdown.h"

namespace zelk {
namespace {

class stream_keys : public key_source {
 public:
  explicit stream_keys(int fd) : fd_(fd) {}

  key_event wait_key() override {
    for (;;) {
      if (auto key = decoder_.next(at_end_)) {
        line_open_ = key->ch != key_code::enter;
        return *key;
      }
      // A batch run's answers are lines, and the end of the input ends the
      // last of them, whether or not its line end was written.
      if (at_end_ && batch_mode() && line_open_) {
        line_open_ = false;
        return enter_key;
      }
      if (at_end_) input_ended();
      read_more();
    }
  }

  // A pipe holds the answers to later prompts, not interruptions.
  bool key_waiting() override { return false; }
  bool can_interrupt() const override { return false; }

  void drop_rest_of_line() override {
    line_open_ = false;
    for (;;) {
      if (auto key = decoder_.next(at_end_)) {
        if (key->ch == key_code::enter) return;
        continue;
      }
      if (at_end_) return;
      read_more();
    }
  }

 private:
  void read_more() {
    ssize_t n;
    do {
      n = read(fd_, decoder_.space(), decoder_.room());
    } while (n < 0 && errno == EINTR);
    // A read error other than EINTR ends the stream just as zero bytes do.
    if (n <= 0)
      at_end_ = true;
    else
      decoder_.added(static_cast<std::size_t>(n));
  }

  int fd_;
  key_decoder decoder_{key_input::stream};
  bool at_end_ = false;
  bool line_open_ = false;  // keys were taken since the last line end
};

}  // namespace

std::unique_ptr<key_source> make_stream_key_source(int fd) {
  return std::make_unique<stream_keys>(fd);
}

}  // namespace zelk
