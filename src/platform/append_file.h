// A file that grows at its end, such as the training log: created when it is
// missing, opened without waiting on a FIFO, its last bytes readable so that a
// writer can go on where the file left off.
#pragma once

#include <cstddef>
#include <string>

namespace zelk {

class append_file {
 public:
  append_file() = default;
  append_file(const append_file&) = delete;
  append_file& operator=(const append_file&) = delete;
  ~append_file() { close(); }

  // False, with the system's reason, when the file cannot be opened for writing.
  bool open(const char* path, std::string* reason);
  bool is_open() const { return fd_ >= 0; }
  // True when the file held nothing when it was opened.
  bool was_empty() const { return was_empty_; }
  // The last at most max_bytes bytes the file held when it was opened (none
  // when it cannot be read back, as for a FIFO).
  const std::string& tail() const { return tail_; }
  // Writes all the bytes; false, with the system's reason, when it cannot.
  bool write(const char* data, std::size_t size, std::string* reason);
  void close();

  static constexpr std::size_t max_tail = 65536;

 private:
  int fd_ = -1;
  bool was_empty_ = true;
  std::string tail_;
};

}  // namespace zelk
