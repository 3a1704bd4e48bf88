#include "platform/file_pair.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "platform/run_folder.h"

namespace zelk {

status replace_file_pair(const char* first, std::string_view first_bytes, const char* second,
                         std::string_view second_bytes) {
  // Where the first file is written (in a sweep's run, its own folder), and
  // what it holds now: a plain file's old bytes can be put back.
  std::string routed;
  if (const status r = route_file_name(first, file_use::write, routed); !r.ok()) return r;
  struct stat before {};
  const bool existed = ::stat(routed.c_str(), &before) == 0;
  std::string old_bytes;
  if (existed && S_ISREG(before.st_mode)) {
    if (const status r = read_whole_file(routed.c_str(), old_bytes); !r.ok()) return r;
  }
  if (const status r = replace_file(first, first_bytes.data(), first_bytes.size()); !r.ok())
    return r;
  const status written = replace_file(second, second_bytes.data(), second_bytes.size());
  if (written.ok()) return written;
  if (!existed)
    ::unlink(routed.c_str());
  else if (S_ISREG(before.st_mode))
    replace_file(first, old_bytes.data(), old_bytes.size());
  return written;
}

}  // namespace zelk
