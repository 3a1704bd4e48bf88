// Load and Save: the file-name prompt, the progress and error windows, and
// the file itself. Load checks the whole file before it changes the model;
// Save writes a temporary file beside the target and renames it over the
// target, so the previous file survives any failure.
#include "ui/netfile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/file_open.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "ui/nnmaind.h"

namespace zelk {

namespace {

constexpr int prompt_len = 30;

// The prompt window, in both modes; an empty answer (or ESC) gives "".
std::string ask_file_name(const char* prompt) {
  char answer[prompt_len + 1];
  make_window(2, 2, 40, 5, prompt_fore, prompt_back, prompt_fore, prompt_back, buffery);
  cputs(prompt);
  input(answer, prompt_len);
  close_window(buffery);
  return answer;
}

// A message about the file, in the red window in interactive mode or at the
// console cursor otherwise, then the ESC wait. The window is the usual
// (3, 3)-(40, 8) and grows for a name too long for it.
void report(const char* title, const std::string& name, const char* reason) {
  if (in_ui) {
    const int name_line = static_cast<int>(name.size()) + 3;
    const int reason_line = reason ? static_cast<int>(std::strlen(reason)) + 1 : 0;
    const int width = std::clamp(std::max(name_line, reason_line), 36, 73);
    // A line that fills the width exactly leaves the cursor on the next row.
    auto rows_of = [width](int line) { return line / width + 1; };
    const int rows = 1 + rows_of(name_line) + (reason ? rows_of(reason_line) : 1) + 1;
    make_window(3, 3, 4 + width, std::min(23, 4 + rows), notice_fore, notice_back, notice_fore,
                notice_back, bufferz);
  }
  // Pieces through cputs: a name has no length limit.
  cputs(" ");
  cputs(title);
  cputs("\r\n  ");
  cputs(name.c_str());
  cputs(" \r\n");
  if (reason) {
    cputs(" ");
    cputs(reason);
    cputs("\r");
  }
  tap_esc();
  if (in_ui) close_window(bufferz);
}

void open_progress(const char* text) {
  if (!in_ui) return;
  make_window(20, 5, 37, 7, colour::white, colour::green, colour::white, colour::green, buffery);
  cputs(text);
}

void close_progress() {
  if (in_ui) close_window(buffery);
}

// One whole file image, read or written in one go.
unsigned char file_image[netfile_max_size + 1];

// Reads up to one byte more than the largest file, so an oversized file is
// seen as such. Returns false (errno set) when the file cannot be read.
bool read_image(std::FILE* file, std::size_t& size) {
  size = std::fread(file_image, 1, sizeof file_image, file);
  return !std::ferror(file);
}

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

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Where the bytes go: a symbolic link is written through, so the link stays.
std::string real_target(const std::string& name) {
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = ::realpath(name.c_str(), nullptr)) {
      std::string path = resolved;
      std::free(resolved);
      return path;
    }
  }
  return name;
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
bool write_through(const std::string& path, const unsigned char* data, std::size_t size) {
  const int fd = open_no_wait(path.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return false;
  const bool ok = write_all(fd, data, size);
  const int saved_errno = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = saved_errno;
  return ok;
}

// Writes the image to a temporary file in the target's folder, flushes it to
// the disk and renames it over the target. Returns false with errno set.
bool replace_file(const std::string& name, const unsigned char* data, std::size_t size) {
  const std::string path = real_target(name);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    return write_through(path, data, size);
  // A file the user may not write stays as it is, as a plain create would
  // leave it, even though the folder would allow the rename.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
  const std::string folder = folder_of(path);
  std::string temp = folder + "/.zelk-save-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode_for(path)) == 0 && write_all(fd, data, size) && ::fsync(fd) == 0;
  int saved_errno = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    errno = saved_errno;
    return false;
  }
  // Make the rename itself durable; the new file is complete either way.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

void load_network(const char* fname) {
  std::string name = fname ? fname : "";
  if (name.empty()) {
    name = ask_file_name(" Enter the LOAD file name:\r\n >");
    if (name.empty()) return;
  }

  std::FILE* file = fopen_no_wait(name.c_str(), "rb");
  if (!file) {
    report("Error in opening:", name, nullptr);
    return;
  }
  open_progress(" Loading . . . ");
  std::size_t size = 0;
  const bool read_ok = read_image(file, size);
  std::fclose(file);
  const char* refused = read_ok ? decode_network(file_image, size) : nullptr;
  close_progress();
  if (!read_ok)
    report("Error in opening:", name, nullptr);  // a folder, say: it opens but cannot be read
  else if (refused)
    report("Not a valid network file:", name, refused);
}

void save_network(const char* fname) {
  std::string name = fname ? fname : "";
  if (name.empty()) {
    name = ask_file_name(" Enter the SAVE file name:\r\n >");
    if (name.empty()) return;
  }

  const std::size_t size = encode_network(file_image);
  if (size == 0) {
    report("Error in saving:", name, "The network's sizes are out of range.");
    return;
  }
  open_progress(" Saving . . . ");
  const bool saved = replace_file(name, file_image, size);
  const int reason = errno;
  close_progress();
  if (!saved) report("Error in saving:", name, std::strerror(reason));
}

}  // namespace zelk
