// Command-line help for the fuzz targets, run from LLVMFuzzerInitialize
// before libFuzzer reads its arguments.
#pragma once

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace zelk::fuzz {

// Gives libFuzzer absolute paths: the corpus folders and files, and the
// values of the flags that name files, become absolute, and crash files go to
// the starting folder unless -artifact_prefix says otherwise. A target may
// then change its folder without losing its corpus. Each default ("-flag=v")
// is added unless the command line sets that flag.
inline void absolute_fuzz_paths(int* argc, char*** argv,
                                std::initializer_list<const char*> defaults = {}) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  static const char* const path_flags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};
  auto absolute = [](const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
  };
  auto is_set = [&](const char* flag) {  // flag: "-name="
    for (int i = 1; i < *argc; ++i)
      if (std::strncmp((*argv)[i], flag, std::strlen(flag)) == 0) return true;
    return false;
  };
  args.assign(*argv, *argv + *argc);
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string& arg = args[i];
    if (arg.empty()) continue;
    if (arg[0] != '-') {
      arg = absolute(arg);
      continue;
    }
    for (const char* flag : path_flags) {
      const std::size_t n = std::strlen(flag);
      if (arg.compare(0, n, flag) == 0 && arg.size() > n) {
        const bool folder = arg.back() == '/';
        arg = flag + absolute(arg.substr(n)) + (folder ? "/" : "");
      }
    }
  }
  if (!is_set("-artifact_prefix="))
    args.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
  for (const char* flag : defaults) {
    const std::string name(flag, std::strchr(flag, '=') + 1);
    if (!is_set(name.c_str())) args.push_back(flag);
  }
  pointers.clear();
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
}

}  // namespace zelk::fuzz
