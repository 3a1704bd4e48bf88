// Every file the program reads or writes by name goes through here: a whole
// file read in one go, a file replaced safely, results appended. Files the
// user names are opened without waiting: a FIFO with nobody at its other end
// would make a plain open wait for ever, with the screen frozen. In a run of
// a seed sweep every name is routed first (platform/run_folder.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace zelk {

// Reads the file into bytes, at most max_bytes of it (a file longer than that
// is cut there, so a caller that allows one byte more than it accepts sees an
// oversized file as such). A folder opens but cannot be read: a failure.
status read_whole_file(const char* path, std::string& bytes,
                       std::size_t max_bytes = std::numeric_limits<std::size_t>::max());
// The same for a file that must be a plain file: anything else (a FIFO, a
// device such as /dev/zero, a folder) is refused with the reason, unread.
status read_regular_file(const char* path, std::string& bytes, std::size_t max_bytes);

// Gives the file exactly these bytes, so that the previous contents survive
// any failure: a temporary file in the target's folder, flushed to the disk
// and renamed over the target. The name is opened by the kernel, under its
// rules for symbolic links (a link planted in a shared sticky folder is not
// followed where the system protects those); a link is written through (the
// link stays), a link to nothing or a loop of links is refused with that
// reason, the permission bits stay the old file's (or what a plain create
// gives), a file the user may not write stays as it is, and a device or a
// pipe takes the bytes itself.
status replace_file(const char* path, const void* data, std::size_t size);

// Called by the signal handlers before the program ends: removes the
// temporary file of a save in progress and cuts an append in progress back
// to where it began. Async-signal-safe. (After SIGKILL nothing can run: a
// leftover ".zelk-save-" file may stay, which nothing reads.)
void abandon_unfinished_writes();

// The last bytes of a regular file, at most max_bytes of them, and whether
// they are the whole file. Anything else (a FIFO, a device) reads as empty and
// whole. A file that cannot be opened is a failure.
status read_file_end(const char* path, std::string& bytes, std::size_t max_bytes, bool& whole);

// Whether two names stand for the same existing file (the same device and
// inode, links followed): false when either cannot be looked up.
bool same_file(const char* a, const char* b);

// A file opened for appending (created when missing) until close. As with
// replace_file, a link to nothing or a loop of links is refused: nothing is
// created where such a link points.
class appending_file {
 public:
  appending_file() = default;
  appending_file(const appending_file&) = delete;
  appending_file& operator=(const appending_file&) = delete;
  ~appending_file() { close(); }

  status open(const char* path);
  // All the bytes, or the reason why not and none of them: a plain file that
  // cannot take them all is cut back to its old length.
  status append(std::string_view bytes);
  // The same for lines: each line, with its '\n', goes in with one write of
  // its own, so a program killed meanwhile leaves whole lines (but perhaps
  // a last one cut short, where the system stopped a write half way).
  status append_lines(std::string_view lines);

  // An advisory lock on the whole file (flock), for the programs that append
  // to one file in turn. try_lock is false only while another holds it; a
  // file that cannot be locked at all (some network file systems) counts as
  // taken. unlock gives it back; close does too.
  bool try_lock();
  void unlock();

  // The file's length now, and cutting it back to a shorter one.
  status length(std::uint64_t& bytes);
  status cut_to(std::uint64_t bytes);
  // Closing can report a late write error too; closing twice is harmless.
  status close();

 private:
  status append_pieces(std::string_view bytes, bool line_by_line);
  int fd_ = -1;
};

}  // namespace zelk
