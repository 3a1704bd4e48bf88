// How an operation that can fail tells its caller why: a status is ok, or a
// reason in words that the caller shows the user (the system's own, "No such
// file or directory", when the system gave one). Operations that have no
// reason to give return a bool. A failure found on a line of a file (a pair
// file's wrong line) carries that line's number, from 1; 0 is the file as a
// whole, or no file.
#pragma once

#include <string>

namespace zelk {

class status {
 public:
  status() = default;  // ok
  static status from_errno(int error);
  static status failure(std::string reason, int line = 0);

  bool ok() const { return !failed_; }
  const std::string& reason() const { return reason_; }  // empty when ok
  int line() const { return line_; }
  // The same status, a failure placed on `line` (an ok one stays ok, at 0).
  status on_line(int line) const;

 private:
  bool failed_ = false;
  std::string reason_;
  int line_ = 0;
};

}  // namespace zelk
