/*
 * Opens files without waiting for the other end of a FIFO, either as a descriptor or as a stdio
 * stream built on one.
 */
#include "platform/file_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zelk {

int open_no_wait(const char* path, int flags) {
  const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
    // close may change errno, and the caller is to see why fcntl failed.
    const int saved_errno = errno;
    ::close(fd);
    errno = saved_errno;
    return -1;
  }
  return fd;
}

std::FILE* fopen_no_wait(const char* path, const char* mode) {
  int flags;
  if (std::strcmp(mode, "rb") == 0)
    flags = O_RDONLY;
  else if (std::strcmp(mode, "wb") == 0)
    flags = O_WRONLY | O_CREAT | O_TRUNC;
  else if (std::strcmp(mode, "ab") == 0)
    flags = O_WRONLY | O_CREAT | O_APPEND;
  else {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = open_no_wait(path, flags);
  if (fd < 0) return nullptr;
  // fdopen does not truncate for "wb", so O_TRUNC in the flags above has done it already.
  std::FILE* file = ::fdopen(fd, mode);
  if (!file) {
    const int saved_errno = errno;
    ::close(fd);
    errno = saved_errno;
  }
  return file;
}

}  // namespace zelk
