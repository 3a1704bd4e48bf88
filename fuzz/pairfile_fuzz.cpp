// Fuzzes pair files through PAIRFILE: the first two bytes choose the layer
// sizes, the rest is the file. Either the training set holds the file's pairs
// (count 1..100, patterns of the layer sizes, '0' and '1' only; a FANN data
// file's count is its first line's) or it is left exactly as it was.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "fann_header.h"
#include "fuzz_args.h"
#include "platform/presenter.h"
#include "script/cmdlang.h"
#include "script/fann_data.h"
#include "script/pair_file.h"
#include "scripted_keys.h"
#include "ui/nnmaind.h"

namespace {

std::filesystem::path scratch;
std::string pairs_path;

void remove_scratch() {
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
}

void set_up_once() {
  char templ[] = "/tmp/zelk-pairfile-fuzz-XXXXXX";
  const char* dir = mkdtemp(templ);
  if (!dir) abort();
  // The pair file lives in the scratch folder; the process stays in the
  // folder it started in, where libFuzzer keeps the logs of -jobs.
  scratch = dir;
  pairs_path = (scratch / "pairs").string();
  if (pairs_path.size() >= zelk::param_size) abort();
  atexit(remove_scratch);
  zelk::set_presenter(nullptr);
}

char inputs_before[zelk::max_pairs][zelk::max_inputs];
double targets_before[zelk::max_pairs][zelk::max_outputs];

}  // namespace

// The pair file is written in a scratch folder of its own; the corpus and
// crash paths are made absolute first all the same. Inputs may
// grow to a file of 100 pairs of the largest network (about 17 KB) and more.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  zelk::fuzz::absolute_fuzz_paths(argc, argv, {"-max_len=32768"});
  set_up_once();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  zelk::reset_process_state();
  zelk::init_lens();
  zelk::network.input = data[0] % zelk::max_inputs;
  zelk::network.output = data[1] % zelk::max_outputs;
  zelk::target_num = 7;
  std::memset(zelk::the_inputs, 'z', sizeof zelk::the_inputs);
  std::memcpy(inputs_before, zelk::the_inputs, sizeof inputs_before);
  std::memcpy(targets_before, zelk::target, sizeof targets_before);

  std::FILE* file = std::fopen(pairs_path.c_str(), "wb");
  if (!file) abort();
  std::fwrite(data + 2, 1, size - 2, file);
  std::fclose(file);

  zelk::scripted_keys& keys = zelk::use_scripted_keys();
  keys.push(27);  // for the error pause of a refused file
  std::strcpy(zelk::params[0], pairs_path.c_str());
  zelk::actual_params = 0;
  zelk::do_pairfile();

  if (keys.remaining() == 1) {
    // Taken: count and cells as the file gave them.
    const int count = zelk::target_num + 1;
    if (count < 1 || count > zelk::max_pairs || zelk::cur_pair_num != count) abort();
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    if (zelk::is_fann_data(text) && zelk::fuzz::first_count(text) != count) abort();
    for (int p = 0; p < count; ++p) {
      for (int i = 0; i <= zelk::network.input; ++i)
        if (zelk::the_inputs[p][i] != '0' && zelk::the_inputs[p][i] != '1') abort();
      for (int o = 0; o <= zelk::network.output; ++o)
        if (zelk::target[p][o] != 0.1 && zelk::target[p][o] != 0.9) abort();
    }
  } else {
    // Refused: nothing changed.
    if (zelk::target_num != 7 || zelk::cur_pair_num != 0) abort();
    if (std::memcmp(inputs_before, zelk::the_inputs, sizeof inputs_before) != 0) abort();
    if (std::memcmp(targets_before, zelk::target, sizeof targets_before) != 0) abort();
  }
  return 0;
}
