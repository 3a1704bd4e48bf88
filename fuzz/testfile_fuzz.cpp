// Fuzzes test files through TESTFILE with a result file: the first two bytes
// choose the layer sizes, the rest is the file. Either the file is refused and
// nothing is written or measured, or every pattern line is recognised: one
// result block each, figures that add up (a FANN data file: as many patterns
// as its first line gives). The network's records never change.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fann_header.h"
#include "fuzz_args.h"
#include "platform/presenter.h"
#include "script/cmdlang.h"
#include "script/fann_data.h"
#include "script/test_file.h"
#include "scripted_keys.h"
#include "ui/nnmaind.h"

namespace {

std::filesystem::path scratch;

void remove_scratch() {
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
}

void set_up_once() {
  char templ[] = "/tmp/zelk-testfile-fuzz-XXXXXX";
  const char* dir = mkdtemp(templ);
  if (!dir || chdir(dir) != 0) abort();
  scratch = dir;
  atexit(remove_scratch);
  zelk::set_presenter(nullptr);
}

std::string file_text(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

zelk::input_neuron_rec inputs_before[zelk::max_inputs];
zelk::inner_neuron_rec hidden_before[zelk::max_hidden];
zelk::output_neuron_rec outputs_before[zelk::max_outputs];

}  // namespace

// The harness works in a scratch folder of its own; the corpus and crash
// paths are made absolute first, so relative ones keep working.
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
  zelk::network.in_mid_layer = 2;
  zelk::assign_weights(data[0] * 256u + data[1]);
  zelk::out_format = zelk::out_round;  // one character a line: the blocks are counted by lines
  std::memcpy(inputs_before, zelk::input_neuron, sizeof inputs_before);
  std::memcpy(hidden_before, zelk::inner_neuron, sizeof hidden_before);
  std::memcpy(outputs_before, zelk::output_neuron, sizeof outputs_before);

  std::FILE* file = std::fopen("set.test", "wb");
  if (!file) abort();
  std::fwrite(data + 2, 1, size - 2, file);
  std::fclose(file);
  std::remove("RESULTS");

  zelk::scripted_keys& keys = zelk::use_scripted_keys();
  keys.push(27);  // for the error pause of a refused file
  std::strcpy(zelk::params[0], "set.test");
  std::strcpy(zelk::params[1], "results");
  zelk::actual_params = 1;
  zelk::do_testfile();

  if (std::memcmp(inputs_before, zelk::input_neuron, sizeof inputs_before) != 0 ||
      std::memcmp(hidden_before, zelk::inner_neuron, sizeof hidden_before) != 0 ||
      std::memcmp(outputs_before, zelk::output_neuron, sizeof outputs_before) != 0)
    abort();
  const zelk::test_outcome& t = zelk::last_test;
  const std::string results = file_text("RESULTS");
  if (keys.remaining() == 1) {
    // Taken: a block of outputs + 1 lines for each pattern, figures within the count.
    if (t.patterns < 1 || t.within < 0 || t.within > t.patterns || t.rounded_right < 0 ||
        t.rounded_right > t.patterns)
      abort();
    if (t.with_outputs && (t.worst_line < 1 || !(t.worst_error >= 0.0 && t.worst_error <= 1.0)))
      abort();
    if (t.by_largest < 0 || t.by_largest > t.patterns || (t.one_hot && !t.with_outputs)) abort();
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    if (zelk::is_fann_data(text) &&
        (zelk::fuzz::first_count(text) != t.patterns || !t.with_outputs))
      abort();
    std::size_t lines = 0;
    for (std::size_t i = 0; i + 1 < results.size(); ++i)
      lines += results.compare(i, 2, "\r\n") == 0;
    if (lines != static_cast<std::size_t>(t.patterns) * (zelk::network.output + 2)) abort();
  } else {
    // Refused: nothing measured, nothing written.
    if (t.name[0] != '\0' || !results.empty()) abort();
  }
  return 0;
}
