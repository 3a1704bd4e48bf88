// The network exported as C: the generated file, built by the system's C
// compilers in the settings its header names, gives the program's outputs to
// the last bit; it refuses to build where it could not; the names it is
// written under; both files or neither.
#include "engine/c_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/backprop.h"
#include "engine/exp_source.h"
#include "test_support.h"
#include "training_fixture.h"

namespace zelk {
namespace {

using test::read_file;
using test::temp_folder;
using test::write_file;

bool have(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command; its output (both streams) goes into `output`.
int run(const std::string& command, std::string& output, const std::string& folder) {
  const std::string log = folder + "/command.log";
  const int status = std::system((command + " >" + log + " 2>&1").c_str());
  output = read_file(log);
  return status;
}

// Reads patterns of NET_INPUTS bytes from standard input, writes each
// pattern's outputs as raw doubles to standard output.
const char* const harness = R"(#include <stdio.h>
#include "net.h"

int main(void) {
  char pattern[net_INPUTS];
  double outputs[net_OUTPUTS];
  while (fread(pattern, 1, sizeof pattern, stdin) == sizeof pattern) {
    net_recognize(pattern, outputs);
    if (fwrite(outputs, sizeof outputs[0], net_OUTPUTS, stdout) != net_OUTPUTS) return 1;
  }
  return 0;
}
)";

class CExport : public ::testing::Test {
 protected:
  void SetUp() override { reset_backprop_state(); }

  // Exports the network as it stands as folder/net.c and net.h.
  c_export_text export_into(const std::string& folder) {
    c_export_names names;
    EXPECT_TRUE(name_c_export(folder + "/net.c", names).ok());
    const c_export_text text = c_export(names);
    const status written = write_c_export(names, text);
    EXPECT_TRUE(written.ok()) << written.reason();
    return text;
  }
};

// Patterns that reach every side of the input rule: '0' and '1' mostly, and
// any byte (letters, NUL, bytes above 127, which are negative as signed char).
std::vector<std::string> random_patterns(int count, int inputs) {
  std::mt19937 gen(2027);
  std::vector<std::string> patterns;
  for (int n = 0; n < count; ++n) {
    std::string p(static_cast<std::size_t>(inputs), '0');
    for (char& c : p) {
      const unsigned r = gen() % 8;
      c = r < 3 ? '0' : r < 6 ? '1' : static_cast<char>(gen() % 256);
    }
    patterns.push_back(p);
  }
  return patterns;
}

TEST_F(CExport, TheLargestNetworkGivesTheProgramsBitsWithEveryCompilerAndSetting) {
  fixture::set_up_network(150, 10, 20, 100, 40, 0.3, 0.5);
  fixture::train_engine(30);
  ASSERT_TRUE(weights_finite());
  const temp_folder folder;
  export_into(folder.path());
  write_file(folder.path() + "/harness.c", harness);

  const int inputs = network.input + 1, outputs = network.output + 1;
  std::vector<std::string> patterns;
  for (int p = 0; p <= target_num; ++p) patterns.emplace_back(the_inputs[p], inputs);
  for (const std::string& p : random_patterns(10000, inputs)) patterns.push_back(p);
  std::string input_bytes, expected;
  for (std::size_t n = 0; n < patterns.size(); ++n) {
    input_bytes += patterns[n];
    double out[max_outputs];
    if (n <= static_cast<std::size_t>(target_num)) {
      // A stored pair: its own forward pass, as training and the check run it.
      outputs_for_pair(static_cast<int>(n), out);
    } else {
      // RECOGNIZE's: the free pattern's pass.
      std::memcpy(run_input, patterns[n].data(), patterns[n].size());
      pass_one(-1);
      for (int o = 0; o < outputs; ++o) out[o] = output_neuron[o].out;
      double again[max_outputs];
      outputs_for_pattern(patterns[n].data(), again);
      ASSERT_EQ(std::memcmp(out, again, sizeof(double) * outputs), 0);
    }
    expected.append(reinterpret_cast<const char*>(out), sizeof(double) * outputs);
  }
  write_file(folder.path() + "/patterns", input_bytes);

  const char* const settings[] = {"-std=c99", "-std=c11", "-std=gnu99 -ffp-contract=off",
                                  "-std=gnu11 -ffp-contract=off"};
  int built = 0;
  for (const char* compiler : {"gcc", "clang"}) {
    if (!have(compiler)) {
      ADD_FAILURE() << compiler << " is not installed";
      continue;
    }
    for (const char* level : {"-O0", "-O2", "-O3"})
      for (const char* setting : settings) {
        const std::string how = std::string(compiler) + " " + setting + " " + level;
        const std::string program = folder.path() + "/recognize";
        std::string output;
        ASSERT_EQ(run("cd " + folder.path() + " && " + how +
                          " -Wall -Wextra -pedantic -Werror net.c harness.c -o recognize",
                      output, folder.path()),
                  0)
            << how << ":\n"
            << output;
        EXPECT_EQ(output, "") << how;
        ASSERT_EQ(std::system(
                      (program + " <" + folder.path() + "/patterns >" + folder.path() + "/outputs")
                          .c_str()),
                  0)
            << how;
        const std::string got = read_file(folder.path() + "/outputs");
        ASSERT_EQ(got.size(), expected.size()) << how;
        for (std::size_t n = 0; n < patterns.size(); ++n) {
          const std::size_t at = n * sizeof(double) * outputs;
          if (std::memcmp(got.data() + at, expected.data() + at, sizeof(double) * outputs) != 0) {
            ADD_FAILURE() << how << ": pattern " << n << " differs";
            break;
          }
        }
        ++built;
      }
  }
  EXPECT_EQ(built, 2 * 3 * 4);
}

TEST_F(CExport, RefusesToBuildWhereDoublesAreNotRoundedAtEveryOperation) {
  fixture::set_up_network(3, 2, 1, 2, 1, 0.3, 0.0);
  const temp_folder folder;
  export_into(folder.path());
  struct Case {
    const char* flags;
    const char* says;
  };
  // x87 arithmetic (where the compiler can target it), and the same
  // conditions told to the preprocessor.
  const Case cases[] = {
      {"-m32 -mfpmath=387", "FLT_EVAL_METHOD is not 0"},
      {"-D__FLT_EVAL_METHOD__=2", "FLT_EVAL_METHOD is not 0"},
      {"-D__DBL_MANT_DIG__=24", "DBL_MANT_DIG is not 53"},
  };
  for (const char* compiler : {"gcc", "clang"}) {
    if (!have(compiler)) continue;
    for (const Case& c : cases) {
      const std::string how = std::string(compiler) + " -std=c99 " + c.flags;
      std::string output;
      EXPECT_NE(
          run("cd " + folder.path() + " && " + how + " -fsyntax-only net.c", output, folder.path()),
          0)
          << how;
      EXPECT_NE(output.find(c.says), std::string::npos) << how << ":\n" << output;
    }
  }
}

TEST_F(CExport, CarriesTheEnginesExponentialWordForWord) {
  fixture::set_up_network(3, 2, 1, 2, 1, 0.3, 0.0);
  const std::string header = read_file(ZELK_SOURCE_DIR "/src/engine/exp_scalar.h");
  const std::string source = read_file(ZELK_SOURCE_DIR "/src/engine/exp_scalar.c");
  EXPECT_EQ(exp_scalar_header_source, header);
  EXPECT_EQ(exp_scalar_c_source, source);
  c_export_names names;
  ASSERT_TRUE(name_c_export("net.c", names).ok());
  const c_export_text text = c_export(names);
  // The source, its include replaced by the header itself.
  std::string carried = source;
  const std::string include = "#include \"exp_scalar.h\"\n";
  ASSERT_NE(carried.find(include), std::string::npos);
  carried.replace(carried.find(include), include.size(), header);
  EXPECT_NE(text.source.find(carried), std::string::npos);
  // The same network gives the same bytes: nothing of the moment goes in.
  const c_export_text again = c_export(names);
  EXPECT_EQ(again.source, text.source);
  EXPECT_EQ(again.header, text.header);
}

TEST_F(CExport, WritesEveryWeightExactlyAndTheActivationInForce) {
  fixture::set_up_network(3, 2, 2, 2, 1, 0.3, 0.0);
  input_neuron[1].weight[0] = 0.1;
  input_neuron[2].weight[1] = -0x1p-1074;
  inner_neuron[1].weight[1] = -0.0;
  squash = 4.5;
  c_export_names names;
  ASSERT_TRUE(name_c_export("net.c", names).ok());
  const c_export_text text = c_export(names);
  for (const char* constant : {"0x1.999999999999ap-4", "-0x0.0000000000001p-1022", "-0x0p+0",
                               "activation_constant = 0x1.2p+2;"})
    EXPECT_NE(text.source.find(constant), std::string::npos) << constant;
  EXPECT_NE(text.header.find("e^(-4.5 * net)"), std::string::npos) << text.header;
}

TEST_F(CExport, TheHeaderSaysWhatNetworkItIs) {
  fixture::set_up_network(3, 2, 1, 2, 1, 0.3, 0.0);
  margin = 0.25;
  c_export_names names;
  ASSERT_TRUE(name_c_export("dir/3-bit xor.c", names).ok());
  const c_export_text text = c_export(names);
  const pair_check_rec check = check_stored_pairs();
  for (const std::string& part : std::vector<std::string>{
           std::string("3 inputs, 2 hidden neurons, 1 output; trained on 2 pairs."),
           std::string("within the allowable error 0.25"), "#define n3_bit_xor_INPUTS 3\n",
           "#define n3_bit_xor_OUTPUTS 1\n",
           "void n3_bit_xor_recognize(const char *pattern, double outputs[n3_bit_xor_OUTPUTS]);",
           std::string("-ffp-contract=off"), std::string("FLT_EVAL_METHOD")})
    EXPECT_NE(text.header.find(part), std::string::npos) << part << "\n" << text.header;
  const std::string figures =
      check.within == 2 ? "all 2 pairs" : std::to_string(check.within) + " of 2 pairs";
  EXPECT_NE(text.header.find(figures), std::string::npos) << text.header;
  EXPECT_NE(text.source.find("#include \"3-bit xor.h\""), std::string::npos);
}

TEST_F(CExport, NamesTheFilesAndThePrefix) {
  struct Case {
    const char* name;
    const char* c_file;
    const char* h_file;
    const char* prefix;
  };
  const Case cases[] = {
      {"xor", "xor.c", "xor.h", "xor"},
      {"xor.c", "xor.c", "xor.h", "xor"},
      {"lib/net.inc", "lib/net.inc", "lib/net.h", "net"},
      {"a.b/net", "a.b/net.c", "a.b/net.h", "net"},
      {"3-bit xor.c", "3-bit xor.c", "3-bit xor.h", "n3_bit_xor"},
      {"v1.2.c", "v1.2.c", "v1.2.h", "v1_2"},
      {".c", ".c.c", ".c.h", "_c"},
      {"caf\xC3\xA9.c", "caf\xC3\xA9.c", "caf\xC3\xA9.h", "caf__"},
      {"_9", "_9.c", "_9.h", "_9"},
  };
  for (const Case& c : cases) {
    c_export_names names;
    ASSERT_TRUE(name_c_export(c.name, names).ok()) << c.name;
    EXPECT_EQ(names.c_file, c.c_file) << c.name;
    EXPECT_EQ(names.h_file, c.h_file) << c.name;
    EXPECT_EQ(names.prefix, c.prefix) << c.name;
  }
  for (const char* refused : {"", "dir/", "net.h", "a\"b.c", "a\\b", "a\nb.c", "a\tb"}) {
    c_export_names names;
    EXPECT_FALSE(name_c_export(refused, names).ok()) << refused;
  }
}

TEST_F(CExport, WritesBothFilesOrNeither) {
  fixture::set_up_network(3, 2, 1, 2, 1, 0.3, 0.0);
  const temp_folder folder;
  const std::string base = folder.path() + "/net";
  c_export_names names;
  ASSERT_TRUE(name_c_export(base, names).ok());
  const c_export_text text = c_export(names);

  // The C file cannot be written (a folder holds its name): the header
  // that was not there is not left behind, one that was keeps its bytes.
  ASSERT_EQ(::mkdir(names.c_file.c_str(), 0755), 0);
  EXPECT_FALSE(write_c_export(names, text).ok());
  struct stat st {};
  EXPECT_NE(::stat(names.h_file.c_str(), &st), 0);
  write_file(names.h_file, "old header\n");
  EXPECT_FALSE(write_c_export(names, text).ok());
  EXPECT_EQ(read_file(names.h_file), "old header\n");
  ASSERT_EQ(::rmdir(names.c_file.c_str()), 0);

  // A diverged network writes nothing.
  input_neuron[0].weight[0] = std::nan("");
  const status refused = write_c_export(names, c_export(names));
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.reason().find("not numbers"), std::string::npos) << refused.reason();
  EXPECT_NE(::stat(names.c_file.c_str(), &st), 0);
  EXPECT_EQ(read_file(names.h_file), "old header\n");

  input_neuron[0].weight[0] = 0.5;
  const c_export_text good = c_export(names);
  ASSERT_TRUE(write_c_export(names, good).ok());
  EXPECT_EQ(read_file(names.c_file), good.source);
  EXPECT_EQ(read_file(names.h_file), good.header);
}

TEST_F(CExport, SeveralExportedNetworksLinkIntoOneProgram) {
  const temp_folder folder;
  for (const char* name : {"one", "two"}) {
    fixture::set_up_network(2, 3, 1, 4, name[0], 0.3, 0.0);
    c_export_names names;
    ASSERT_TRUE(name_c_export(folder.path() + "/" + name, names).ok());
    ASSERT_TRUE(write_c_export(names, c_export(names)).ok());
  }
  write_file(folder.path() + "/main.c", R"(#include <stdio.h>
#include "one.h"
#include "two.h"
int main(void) {
  double a[one_OUTPUTS], b[two_OUTPUTS];
  one_recognize("01", a);
  two_recognize("01", b);
  printf("%d\n", a[0] != b[0]);
  return 0;
}
)");
  std::string output;
  ASSERT_EQ(run("cd " + folder.path() +
                    " && gcc -std=c99 -Wall -Wextra -pedantic -Werror one.c two.c main.c -o both"
                    " && ./both",
                output, folder.path()),
            0)
      << output;
  EXPECT_EQ(output, "1\n");
}

}  // namespace
}  // namespace zelk
