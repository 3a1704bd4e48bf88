#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/run_folder.h"

namespace zelk {

namespace {

// open(2) with the given flags (and mode 0666 when O_CREAT is among them),
// without waiting: a FIFO opened for reading with no writer reads as empty;
// one opened for writing with no reader fails with ENXIO. The descriptor
// blocks as usual afterwards. Returns -1 with errno set on failure.
int open_no_wait(const char* path, int flags) {
  const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
    const int saved_errno = errno;
    ::close(fd);
    errno = saved_errno;
    return -1;
  }
  return fd;
}

// Returns false with errno set.
bool write_all(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closes fd; the first failure (earlier, or of the close itself) decides.
status close_after(int fd, status result) {
  if (::close(fd) != 0 && result.ok()) return status::from_errno(errno);
  return result;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A name that is a symbolic link to nothing, or a link loop, is refused: a
// write would replace the link by a plain file, or create a file where the
// link points, which the user did not name.
status refuse_broken_link(const char* name, int open_error) {
  struct stat st;
  if (::lstat(name, &st) != 0 || !S_ISLNK(st.st_mode)) return status::from_errno(open_error);
  if (open_error == ENOENT) return status::failure("Symbolic link to a file that does not exist");
  if (open_error == ELOOP) return status::failure("Loop of symbolic links");
  return status::from_errno(open_error);
}

// Where the bytes go. The name is opened by the kernel (O_PATH: no access
// to the contents yet), so its rules for links apply, the protection of links
// in shared sticky folders among them; a link is written through, to the file
// the kernel found. A name that does not exist yet is the target itself.
status find_target(const char* name, std::string& target) {
  target = name;
  const int fd = ::open(name, O_PATH | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat st;
    if (error == ENOENT && ::lstat(name, &st) != 0) return status();  // a new file
    return refuse_broken_link(name, error);
  }
  // A device or a pipe takes the bytes itself, through its name (a link to
  // one, such as /dev/stdout, names no file a rename could replace).
  struct stat st;
  const bool plain = ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
  const bool is_link = plain && ::lstat(name, &st) == 0 && S_ISLNK(st.st_mode);
  if (is_link) {
    char proc_path[64];
    std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", fd);
    char resolved[PATH_MAX];
    const ssize_t n = ::readlink(proc_path, resolved, sizeof resolved - 1);
    const int error = errno;
    ::close(fd);
    if (n < 0) return status::from_errno(error);
    if (static_cast<std::size_t>(n) >= sizeof resolved - 1) return status::from_errno(ENAMETOOLONG);
    target.assign(resolved, static_cast<std::size_t>(n));
    return status();
  }
  ::close(fd);
  return status();
}

// The permission bits the new file gets: the old file's, or what a plain
// create would give.
mode_t mode_for(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A device or a pipe (/dev/stdout, say) takes the bytes itself; renaming a
// file over it would replace the device node.
status write_through(const std::string& path, const unsigned char* data, std::size_t size) {
  const int fd = open_no_wait(path.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return status::from_errno(errno);
  return close_after(fd, write_all(fd, data, size) ? status() : status::from_errno(errno));
}

// The temporary file of the save in progress. It lives in a fixed buffer, not
// in a string, so that a signal handler can reach it; the handler looks at it
// only while temp_file_live is set (from just before its creation until it
// is renamed or removed).
char save_temp_path[PATH_MAX];
volatile sig_atomic_t temp_file_live = 0;

// The append in progress: its file and the length to cut it back to.
int append_fd = -1;
off_t append_start = 0;
volatile sig_atomic_t append_live = 0;

// Orders the plain stores around a flag the signal handler reads.
void mark(volatile sig_atomic_t& flag, int value) {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  flag = value;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// Fills save_temp_path with the pattern for mkstemp; false (ENAMETOOLONG) when
// the name would not fit, as the system would say of such a name anyway.
bool set_temp_pattern(const std::string& folder) {
  const int n =
      std::snprintf(save_temp_path, sizeof save_temp_path, "%s/.zelk-save-XXXXXX", folder.c_str());
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof save_temp_path) {
    save_temp_path[0] = '\0';
    errno = ENAMETOOLONG;
    return false;
  }
  return true;
}

status read_file(const char* path, std::string& bytes, std::size_t max_bytes, bool regular_only);

}  // namespace

status read_whole_file(const char* path, std::string& bytes, std::size_t max_bytes) {
  return read_file(path, bytes, max_bytes, false);
}

status read_regular_file(const char* path, std::string& bytes, std::size_t max_bytes) {
  return read_file(path, bytes, max_bytes, true);
}

namespace {

status read_file(const char* name, std::string& bytes, std::size_t max_bytes, bool regular_only) {
  bytes.clear();
  std::string path;
  if (const status routed = route_file_name(name, file_use::read, path); !routed.ok())
    return routed;
  const int fd = open_no_wait(path.c_str(), O_RDONLY);
  if (fd < 0) return status::from_errno(errno);
  struct stat st;
  if (regular_only && ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode))
    return close_after(fd, S_ISDIR(st.st_mode) ? status::from_errno(EISDIR)
                                               : status::failure("Not a regular file"));
  char chunk[65536];
  while (bytes.size() < max_bytes) {
    const std::size_t want = std::min(sizeof chunk, max_bytes - bytes.size());
    const ssize_t n = ::read(fd, chunk, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      bytes.clear();
      return close_after(fd, status::from_errno(error));
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return close_after(fd, status());
}

}  // namespace

status replace_file(const char* given_name, const void* bytes, std::size_t size) {
  const auto* data = static_cast<const unsigned char*>(bytes);
  std::string routed;
  if (const status r = route_file_name(given_name, file_use::write, routed); !r.ok()) return r;
  const char* name = routed.c_str();
  std::string path;
  if (const status found = find_target(name, path); !found.ok()) return found;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    return write_through(path, data, size);
  // A file the user may not write stays as it is, as a plain create would
  // leave it, even though the folder would allow the rename.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
    return status::from_errno(errno);
  const std::string folder = folder_of(path);
  if (!set_temp_pattern(folder)) return status::from_errno(errno);
  // Live before mkstemp creates the file: a signal that comes while it does
  // then removes the file (or finds the name not taken yet).
  mark(temp_file_live, 1);
  const int fd = ::mkstemp(save_temp_path);
  if (fd < 0) {
    const int error = errno;
    mark(temp_file_live, 0);
    save_temp_path[0] = '\0';
    return status::from_errno(error);
  }
  bool ok = ::fchmod(fd, mode_for(path)) == 0 && write_all(fd, data, size) && ::fsync(fd) == 0;
  int saved_errno = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (ok && ::rename(save_temp_path, path.c_str()) != 0) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) ::unlink(save_temp_path);
  mark(temp_file_live, 0);
  save_temp_path[0] = '\0';
  if (!ok) return status::from_errno(saved_errno);
  // Make the rename itself durable; the new file is complete either way.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return status();
}

void abandon_unfinished_writes() {
  const int saved_errno = errno;
  if (temp_file_live) ::unlink(save_temp_path);
  if (append_live) {
    int cut;
    do cut = ::ftruncate(append_fd, append_start);
    while (cut != 0 && errno == EINTR);
  }
  errno = saved_errno;
}

status read_file_end(const char* name, std::string& bytes, std::size_t max_bytes, bool& whole) {
  bytes.clear();
  whole = true;
  std::string path;
  if (const status routed = route_file_name(name, file_use::read, path); !routed.ok())
    return routed;
  const int fd = open_no_wait(path.c_str(), O_RDONLY);
  if (fd < 0) return status::from_errno(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0) return close_after(fd, status::from_errno(errno));
  if (!S_ISREG(st.st_mode) || st.st_size <= 0) return close_after(fd, status());
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  const std::size_t count = std::min(size, max_bytes);
  whole = count == size;
  bytes.resize(count);
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n =
        ::pread(fd, bytes.data() + got, count - got, static_cast<off_t>(size - count + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return close_after(fd, status::from_errno(errno));
    if (n == 0) break;  // the file shrank meanwhile
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return close_after(fd, status());
}

status appending_file::open(const char* name) {
  close();
  std::string routed;
  if (const status r = route_file_name(name, file_use::append, routed); !r.ok()) return r;
  const char* path = routed.c_str();
  // An existing file first; then a new one, created only where the name is
  // free (O_EXCL: never through a link to nothing).
  for (int attempt = 0; attempt < 3; ++attempt) {
    fd_ = open_no_wait(path, O_WRONLY | O_APPEND);
    if (fd_ >= 0) return status();
    const int error = errno;
    struct stat st;
    if (error != ENOENT || ::lstat(path, &st) == 0) return refuse_broken_link(path, error);
    fd_ = open_no_wait(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL);
    if (fd_ >= 0) return status();
    // EEXIST: another program made the name meanwhile; look again.
    if (errno != EEXIST) return status::from_errno(errno);
  }
  return status::from_errno(EEXIST);
}

status appending_file::append(std::string_view bytes) { return append_pieces(bytes, false); }

status appending_file::append_lines(std::string_view lines) { return append_pieces(lines, true); }

status appending_file::append_pieces(std::string_view bytes, bool line_by_line) {
  if (fd_ < 0) return status::from_errno(EBADF);
  // A plain file is cut back to its old length when the bytes do not all go
  // in (a full disk, a size limit) or a signal ends the program meanwhile, so
  // a reader never finds half a block. Devices and pipes have no length.
  struct stat st;
  const bool can_cut = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  if (can_cut) {
    append_fd = fd_;
    append_start = st.st_size;
    mark(append_live, 1);
  }
  bool ok = true;
  for (std::size_t at = 0; ok && at < bytes.size();) {
    std::size_t piece = bytes.size() - at;
    if (line_by_line) {
      const std::size_t end = bytes.find('\n', at);
      if (end != std::string_view::npos) piece = end + 1 - at;
    }
    ok = write_all(fd_, reinterpret_cast<const unsigned char*>(bytes.data() + at), piece);
    at += piece;
  }
  const int error = errno;
  if (!ok && can_cut) {
    int cut;
    do cut = ::ftruncate(fd_, st.st_size);
    while (cut != 0 && errno == EINTR);
  }
  if (can_cut) mark(append_live, 0);
  return ok ? status() : status::from_errno(error);
}

bool same_file(const char* a, const char* b) {
  struct stat sa, sb;
  if (::stat(a, &sa) != 0 || ::stat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool appending_file::try_lock() {
  if (fd_ < 0) return true;
  int locked;
  do locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  return locked == 0 || errno != EWOULDBLOCK;
}

void appending_file::unlock() {
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

status appending_file::length(std::uint64_t& bytes) {
  struct stat st;
  if (fd_ < 0) return status::from_errno(EBADF);
  if (::fstat(fd_, &st) != 0) return status::from_errno(errno);
  bytes = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
  return status();
}

status appending_file::cut_to(std::uint64_t bytes) {
  if (fd_ < 0) return status::from_errno(EBADF);
  int cut;
  do cut = ::ftruncate(fd_, static_cast<off_t>(bytes));
  while (cut != 0 && errno == EINTR);
  return cut == 0 ? status() : status::from_errno(errno);
}

status appending_file::close() {
  if (fd_ < 0) return status();
  const int fd = fd_;
  fd_ = -1;
  return close_after(fd, status());
}

}  // namespace zelk
