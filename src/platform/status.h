// How an operation that can fail tells its caller why: a status is ok, or a
// reason in words that the caller shows the user (the system's own, "No such
// file or directory", when the system gave one). Operations that have no
// reason to give return a bool.
#pragma once

#include <string>

namespace zelk {

class status {
 public:
  status() = default;  // ok
  static status from_errno(int error);
  static status failure(std::string reason);

  bool ok() const { return !failed_; }
  const std::string& reason() const { return reason_; }  // empty when ok

 private:
  bool failed_ = false;
  std::string reason_;
};

}  // namespace zelk
