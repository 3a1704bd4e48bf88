// The network file: byte layout, load into the model, save -> load round trip,
// refused files, failed saves and the name prompts.
#include "ui/netfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/backprop.h"
#include "engine/network_image.h"
#include "platform/page.h"
#include "screen/screen_state.h"
#include "script/cmdlang.h"
#include "test_support.h"
#include "ui/nnmaind.h"

namespace zelk {
namespace {

using test::fresh_start;
using test::notice_colours;
using test::page_dump;
using test::prompt_colours;
using test::read_file;
using test::write_file;

// The first four numbers are highest indices, not counts, and follow the order of the file header:
// inputs, outputs, hidden neurons, pairs. The loops below therefore run to and including them, so
// i = 8 means nine inputs.
struct shape {
  int i, o, h, t;
  int grid[4];  // in_hsize, in_vsize, out_hsize, out_vsize
};

// Distinct, exactly representable values for every field, so a byte in the
// wrong place shows.
enum kind { in_w = 1, in_out, in_old, out_out, out_delta, mid_w, mid_out, mid_delta, mid_old, tgt };
// Within one kind, a moves the value by 16 and b by an eighth; b stays below 20, adding at most
// 2.375, so two slots of a kind never share a value. For example val(in_w, 2, 3) is 1000 + 32 +
// 0.375 - 7 = 1025.375. Sums of eighths this small are exact in a double, which lets the tests
// compare with == instead of a tolerance.
double val(int k, int a, int b = 0) { return k * 1000.0 + a * 16.0 + b * 0.125 - 7.0; }
// The result wraps at 256, so the characters include zero bytes and bytes above 127: p = 3, i = 8
// gives 93 + 56 = 149, and p = 0, i = 0 gives 0. Patterns must therefore be handled by length, not
// as C strings.
char pattern_char(int p, int i) { return static_cast<char>((p * 31 + i * 7) & 0xFF); }

// Every slot of the model from the formulas, far beyond the sizes too.
void fill_model(const shape& s) {
  network = {s.i, s.o, s.h};
  target_num = s.t;
  in_hsize = s.grid[0];
  in_vsize = s.grid[1];
  out_hsize = s.grid[2];
  out_vsize = s.grid[3];
  // Slots past the sizes matter because the file stores ten weights for each input however few
  // hidden neurons there are, and build_file expects the formula's value in the unused ones too.
  for (int i = 0; i < max_inputs; ++i) {
    for (int h = 0; h < max_hidden; ++h) input_neuron[i].weight[h] = val(in_w, i, h);
    input_neuron[i].out = val(in_out, i);
    input_neuron[i].old_wd = val(in_old, i);
  }
  for (int o = 0; o < max_outputs; ++o) output_neuron[o] = {val(out_out, o), val(out_delta, o)};
  for (int h = 0; h < max_hidden; ++h) {
    for (int o = 0; o < max_outputs; ++o) inner_neuron[h].weight[o] = val(mid_w, h, o);
    inner_neuron[h].out = val(mid_out, h);
    inner_neuron[h].delta = val(mid_delta, h);
    inner_neuron[h].old_wd = val(mid_old, h);
  }
  for (int p = 0; p < max_pairs; ++p) {
    for (int o = 0; o < max_outputs; ++o) target[p][o] = val(tgt, p, o);
    for (int i = 0; i < max_inputs; ++i) the_inputs[p][i] = pattern_char(p, i);
  }
}

// The file the layout describes for a model filled by fill_model, written
// here byte by byte.
struct file_builder {
  std::string bytes;
  // Low byte first, in two's complement: 8 becomes 08 00 and -1 becomes FF FF.
  void i16(int v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  }
  // The bits are copied into an integer and written from the lowest byte up, so the expected file
  // is the same whatever the byte order of the machine running the test.
  void d(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int k = 0; k < 8; ++k) bytes += static_cast<char>((u >> (8 * k)) & 0xFF);
  }
};

// The parts are a 16-byte header, 96 bytes per input (ten weights, out, old_wd), 16 per output,
// 104 per hidden neuron (ten weights and three more values), then for each pair its targets and
// one character per input. For the 9-3-2 network this gives 16 + 9 * 96 = 880, + 2 * 16 = 912, + 3
// * 104 = 1224, + 4 * 25 = 1324 bytes.
std::string build_file(const shape& s, bool with_trailer) {
  file_builder f;
  for (int v : {s.i, s.o, s.h, s.t, s.grid[0], s.grid[1], s.grid[2], s.grid[3]}) f.i16(v);
  for (int i = 0; i <= s.i; ++i) {
    for (int h = 0; h < 10; ++h) f.d(val(in_w, i, h));
    f.d(val(in_out, i));
    f.d(val(in_old, i));
  }
  for (int o = 0; o <= s.o; ++o) {
    f.d(val(out_out, o));
    f.d(val(out_delta, o));
  }
  for (int h = 0; h <= s.h; ++h) {
    // Each hidden record has room for ten weights, used or not. Weights to outputs 10 and up do
    // not fit here and go into the trailer.
    for (int o = 0; o < 10; ++o) f.d(val(mid_w, h, o));
    f.d(val(mid_out, h));
    f.d(val(mid_delta, h));
    f.d(val(mid_old, h));
  }
  for (int p = 0; p <= s.t; ++p) {
    for (int o = 0; o <= s.o; ++o) f.d(val(tgt, p, o));
    // The characters follow the targets without padding, so with nine inputs the next pair begins
    // at an odd distance of 25 bytes and its doubles are not aligned.
    for (int i = 0; i <= s.i; ++i) f.bytes += pattern_char(p, i);
  }
  // The tag is followed by the weights to outputs 10 and up, one hidden neuron after another. With
  // fewer than eleven outputs the loop would add nothing and leave a bare tag, so callers ask for
  // a trailer only for larger networks.
  if (with_trailer) {
    f.bytes += "ZX20";
    for (int h = 0; h <= s.h; ++h)
      for (int o = 10; o <= s.o; ++o) f.d(val(mid_w, h, o));
  }
  return f.bytes;
}

// The whole model memory, stored or not, as one byte string.
std::string model_memory() {
  // Comparing raw bytes catches changes that == on doubles would miss, such as 0.0 turned into
  // -0.0, and still finds an unchanged NaN equal to itself.
  std::string m;
  auto add = [&m](const void* p, std::size_t n) { m.append(static_cast<const char*>(p), n); };
  add(&network, sizeof network);
  add(input_neuron, sizeof input_neuron);
  add(inner_neuron, sizeof inner_neuron);
  add(output_neuron, sizeof output_neuron);
  add(the_inputs, sizeof the_inputs);
  add(target, sizeof target);
  add(learned_it, sizeof learned_it);
  for (const void* p : {&target_num, &cur_pair_num, &in_hsize, &in_vsize, &out_hsize, &out_vsize,
                        &out_format, &in_ui})
    add(p, sizeof(int));
  for (double v : {train_rate, momentum, margin, squash}) add(&v, sizeof v);
  add(run_input, sizeof run_input);
  add(hold_pattern, sizeof hold_pattern);
  return m;
}

// The inverse of file_builder::d. Each byte goes through unsigned char first; otherwise a byte
// above 127 could be sign-extended and set all the higher bits of u. Eight bytes must be present
// from position at.
double read_double(const std::string& b, std::size_t at) {
  std::uint64_t u = 0;
  for (int k = 0; k < 8; ++k) u |= std::uint64_t(static_cast<unsigned char>(b[at + k])) << (8 * k);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}
// The cast to a 16-bit type brings the sign back, so FF FF reads as -1 and not 65535.
int read_i16(const std::string& b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) |
                                   (static_cast<unsigned char>(b[at + 1]) << 8));
}

// Each test gets its own folder and a fresh start. A test that calls fresh_start again takes the
// key queue from that call, through keys or a local reference, before it queues more keys.
class NetFile : public ::testing::Test {
 protected:
  void SetUp() override { keys = &fresh_start(); }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  scripted_keys* keys = nullptr;
  test::temp_folder folder;
  // Initialised from folder, so it has to stay declared after it: members are built in the order
  // of their declaration.
  std::string dir = folder.path();
};

// Nine inputs in a 3 by 3 grid, three hidden neurons, two outputs in a 2 by 1 grid and four pairs.
const shape net_9_3_2 = {8, 1, 2, 3, {3, 3, 2, 1}};
const shape startup = {1, 1, 1, 0, {0, 0, 0, 0}};
// Each index is the highest the model's arrays allow: 150 inputs, 20 outputs, 10 hidden neurons
// and 100 pairs.
const shape largest = {149, 19, 9, 99, {15, 10, 5, 4}};
// Fifteen outputs, five more than a hidden record has room for, so a saved file needs the trailer.
const shape out_15 = {5, 14, 3, 2, {3, 2, 5, 3}};

TEST_F(NetFile, SaveWritesTheLayoutByteForByte) {
  // layout is the size without the trailer, total the size of the whole file. The largest network
  // takes 16 + 150 * 96 + 20 * 16 + 10 * 104 + 100 * (160 + 150) = 46776 bytes, and its trailer 4
  // + 10 * 10 * 8 = 804 more, together 47580.
  struct {
    shape s;
    std::size_t layout, total;
  } cases[] = {{net_9_3_2, 1324, 1324},
               {startup, 466, 466},
               {largest, 46776, 47580},
               {out_15, 1626, 1626 + 4 + 4 * 5 * 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    fresh_start();
    fill_model(c.s);
    const std::string before = model_memory();
    save_network(path("n.net").c_str());
    const std::string file = read_file(path("n.net"));
    EXPECT_EQ(file.size(), c.total);
    EXPECT_EQ(netfile_layout_size(c.s.i, c.s.o, c.s.h, c.s.t), c.layout);
    // A file longer than its plain layout is expected to carry the trailer. The comparison sits in
    // EXPECT_TRUE so that a mismatch does not print tens of thousands of bytes.
    EXPECT_TRUE(file == build_file(c.s, c.total > c.layout));
    EXPECT_TRUE(model_memory() == before) << "save changed the model";
  }

  // The 9-3-2 file field by field at the offsets of the layout.
  fresh_start();
  fill_model(net_9_3_2);
  save_network(path("n.net").c_str());
  const std::string f = read_file(path("n.net"));
  const int header[] = {8, 1, 2, 3, 3, 3, 2, 1};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(read_i16(f, 2 * k), header[k]) << k;
  EXPECT_EQ(read_double(f, 16), val(in_w, 0, 0));
  EXPECT_EQ(read_double(f, 16 + 72), val(in_w, 0, 9));  // slots beyond H are written
  // Input record 1 starts 96 bytes after record 0, and its out comes after ten weights of 8 bytes
  // each.
  EXPECT_EQ(read_double(f, 16 + 96 + 80), val(in_out, 1));
  EXPECT_EQ(read_double(f, 880), val(out_out, 0));
  EXPECT_EQ(read_double(f, 880 + 24), val(out_delta, 1));
  EXPECT_EQ(read_double(f, 912), val(mid_w, 0, 0));
  // Record 1 of the hidden neurons is 104 bytes on; inside it, ten weights, out and delta take the
  // 96 bytes before old_wd.
  EXPECT_EQ(read_double(f, 912 + 104 + 96), val(mid_old, 1));
  EXPECT_EQ(read_double(f, 1224), val(tgt, 0, 0));
  EXPECT_EQ(read_double(f, 1224 + 8), val(tgt, 0, 1));
  EXPECT_EQ(f[1224 + 16], pattern_char(0, 0));
  EXPECT_EQ(f[1224 + 24], pattern_char(0, 8));
  // Pair 0 takes two targets, 16 bytes, and nine characters, so pair 1 starts 25 bytes after it.
  EXPECT_EQ(read_double(f, 1224 + 25), val(tgt, 1, 0));
  EXPECT_EQ(f.size(), 1224u + 4 * 25);
}

TEST_F(NetFile, HandBuiltFileLoadsIntoTheModel) {
  for (bool with_trailer : {false, true}) {
    for (const shape& s : {net_9_3_2, out_15, largest}) {
      SCOPED_TRACE(s.o * 10 + with_trailer);
      fresh_start();
      // Values that the file does not hold, to see they stay.
      train_rate = 0.7, momentum = 0.4, margin = 0.05, out_format = out_block_dot;
      learned_it[0] = learned_it[99] = 1;
      // This slot is in the stored range of the largest network alone. For the smaller ones it
      // must keep its 42, which shows that a load leaves weights past their sizes as they are.
      inner_neuron[9].weight[19] = 42.0;
      // The 9-3-2 network has no outputs past the tenth, so it gets a plain file in both rounds.
      const std::string file = build_file(s, with_trailer && s.o >= 10);
      write_file(path("hand.net"), file);
      load_network(path("hand.net").c_str());

      EXPECT_EQ(network.input, s.i);
      EXPECT_EQ(network.output, s.o);
      EXPECT_EQ(network.in_mid_layer, s.h);
      EXPECT_EQ(target_num, s.t);
      // target_num is the last pair's index while cur_pair_num is a count, so a file with t = 3
      // leaves it at 4.
      EXPECT_EQ(cur_pair_num, s.t + 1);
      EXPECT_EQ(in_hsize, s.grid[0]);
      EXPECT_EQ(in_vsize, s.grid[1]);
      EXPECT_EQ(out_hsize, s.grid[2]);
      EXPECT_EQ(out_vsize, s.grid[3]);
      // Mismatches are counted rather than checked one by one, so a shifted layout gives one
      // failure instead of thousands. Slots of inputs, outputs and pairs beyond the file's sizes
      // are expected to be 0.
      int wrong = 0;
      for (int i = 0; i < max_inputs; ++i) {
        const bool stored = i <= s.i;
        for (int h = 0; h < 10; ++h)
          wrong += input_neuron[i].weight[h] != (stored ? val(in_w, i, h) : 0);
        wrong += input_neuron[i].out != (stored ? val(in_out, i) : 0);
        wrong += input_neuron[i].old_wd != (stored ? val(in_old, i) : 0);
      }
      for (int o = 0; o < max_outputs; ++o) {
        const bool stored = o <= s.o;
        wrong += output_neuron[o].out != (stored ? val(out_out, o) : 0);
        wrong += output_neuron[o].delta != (stored ? val(out_delta, o) : 0);
      }
      for (int h = 0; h <= s.h; ++h) {
        for (int o = 0; o < 10; ++o) wrong += inner_neuron[h].weight[o] != val(mid_w, h, o);
        // Without a trailer the file says nothing about these weights, and the load has to give
        // them 0.
        for (int o = 10; o <= s.o; ++o)
          wrong += inner_neuron[h].weight[o] != (with_trailer ? val(mid_w, h, o) : 0.0);
        wrong += inner_neuron[h].out != val(mid_out, h);
        wrong += inner_neuron[h].delta != val(mid_delta, h);
        wrong += inner_neuron[h].old_wd != val(mid_old, h);
      }
      for (int p = 0; p < max_pairs; ++p) {
        for (int o = 0; o < max_outputs; ++o)
          wrong += target[p][o] != (p <= s.t && o <= s.o ? val(tgt, p, o) : 0);
        for (int i = 0; i < max_inputs; ++i)
          wrong += the_inputs[p][i] != (p <= s.t && i <= s.i ? pattern_char(p, i) : 0);
      }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(inner_neuron[9].weight[19],
                s.h == 9 && s.o == 19 ? (with_trailer ? val(mid_w, 9, 19) : 0.0) : 42.0);
      EXPECT_EQ(train_rate, 0.7);
      EXPECT_EQ(momentum, 0.4);
      EXPECT_EQ(margin, 0.05);
      EXPECT_EQ(out_format, out_block_dot);
      EXPECT_EQ(learned_it[0] + learned_it[99], 2);
      EXPECT_EQ(page_dump().find_first_not_of(" \n"), std::string::npos) << page_dump();
    }
  }
}

// The stored items of the model, and only those, as one byte string.
std::string stored_items() {
  // The ranges come from the sizes in the model at the time of the call, so the string also
  // differs in length if a load brings back other sizes.
  std::string m;
  auto add = [&m](const void* p, std::size_t n) { m.append(static_cast<const char*>(p), n); };
  const int ni = network.input, no = network.output, nh = network.in_mid_layer;
  add(&network, sizeof network);
  for (const void* p : {&target_num, &in_hsize, &in_vsize, &out_hsize, &out_vsize})
    add(p, sizeof(int));
  add(input_neuron, sizeof(input_neuron_rec) * (ni + 1));
  add(output_neuron, sizeof(output_neuron_rec) * (no + 1));
  for (int h = 0; h <= nh; ++h) {
    // Ten weights are stored even for fewer outputs, and with more than ten the trailer holds the
    // rest, so the stored part is the larger of the two counts.
    add(inner_neuron[h].weight, sizeof(double) * std::max(no + 1, 10));
    // Copies out, delta and old_wd in one go, which relies on the three doubles lying next to each
    // other in the record. A field put between them would break this.
    add(&inner_neuron[h].out, 3 * sizeof(double));
  }
  for (int p = 0; p <= target_num; ++p) {
    add(target[p], sizeof(double) * (no + 1));
    add(the_inputs[p], ni + 1);
  }
  return m;
}

TEST_F(NetFile, SaveThenLoadRestoresEveryStoredItemBitForBit) {
  for (const shape& s : {net_9_3_2, out_15, largest}) {
    SCOPED_TRACE(s.o);
    fresh_start();
    fill_model(s);
    // Values whose bits a careless conversion would lose.
    input_neuron[0].weight[3] = -0.0;
    input_neuron[1].out = std::numeric_limits<double>::lowest();
    inner_neuron[0].delta = std::numeric_limits<double>::quiet_NaN();  // deltas are not checked
    // The weight to the last output goes through the hidden record for the 9-3-2 network and
    // through the trailer for the other two, so both paths carry a denormal.
    inner_neuron[0].weight[s.o] = std::numeric_limits<double>::denorm_min();
    output_neuron[0].delta = -std::numeric_limits<double>::infinity();
    // The sum differs from 0.3 in its last bits, so a conversion through rounded text would show.
    // It sits in the last target of the last pair, near the end of the plain layout.
    target[s.t][s.o] = 0.1 + 0.2;
    the_inputs[0][0] = static_cast<char>(0xDB);
    // Grid sizes are plain 16-bit numbers (a script may set any of them).
    in_hsize = 32767;
    in_vsize = -32768;
    out_hsize = -1;
    save_network(path("round.net").c_str());
    const std::string saved = stored_items();

    // Scramble everything, then load.
    network = {0, 0, 0};
    target_num = in_hsize = in_vsize = out_hsize = out_vsize = 0;
    std::memset(input_neuron, 0x5A, sizeof input_neuron);
    std::memset(output_neuron, 0x11, sizeof output_neuron);
    std::memset(inner_neuron, 0xA5, sizeof inner_neuron);
    std::memset(target, 0x33, sizeof target);
    std::memset(the_inputs, 'x', sizeof the_inputs);
    load_network(path("round.net").c_str());
    // This has to be a comparison of bytes: the NaN placed above is not equal to itself under ==,
    // and -0.0 would pass for 0.0.
    EXPECT_TRUE(stored_items() == saved);
    EXPECT_EQ(cur_pair_num, s.t + 1);

    // Saved again, the file is the same.
    save_network(path("again.net").c_str());
    EXPECT_TRUE(read_file(path("again.net")) == read_file(path("round.net")));
  }
}

TEST_F(NetFile, FifteenOutputsKeepTheirWeightsToOutputsTenToFourteen) {
  fill_model(out_15);
  save_network(path("o15.net").c_str());
  const std::string file = read_file(path("o15.net"));
  const std::size_t layout = netfile_layout_size(5, 14, 3, 2);
  ASSERT_EQ(file.size(), layout + 4 + 4 * 5 * 8);
  EXPECT_EQ(file.substr(layout, 4), "ZX20");
  EXPECT_EQ(read_double(file, layout + 4), val(mid_w, 0, 10));
  // The last weight of the trailer: after the 4-byte tag come three rows of five doubles, 120
  // bytes, and four doubles of the row for hidden neuron 3. It ends at byte 164 of the trailer,
  // the end of the file.
  EXPECT_EQ(read_double(file, layout + 4 + 5 * 8 * 3 + 4 * 8), val(mid_w, 3, 14));

  // Cleared first, so that the values checked below can have come only from the file.
  for (int h = 0; h < max_hidden; ++h)
    for (int o = 0; o < max_outputs; ++o) inner_neuron[h].weight[o] = 0;
  load_network(path("o15.net").c_str());
  for (int h = 0; h <= 3; ++h)
    for (int o = 10; o <= 14; ++o) EXPECT_EQ(inner_neuron[h].weight[o], val(mid_w, h, o)) << h << o;

  // A file of the plain layout alone (an older program's) gives those weights 0.
  write_file(path("plain.net"), file.substr(0, layout));
  load_network(path("plain.net").c_str());
  EXPECT_EQ(inner_neuron[2].weight[9], val(mid_w, 2, 9));
  // The previous load left a nonzero weight here, so the 0 shows that loading a plain file
  // overwrites it and does not merely skip it.
  EXPECT_EQ(inner_neuron[2].weight[12], 0.0);
}

TEST_F(NetFile, BadFilesAreRefusedAndTheModelStaysAsItWas) {
  fill_model(net_9_3_2);
  save_network(path("good.net").c_str());
  const std::string good = read_file(path("good.net"));
  fill_model(out_15);
  save_network(path("good15.net").c_str());
  const std::string good15 = read_file(path("good15.net"));
  const std::size_t layout15 = netfile_layout_size(5, 14, 3, 2);

  // index counts the 16-bit header fields from 0, so 3 is the pair field at bytes 6 and 7. The
  // file is taken by value, so the original stays good for the next case.
  auto with_field = [](std::string f, int index, int value) {
    f[2 * index] = static_cast<char>(value & 0xFF);
    f[2 * index + 1] = static_cast<char>((value >> 8) & 0xFF);
    return f;
  };
  std::string bad_tag = good15;
  bad_tag[layout15 + 3] = '1';
  // Overwrites the eight bytes at offset with the bits of value, low byte first, leaving the
  // length alone, so the value itself is the sole ground for refusal.
  auto with_real = [](std::string f, std::size_t offset, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) f[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return f;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 9-3-2 offsets: input records at 16 (96 bytes: weights, out, old_wd),
  // outputs at 880 (out, delta), hidden at 912 (weights, out, delta, old_wd),
  // pairs at 1224 (two targets, nine characters).
  const char* not_numbers = "It holds values that are not numbers.";
  // The sizes 150, 20, 10 and 100 are each one past the highest index allowed. The offsets of the
  // bad reals pick a record and a field: 16 + 96 * 4 + 8 * 2 is weight 2 of input 4, and 1224 + 25
  // * 3 + 8 is the second target of the last pair. Even a weight slot the network does not use has
  // to hold a finite number.
  struct {
    const char* what;
    std::string bytes;
    const char* reason = nullptr;  // checked when given
  } cases[] = {
      {"empty", ""},
      {"half header", good.substr(0, 10)},
      {"truncated", good.substr(0, good.size() - 1)},
      {"one byte too long", good + '\0'},
      {"negative inputs", with_field(good, 0, -1)},
      {"negative pairs", with_field(good, 3, -5)},
      {"I = 150", with_field(good, 0, 150)},
      {"O = 20", with_field(good, 1, 20)},
      {"H = 10", with_field(good, 2, 10)},
      {"T = 100", with_field(good, 3, 100)},
      {"bad trailer tag", bad_tag},
      {"short trailer", good15.substr(0, good15.size() - 1)},
      {"long trailer", good15 + 'x'},
      {"trailer on ten outputs", good + "ZX20" + std::string(24 * 8, '\0')},
      {"NaN input weight", with_real(good, 16 + 96 * 4 + 8 * 2, nan), not_numbers},
      {"unused weight slot infinite", with_real(good, 16 + 8 * 9, -inf), not_numbers},
      {"input out infinite", with_real(good, 16 + 80, inf), not_numbers},
      {"input old change NaN", with_real(good, 16 + 96 * 8 + 88, -nan), not_numbers},
      {"output out NaN", with_real(good, 880 + 16, nan), not_numbers},
      {"hidden weight infinite", with_real(good, 912 + 104 * 2, inf), not_numbers},
      {"hidden old change NaN", with_real(good, 912 + 96, nan), not_numbers},
      {"target NaN", with_real(good, 1224 + 25 * 3 + 8, nan), not_numbers},
      {"trailer weight NaN", with_real(good15, good15.size() - 8, nan), not_numbers},
  };
  for (const auto& c : cases) {
    for (int ui : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (ui ? " (menus)" : " (script)"));
      auto& k = fresh_start();
      // The model in memory differs from the good 9-3-2 network that most cases are cut from, so a
      // load that stored part of the file before refusing it would change the bytes compared
      // below.
      fill_model(out_15);
      train_rate = 0.6;
      cur_pair_num = 1;
      learned_it[2] = 1;
      in_ui = ui;
      write_file(path("bad.net"), c.bytes);
      const std::string before = model_memory();
      const text_page page_before = video;
      // One ESC answers the wait after the message. More than one wait would run out of keys, and
      // none would leave the key in the queue.
      k.push(key_code::esc);
      load_network(path("bad.net").c_str());
      EXPECT_TRUE(model_memory() == before);
      EXPECT_EQ(k.remaining(), 0u);
      // In the menus the window is taken away again and the page must be as before; in a script
      // the message is plain output and stays on the page.
      if (ui) {
        EXPECT_TRUE(video == page_before) << page_dump();
      } else {
        const std::string screen = page_dump();
        EXPECT_NE(screen.find(" Not a valid network file:"), std::string::npos) << screen;
        EXPECT_NE(screen.find(path("bad.net")), std::string::npos) << screen;
        if (c.reason) {
          EXPECT_NE(screen.find(c.reason), std::string::npos) << screen;
        }
        EXPECT_NE(screen.find("Hit [ESC]."), std::string::npos) << screen;
      }
    }
  }
}

TEST_F(NetFile, RefusalInTheMenusShowsTheRedWindowUntilEsc) {
  auto& k = fresh_start();
  in_ui = 1;
  write_file(path("x"), "short");
  // No keys queued: the wait for ESC throws, leaving the window to look at.
  EXPECT_THROW(load_network(path("x").c_str()), keys_exhausted);
  EXPECT_TRUE(test::attr_rect(3, 3, 40, 8, notice_colours));
  EXPECT_EQ(test::cells_text(4, 29, 4), " Not a valid network file:");
  // The path of the temporary folder varies, so just the two blanks before the name and its first
  // two characters are compared.
  EXPECT_EQ(test::cells_text(4, 7, 5), "  " + path("x").substr(0, 2));
  EXPECT_EQ(test::cells_text(4, 28, 6), " The file ends too early.");
  EXPECT_EQ(test::cells_text(4, 13, 7), "Hit [ESC].");
  (void)k;
}

TEST_F(NetFile, MissingFileShowsTheOpeningError) {
  for (int ui : {0, 1}) {
    SCOPED_TRACE(ui);
    fresh_start();
    in_ui = ui;
    const std::string name = path("missing.net");
    EXPECT_THROW(load_network(name.c_str()), keys_exhausted);
    // In the menus the text starts inside the frame, whose corner is at column 3, row 3; in a
    // script it starts at the top left of the page.
    const int top = ui ? 4 : 0, left = ui ? 4 : 0;
    EXPECT_EQ(test::cells_text(left, left + 17, top), " Error in opening:");
    EXPECT_NE(page_dump().find(" No such file or directory"), std::string::npos);
    if (ui) {
      EXPECT_TRUE(test::attr_rect(3, 3, 40, 8, notice_colours));
    } else {
      EXPECT_EQ(test::cells_text(0, name.size() + 2, 1), "  " + name + " ");
      EXPECT_EQ(test::cells_text(0, 9, 3), "Hit [ESC].");
    }
  }
  // A folder opens but does not read: the same message, nothing changes.
  auto& k = fresh_start();
  // An ESC is queued this time, so the load returns by itself and the model can be checked after a
  // complete call.
  k.push(key_code::esc);
  const std::string before = model_memory();
  load_network(dir.c_str());
  EXPECT_TRUE(model_memory() == before);
  EXPECT_NE(page_dump().find(" Error in opening:"), std::string::npos);
}

// The red window grows with its lines; whatever they are, the title stays on
// its first row and the ESC prompt on its last.
TEST_F(NetFile, ErrorWindowHoldsEveryLine) {
  // A name_size of 0 asks for the length to be worked out below, because it depends on the path of
  // the temporary folder.
  struct {
    const char* what;
    std::size_t name_size;  // of the file name within the folder
    bool save_out_of_range;
  } cases[] = {
      {"short name", 8, false},
      {"name filling the widest row", 0, false},
      {"name over two rows", 100, false},
      {"reason filling its row", 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_start();
    in_ui = 1;
    // "  " + name + " " exactly as wide as the widest window (73).
    const std::size_t size = c.name_size ? c.name_size : 70 - (dir.size() + 1);
    // Nothing is written when the model cannot be encoded, so a bare name will do.
    const std::string name = c.save_out_of_range ? "n.net" : path(std::string(size, 'n'));
    if (c.save_out_of_range) {
      // The highest input index is max_inputs - 1, so this is the first value that cannot be
      // encoded.
      network.input = max_inputs;  // cannot be encoded
      EXPECT_THROW(save_network(name.c_str()), keys_exhausted);
    } else {
      EXPECT_THROW(load_network(name.c_str()), keys_exhausted);
    }
    // Walks down the window's left edge to its bottom corner, since the height depends on how many
    // rows the name and the reason need. Reaching row 24 means no corner was found.
    int bottom = 4;
    while (bottom < 24 && page_char(3, bottom) != 0xC8) ++bottom;
    ASSERT_LT(bottom, 24) << page_dump();
    const std::string title = c.save_out_of_range ? " Error in saving:" : " Error in opening:";
    EXPECT_EQ(test::cells_text(4, 3 + static_cast<int>(title.size()), 4), title) << page_dump();
    EXPECT_EQ(test::cells_text(4, 13, bottom - 1), "Hit [ESC].") << page_dump();
    EXPECT_EQ(test::cells_text(4, 7, 5), "  " + name.substr(0, 2)) << page_dump();
    if (c.save_out_of_range) {
      EXPECT_NE(page_dump().find(" The network's sizes are out of range."), std::string::npos)
          << page_dump();
    }
  }
}

// A pipe or a device takes the bytes itself and stays what it was.
TEST_F(NetFile, SaveWritesThroughAPipe) {
  const std::string fifo = path("pipe.net");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reading end is opened first and without blocking, which succeeds even with no writer yet.
  // The save then finds a reader, and its 466 bytes fit in the pipe's buffer, so one thread can
  // write first and read afterwards.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fill_model(startup);
  save_network(fifo.c_str());
  // Larger than the expected file, so surplus bytes would show in the count.
  std::string got(1000, '\0');
  const ssize_t n = read(reader, got.data(), got.size());
  close(reader);
  ASSERT_EQ(n, 466);
  got.resize(466);
  EXPECT_TRUE(got == build_file(startup, false));
  struct stat st;
  // lstat looks at the name itself: a save that put a new file in place of the pipe would leave a
  // regular file here.
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) entries += !e.path().empty();
  EXPECT_EQ(entries, 1);  // no temporary file beside it
}

// A FIFO nobody holds open at its other end: Load and Save answer at once
// instead of waiting for a partner with the screen frozen.
TEST_F(NetFile, FifoWithNobodyAtTheOtherEndDoesNotBlock) {
  const std::string fifo = path("lonely.net");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fill_model(net_9_3_2);
  const std::string before = model_memory();
  alarm(10);  // a regression would block in open(); end the test instead
  keys->push(key_code::esc);
  // Reading a FIFO that has no writer gives end of file at once, so the load sees an empty file
  // and refuses it as too short.
  load_network(fifo.c_str());
  EXPECT_NE(page_dump().find(" The file ends too early."), std::string::npos) << page_dump();
  EXPECT_TRUE(model_memory() == before);
  keys = &fresh_start();
  fill_model(net_9_3_2);
  keys->push(key_code::esc);
  // Opening a FIFO for writing without blocking fails with ENXIO when nobody reads it, and that
  // reason must reach the screen.
  save_network(fifo.c_str());
  // Cancels the alarm; left running, it would end the whole test program during a later test.
  alarm(0);
  EXPECT_NE(page_dump().find(" Error in saving:"), std::string::npos) << page_dump();
  EXPECT_NE(page_dump().find(std::strerror(ENXIO)), std::string::npos) << page_dump();
  struct stat st;
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The network-file fuzzer starts from a file of the largest network, trailer
// included, so inputs of every size up to it and past it are tried.
TEST_F(NetFile, TheFuzzerHasASeedOfTheLargestNetwork) {
  const std::string seed = ZELK_SOURCE_DIR "/fuzz/corpus/netfile_fuzz/largest";
  const std::string bytes = read_file(seed);
  // The size has to match exactly, and for the largest network with its trailer it is 47580 bytes.
  // A change to the format or the limits means the seed must be made again.
  ASSERT_EQ(bytes.size(), netfile_max_size);
  EXPECT_TRUE(
      decode_network(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()).ok());
  // decode_network puts its result into the global model, so the sizes can be read from there.
  EXPECT_EQ(network.input, max_inputs - 1);
  EXPECT_EQ(network.output, max_outputs - 1);
  EXPECT_EQ(network.in_mid_layer, max_hidden - 1);
  EXPECT_EQ(target_num, max_pairs - 1);
}

TEST_F(NetFile, LongFileNamesAreNotCut) {
  const std::string name = path(std::string(120, 'n') + ".net");
  fill_model(net_9_3_2);
  save_network(name.c_str());
  ASSERT_EQ(read_file(name).size(), 1324u);
  // Cleared so that the 8 below is known to come from the file.
  network = {0, 0, 0};
  load_network(name.c_str());
  EXPECT_EQ(network.input, 8);
}

TEST_F(NetFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
  fill_model(net_9_3_2);
  write_file(path("old.net"), "old contents");
  const std::string before = model_memory();

  // Too large to write: the write fails half way, the old file stays.
  struct rlimit old_limit;
  getrlimit(RLIMIT_FSIZE, &old_limit);
  struct rlimit small = old_limit;
  // The network needs 1324 bytes, so the limit is reached partway through the file.
  small.rlim_cur = 512;
  // By default SIGXFSZ ends the process. With the signal ignored, the write fails with EFBIG
  // instead, and the save can report it.
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  keys->push(key_code::esc);
  save_network(path("old.net").c_str());
  // The limit applies to the whole process, so it is put back before anything else is written.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  // The old text survives a write that broke off, so a save must not cut or overwrite the existing
  // file before the new one is complete.
  EXPECT_EQ(read_file(path("old.net")), "old contents");
  EXPECT_NE(page_dump().find(" Error in saving:"), std::string::npos) << page_dump();
  EXPECT_NE(page_dump().find(std::strerror(EFBIG)), std::string::npos) << page_dump();
  EXPECT_TRUE(model_memory() == before);

  // A folder in the way, and a folder that does not exist, in both modes.
  std::filesystem::create_directory(path("folder.net"));
  struct {
    std::string target;
    int err;
  } cases[] = {{path("folder.net"), EISDIR}, {path("no/such/dir/x.net"), ENOENT}};
  for (const auto& c : cases) {
    for (int ui : {0, 1}) {
      SCOPED_TRACE(c.target + (ui ? " (menus)" : ""));
      fresh_start();
      fill_model(net_9_3_2);
      in_ui = ui;
      EXPECT_THROW(save_network(c.target.c_str()), keys_exhausted);  // stops at the ESC wait
      const std::string screen = page_dump();
      EXPECT_NE(screen.find("Error in saving:"), std::string::npos) << screen;
      EXPECT_NE(screen.find(std::strerror(c.err)), std::string::npos) << screen;
      if (ui) {
        EXPECT_TRUE(test::attr_rect(3, 3, 40, 8, notice_colours));
      }
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(path("folder.net")));
  // No temporary file is left behind.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) entries += !e.path().empty();
  EXPECT_EQ(entries, 2);  // old.net and folder.net
}

// A diverged training run leaves infinities and NaNs; Load refuses such a
// file, so Save must not write it over a good one, from a script or the menu.
TEST_F(NetFile, ValuesThatAreNotNumbersAreNeverSaved) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    const char* what;
    double* slot;
    double value;
    bool a_weight;  // weights_finite sees it
  } cases[] = {
      {"input weight", &input_neuron[3].weight[1], nan, true},
      {"input weight change", &input_neuron[0].old_wd, inf, true},
      {"hidden weight", &inner_neuron[2].weight[1], -inf, true},
      {"hidden weight change", &inner_neuron[1].old_wd, nan, true},
      {"output", &output_neuron[1].out, nan, false},
      {"unused weight slot", &input_neuron[0].weight[9], inf, false},
  };
  for (const auto& c : cases) {
    for (int ui : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (ui ? " (menus)" : ""));
      keys = &fresh_start();
      fill_model(net_9_3_2);
      EXPECT_TRUE(weights_finite());
      *c.slot = c.value;
      EXPECT_EQ(weights_finite(), !c.a_weight);
      write_file(path("good.net"), "a good network");
      in_ui = ui;
      // The report waits for ESC: the page is read while it does.
      EXPECT_THROW(save_network(path("good.net").c_str()), keys_exhausted);
      EXPECT_EQ(read_file(path("good.net")), "a good network");
      const std::string screen = page_dump();
      EXPECT_NE(screen.find("Not saved: the weights are not numbers"), std::string::npos) << screen;
    }
  }
  // Nothing was left beside the file either.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) entries += !e.path().empty();
  EXPECT_EQ(entries, 1);
}

TEST_F(NetFile, SaveReplacesTheFileAndKeepsItsPermissions) {
  fill_model(startup);
  // Longer than the 466 bytes of the new file, so remains of the old contents would show in the
  // size.
  write_file(path("p.net"), std::string(5000, 'z'));
  chmod(path("p.net").c_str(), 0640);
  save_network(path("p.net").c_str());
  EXPECT_EQ(read_file(path("p.net")).size(), 466u);
  struct stat st;
  ASSERT_EQ(stat(path("p.net").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // The mask is fixed for this save because a new file's mode depends on it: 0666 without the bits
  // of 022 is 0644.
  const mode_t old_mask = umask(022);
  save_network(path("new.net").c_str());
  umask(old_mask);
  ASSERT_EQ(stat(path("new.net").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  // A link stays a link; the file it points to gets the network.
  symlink("p.net", path("link.net").c_str());
  fill_model(net_9_3_2);
  save_network(path("link.net").c_str());
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.net")));
  EXPECT_EQ(read_file(path("p.net")).size(), 1324u);
}

TEST_F(NetFile, EmptyNameAsksForOneInBothModes) {
  struct {
    bool save;
    int ui;
    const char* prompt;
  } cases[] = {{false, 0, " Enter the LOAD file name:"},
               {false, 1, " Enter the LOAD file name:"},
               {true, 0, " Enter the SAVE file name:"},
               {true, 1, " Enter the SAVE file name:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt + std::to_string(c.ui));
    auto& k = fresh_start();
    in_ui = c.ui;
    // No Enter follows, so the prompt is still open when the keys run out and can be examined with
    // the typed text in it.
    k.push_text("ab");
    EXPECT_THROW(c.save ? save_network("") : load_network(""), keys_exhausted);
    EXPECT_TRUE(test::attr_rect(2, 2, 40, 5, prompt_colours));
    EXPECT_EQ(test::cells_text(3, 28, 3), c.prompt);
    EXPECT_EQ(test::cells_text(3, 5, 4), " >a");

    // ESC, or Enter on an empty line: nothing is read or written, nothing shown.
    for (unsigned char end : {key_code::esc, key_code::enter}) {
      auto& k2 = fresh_start();
      in_ui = c.ui;
      fill_model(net_9_3_2);
      const std::string before = model_memory();
      const text_page page_before = video;
      // ESC has to drop text already typed, while Enter is tried on an empty line; both must
      // cancel without touching the model, the page or the disk.
      if (end == key_code::esc) k2.push_text("zz");
      k2.push(end);
      c.save ? save_network("") : load_network("");
      EXPECT_TRUE(model_memory() == before);
      EXPECT_TRUE(video == page_before) << page_dump();
      EXPECT_EQ(k2.remaining(), 0u);
    }
  }
  // Checked after all the cases: no cancelled save may have created a file, not even one named
  // after the typed letters.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(NetFile, TypedNameSavesAndLoads) {
  const std::string name = path("t.net");
  // The name is typed at the prompt, so the test needs the temporary folder's path to be short and
  // stops here if it is not.
  ASSERT_LE(name.size(), 30u);
  for (int ui : {0, 1}) {
    auto& k = fresh_start();
    in_ui = ui;
    fill_model(net_9_3_2);
    k.push_text(name.c_str());
    k.push(key_code::enter);
    save_network("");
    EXPECT_EQ(read_file(name).size(), 1324u);

    // Another network replaces the saved one, so an input index of 8 and four pairs can come only
    // from the load.
    fill_model(startup);
    const text_page page_before = video;
    k.push_text(name.c_str());
    k.push(key_code::enter);
    load_network("");
    EXPECT_EQ(network.input, 8);
    EXPECT_EQ(cur_pair_num, 4);
    EXPECT_TRUE(video == page_before);  // the prompt and progress windows are gone
  }
}

// A name typed with a character beyond ASCII ("é", CP437 130 from the
// terminal) names the file the system shows as é.net; a key without a
// character code whose scan code is 128 or more (F11) types nothing.
TEST_F(NetFile, TypedNamesLeaveInUtf8) {
  constexpr unsigned char e_acute = 0x82;  // é in CP437
  constexpr unsigned char f11_scan = 133;
  const std::string typed = path("\x82.net");
  ASSERT_LE(typed.size(), 30u);
  for (int ui : {0, 1}) {
    SCOPED_TRACE(ui ? "menus" : "script");
    auto& k = fresh_start();
    in_ui = ui;
    fill_model(net_9_3_2);
    k.push_text(dir.c_str());
    k.push('/');
    k.push_scan(f11_scan);
    k.push(e_acute);
    k.push_text(".net");
    k.push(key_code::enter);
    save_network("");
    EXPECT_EQ(read_file(path("\xc3\xa9.net")).size(), 1324u);
    fill_model(startup);
    k.push_text(typed.c_str());
    k.push(key_code::enter);
    load_network("");
    EXPECT_EQ(network.input, 8);
    std::filesystem::remove(path("\xc3\xa9.net"));
  }
}

// Save and Load say what they did in the Session window, and the network no
// longer counts as changed; a failed Load leaves the mark as it was.
TEST_F(NetFile, SaveAndLoadConfirmInTheSessionWindowAndClearTheMark) {
  fresh_start();
  draw_screen();
  in_ui = 1;
  save_message();  // the main key loop's snapshot of the Session window
  fill_model(net_9_3_2);
  const std::string name = path("lines.net");
  network_changed = true;
  save_network(name.c_str());
  EXPECT_FALSE(network_changed);
  const std::string saved = "Saved " + name + ", 1324 bytes.";
  // Page row 2 is the first row inside the Session window; the line about the load follows on row
  // 3, so the second message must not overwrite the first.
  EXPECT_EQ(test::cells_text(1, static_cast<int>(saved.size()), 2), saved);

  network_changed = true;
  load_network(name.c_str());
  EXPECT_FALSE(network_changed);
  const std::string loaded = "Loaded " + name + ", 1324 bytes.";
  EXPECT_EQ(test::cells_text(1, static_cast<int>(loaded.size()), 3), loaded);

  auto& k = fresh_start();
  draw_screen();
  in_ui = 1;
  save_message();
  network_changed = true;
  write_file(path("bad.net"), "short");
  k.push(key_code::esc);
  load_network(path("bad.net").c_str());
  // The refused file left the model as it was, so changes not yet saved are still there and the
  // mark has to stay set.
  EXPECT_TRUE(network_changed);
  EXPECT_EQ(page_dump().find("Loaded"), std::string::npos);
}

// Load's open error names the system's reason, as Save's errors do.
TEST_F(NetFile, OpeningErrorGivesTheReason) {
  // A missing file and a folder given as the file fail for different reasons, so a fixed text in
  // the message could not satisfy both cases.
  const struct {
    std::string name;
    const char* reason;
  } cases[] = {
      {path("missing.net"), " No such file or directory"},
      {dir, " Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_start();
    in_ui = 1;
    EXPECT_THROW(load_network(c.name.c_str()), keys_exhausted);
    EXPECT_EQ(test::cells_text(4, 21, 4), " Error in opening:");
    const std::string dump = page_dump();
    EXPECT_NE(dump.find(c.reason), std::string::npos) << dump;
  }
}

}  // namespace
}  // namespace zelk
