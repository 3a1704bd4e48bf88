// The saved bytes of a few networks trained by scripts from fixed seeds for a
// fixed number of epochs, pinned by digest. The engine's tests hold the fast
// learning steps to the reference loops; these digests hold both to the bits
// the program has always trained, so a change to the arithmetic that moves
// the reference and the kernels together still fails here. The networks
// cover the small-network step, each hidden class of the lanes step, and
// more than ten outputs (the file's trailer); every instruction set the
// processor has must give the same bytes. An allowable error of 0 keeps each
// run going for its whole epoch count.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backprop.h"
#include "script_fixture.h"

namespace zelk::test {
namespace {

struct golden_network {
  int inputs, hidden, outputs, pairs;
  const char* momentum;
  int seed, epochs;
  std::uint64_t digest;  // FNV-1a of the saved file
};

// FNV-1a, 64 bits.
std::uint64_t digest_of(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// The pairs, of '0' and '1' from a small generator of their own so that they
// do not depend on the engine's, go to a pair file (a 150-cell pattern is
// longer than a script line); the script reads it and trains.
std::string training_script(const golden_network& n, const std::string& dir) {
  std::uint32_t state = static_cast<std::uint32_t>(n.seed) * 2654435761u + 1u;
  auto bit = [&] {
    state = state * 1664525u + 1013904223u;
    return (state >> 16) & 1u ? '1' : '0';
  };
  std::string pairs;
  for (int p = 0; p < n.pairs; ++p) {
    for (int i = 0; i < n.inputs; ++i) pairs += bit();
    pairs += ' ';
    for (int o = 0; o < n.outputs; ++o) pairs += bit();
    pairs += '\n';
  }
  write_file(dir + "/golden.pairs", pairs);
  return "INPUTNEURON(" + std::to_string(n.inputs) + ")\nINMIDLAYER(" + std::to_string(n.hidden) +
         ")\nOUTPUTNEURON(" + std::to_string(n.outputs) + ")\nPAIRFILE(" + dir +
         "/golden.pairs)\nMOMENTUM(" + n.momentum + ")\nALLOWERROR(0)\nRANDOMSEED(" +
         std::to_string(n.seed) + ")\nTRAINME(" + std::to_string(n.epochs) + ")\nSAVE(" + dir +
         "/golden.net)\n";
}

constexpr golden_network golden[] = {
    {2, 2, 2, 4, "0.5", 3, 400, 0xd4f637ffd33e24fcull},
    {9, 3, 2, 4, "0.5", 5, 400, 0x224d3057f616d991ull},
    {16, 4, 4, 6, "0", 9, 300, 0xda87abc9da4db326ull},
    {17, 2, 3, 8, "0.9", 11, 200, 0xa468e10ea9c39cb4ull},
    {35, 10, 5, 12, "0.5", 13, 100, 0x58ddb0b0b6da0f69ull},
    {64, 8, 12, 20, "0.5", 17, 50, 0x906b61482aee8bc0ull},
    {150, 10, 20, 30, "0.5", 19, 20, 0xe7dc5d23adb477ecull},
};

class GoldenNetworks : public ScriptTest {};

TEST_F(GoldenNetworks, TrainToThePinnedBytesInEveryInstructionSet) {
  for (const instruction_set build :
       {instruction_set::baseline, instruction_set::avx2, instruction_set::avx512}) {
    if (!instruction_set_available(build)) continue;
    for (const golden_network& n : golden) {
      SCOPED_TRACE(std::to_string(n.inputs) + "-" + std::to_string(n.hidden) + "-" +
                   std::to_string(n.outputs) + " in instruction set " +
                   std::to_string(static_cast<int>(build)));
      keys = &fresh_start();
      use_instruction_set(build);
      keys->like_a_pipe();
      set_batch_mode(true);  // no wait at the completion notice
      keys->push('Y');       // reset the weights from the seed
      set_presenter(std::make_unique<transcript_recorder>(&out));
      out.clear();
      ASSERT_EQ(run(training_script(n, dir)), 0) << out;
      EXPECT_EQ(training_figures.epochs, n.epochs);  // every epoch ran
      const std::string saved = read_file(dir + "/golden.net");
      EXPECT_EQ(digest_of(saved), n.digest)
          << "0x" << std::hex << digest_of(saved) << " (" << std::dec << saved.size() << " bytes)";
    }
  }
}

}  // namespace
}  // namespace zelk::test
