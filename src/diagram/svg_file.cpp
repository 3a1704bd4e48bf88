// The weight picture of the network in memory, written to its file the way
// Save writes a network file: a temporary file beside the target, renamed
// over it, so an old picture survives any failure.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "diagram/show.h"
#include "diagram/svg_export.h"
#include "engine/backprop.h"
#include "platform/file_open.h"
#include "script/cmdlang.h"  // the input grid belongs to the command language's state

namespace zelk {
namespace {

bool write_all(int fd, const char* data, std::size_t size) {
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

// A symbolic link is written through, so the link stays.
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

mode_t mode_for(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Replaces the file `name` with `text` safely: a device or pipe takes the
// bytes itself; a regular file is replaced by a renamed temporary file, so
// it is either the old one or the whole new one. Returns false with errno set.
// This is the one place the picture touches the file system.
bool replace_file_safely(const std::string& name, const std::string& text) {
  const std::string path = real_target(name);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    const int fd = open_no_wait(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) return false;
    const bool ok = write_all(fd, text.data(), text.size());
    const int saved_errno = errno;
    if (::close(fd) != 0 && ok) return false;
    errno = saved_errno;
    return ok;
  }
  // A file the user may not write stays as it is.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
  const std::string folder = folder_of(path);
  std::string temp = folder + "/.zelk-save-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode_for(path)) == 0 && write_all(fd, text.data(), text.size()) &&
            ::fsync(fd) == 0;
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
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

weight_model current_weight_model() {
  weight_model m;
  m.inputs = std::clamp(network.input + 1, 1, max_inputs);
  m.hidden = std::clamp(network.in_mid_layer + 1, 1, max_hidden);
  m.outputs = std::clamp(network.output + 1, 1, max_outputs);
  m.grid_columns = in_hsize;
  m.grid_rows = in_vsize;
  for (int i = 0; i < m.inputs; ++i) {
    m.input_out[i] = input_neuron[i].out;
    for (int h = 0; h < m.hidden; ++h) m.input_to_hidden[i][h] = input_neuron[i].weight[h];
  }
  for (int h = 0; h < m.hidden; ++h) {
    m.hidden_out[h] = inner_neuron[h].out;
    for (int o = 0; o < m.outputs; ++o) m.hidden_to_output[h][o] = inner_neuron[h].weight[o];
  }
  for (int o = 0; o < m.outputs; ++o) m.output_out[o] = output_neuron[o].out;
  return m;
}

bool write_weight_picture(const char* path, std::string* error) {
  const std::string text = weight_picture_svg(current_weight_model());
  if (replace_file_safely(path, text)) return true;
  if (error) *error = std::strerror(errno);
  return false;
}

}  // namespace zelk
