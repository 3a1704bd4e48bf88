#include "platform/diagnostics.h"

#include <cstdio>
#include <string>
#include <vector>

namespace zelk {
namespace {

bool holding = false;
std::vector<std::string> held;

}  // namespace

void diagnostic(const char* text) {
  if (holding) {
    held.emplace_back(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text);
  std::fflush(stderr);
}

void hold_diagnostics() { holding = true; }

void release_diagnostics() {
  holding = false;
  for (const std::string& text : held) std::fprintf(stderr, "%s\n", text.c_str());
  held.clear();
  std::fflush(stderr);
}

}  // namespace zelk
