/*
 * Opens a file for appending, records how it ended, and writes to it until it is closed. Opening
 * first closes the descriptor held before, then notes whether the file was empty and reads its
 * tail, so both describe the file before this object's writes. A write needs an earlier open that
 * succeeded.
 */
#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_open.h"

namespace zelk {
namespace {

// The last bytes of a regular file, read through a descriptor of their own.
std::string read_tail(const char* path) {
  const int fd = open_no_wait(path, O_RDONLY);
  if (fd < 0) return {};
  std::string tail;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    // A file of 100000 bytes gives count 65536 and a read from offset 34464; one of 500 bytes is
    // read whole from offset 0.
    const std::size_t count = size < append_file::max_tail ? size : append_file::max_tail;
    tail.resize(count);
    const ssize_t got = ::pread(fd, tail.data(), count, static_cast<off_t>(size - count));
    tail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  }
  ::close(fd);
  return tail;
}

}  // namespace

bool append_file::open(const char* path, std::string* reason) {
  close();
  fd_ = open_no_wait(path, O_WRONLY | O_CREAT | O_APPEND);
  if (fd_ < 0) {
    if (reason) *reason = std::strerror(errno);
    return false;
  }
  struct stat info {};
  was_empty_ = ::fstat(fd_, &info) != 0 || info.st_size == 0;
  // fd_ is open for writing only, so the tail is read through a second descriptor.
  tail_ = was_empty_ ? std::string() : read_tail(path);
  return true;
}

bool append_file::write(const char* data, std::size_t size, std::string* reason) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (reason) *reason = n < 0 ? std::strerror(errno) : "nothing could be written";
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void append_file::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace zelk
