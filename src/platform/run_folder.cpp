#include "platform/run_folder.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files.h"

namespace zelk {
namespace {

std::string start;  // the sweep's starting folder; empty outside a sweep

// Whether the relative name, taken a component at a time, stays inside the
// folder it starts in ("a/../b" does, "../b" and "a/../../b" do not).
bool stays_inside(const std::string& name) {
  long depth = 0;
  std::size_t at = 0;
  while (at <= name.size()) {
    std::size_t end = name.find('/', at);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(at, end - at);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    at = end + 1;
  }
  return true;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The folders on the way to a file of the run's folder, made where missing.
status make_folders_for(const std::string& name) {
  for (std::size_t slash = name.find('/'); slash != std::string::npos;
       slash = name.find('/', slash + 1)) {
    if (slash == 0) continue;
    const std::string folder = name.substr(0, slash);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return status::from_errno(errno);
  }
  return {};
}

status refuse(const char* why) {
  return status::failure(std::string("a run of a seed sweep writes only in its own folder, and ") +
                         why);
}

}  // namespace

void set_run_folder_start(const std::string& start_folder) { start = start_folder; }

bool in_run_folder() { return !start.empty(); }

status route_file_name(const char* name, file_use use, std::string& routed) {
  routed = name;
  if (start.empty() || name[0] == '\0') return {};
  const bool absolute = name[0] == '/';
  const bool inside = !absolute && stays_inside(routed);
  const std::string shared = start + "/" + routed;
  if (use == file_use::read) {
    if (!absolute && (!inside || !exists(routed))) routed = shared;
    return {};
  }
  if (absolute) return refuse("this name is absolute");
  if (!inside) return refuse("this name leaves it");
  if (const status made = make_folders_for(routed); !made.ok()) return made;
  if (use == file_use::append && !exists(routed)) {
    // Appending to a shared file grows a copy of it: the starting folder's
    // file stays as it was for every other run.
    struct stat st;
    if (::stat(shared.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      std::string bytes;
      if (const status read = read_whole_file(shared.c_str(), bytes); !read.ok()) return read;
      if (const status copied = replace_file(routed.c_str(), bytes.data(), bytes.size());
          !copied.ok())
        return copied;
    }
  }
  return {};
}

}  // namespace zelk
