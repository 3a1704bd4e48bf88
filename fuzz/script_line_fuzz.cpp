// Fuzzes whole script lines: the line rules, keyword lookup, parameter parsing,
// dispatch and the conditional runner, with the page headless, keys scripted,
// the command processor replaced by a recorder and every file a line names
// kept inside a scratch folder, which holds two pair files for PAIRFILE and
// TESTFILE.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz_args.h"
#include "platform/command.h"
#include "platform/keys.h"
#include "platform/presenter.h"
#include "script/cmdlang.h"
#include "scripted_keys.h"
#include "ui/nnmaind.h"

namespace {

std::filesystem::path scratch;
int runs = 0;
int starting_folder = -1;

void remove_scratch() {
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
}

void write_pair_files();

void set_up_once() {
  char templ[] = "/tmp/zelk-fuzz-XXXXXX";
  const char* dir = mkdtemp(templ);
  if (!dir) abort();
  scratch = dir;
  // Each input runs in the scratch folder, the process stays in the folder it
  // started in: with -jobs, libFuzzer writes the workers' logs there.
  starting_folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (starting_folder < 0 || chdir(dir) != 0) abort();
  atexit(remove_scratch);
  zelk::set_presenter(nullptr);
  zelk::set_command_runner([](const std::string&) { return 0; });
  write_pair_files();
  if (fchdir(starting_folder) != 0) abort();
}

// p4x2 fits a network of 4 inputs and 2 outputs; bad holds a wrong line.
void write_pair_files() {
  const char* files[][2] = {{"p4x2", "# four pairs\n0110 10\n1001,01\n1111;11\n0000\t00\n"},
                            {"bad", "0110 10\n011 10\n"}};
  for (const auto& f : files) {
    std::FILE* file = std::fopen(f[0], "wb");
    if (!file) abort();
    std::fputs(f[1], file);
    std::fclose(file);
  }
}

void empty_scratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch, ec))
    std::filesystem::remove_all(entry.path(), ec);
  write_pair_files();
}

// Enough keys for every pause a line can make: Esc ends error pauses, line
// input and training; Enter ends notices and the editor; N answers the reset
// question.
void queue_keys() {
  zelk::scripted_keys& keys = zelk::use_scripted_keys();
  for (int i = 0; i < 64; ++i) {
    keys.push('N');
    keys.push(27);
    keys.push(13);
  }
}

}  // namespace

// Every input runs in a scratch folder of its own; the corpus and crash
// paths are made absolute first all the same.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  zelk::fuzz::absolute_fuzz_paths(argc, argv);
  set_up_once();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4 * zelk::line_size) return 0;
  // A path separator could name a file outside the scratch folder.
  if (std::memchr(data, '/', size)) return 0;
  if (chdir(scratch.c_str()) != 0) abort();
  if (++runs % 1000 == 0) empty_scratch();

  zelk::reset_process_state();
  zelk::init_lens();
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  // Up to four lines; one longer than the runner reads (199 characters) is
  // passed over, as the runner refuses it.
  for (int n = 0; n < 4 && start < input.size(); ++n) {
    std::size_t end = input.find('\n', start);
    std::size_t take = (end == std::string::npos ? input.size() : end + 1) - start;
    if (take - (end == std::string::npos ? 0 : 1) > zelk::line_size - 1) {
      start += take;
      continue;
    }
    if (take > zelk::line_size - 1) take = zelk::line_size - 1;  // the line end that does not fit
    char text[zelk::line_size];
    std::memcpy(text, input.data() + start, take);
    text[take] = '\0';
    start += take;
    queue_keys();
    try {
      // With the bytes of each character beside the line, as the runner
      // gives them, so they follow it through space removal and parameters.
      zelk::text_bytes bytes = zelk::text_bytes::as_is(text);
      zelk::run_script_line(text, &bytes);
    } catch (const zelk::keys_exhausted&) {
    }
  }
  if (fchdir(starting_folder) != 0) abort();
  return 0;
}
