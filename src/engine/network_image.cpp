// The network file's image: encoding the model into bytes and decoding bytes
// back into it, field by field with explicit byte order.
#include "engine/network_image.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/backprop.h"

namespace zelk {

namespace {

struct byte_writer {
  unsigned char* at;

  void int16(int value) {
    const auto bits = static_cast<std::uint16_t>(value);
    *at++ = static_cast<unsigned char>(bits & 0xFF);
    *at++ = static_cast<unsigned char>(bits >> 8);
  }
  void real(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) *at++ = static_cast<unsigned char>(bits >> (8 * i));
  }
  void byte(char ch) { *at++ = static_cast<unsigned char>(ch); }
};

struct byte_reader {
  const unsigned char* at;

  int int16() {
    const auto bits = static_cast<std::uint16_t>(at[0] | (at[1] << 8));
    at += 2;
    return static_cast<std::int16_t>(bits);
  }
  double real() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    at += 8;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  char byte() { return static_cast<char>(*at++); }
};

struct header {
  int input, output, in_mid_layer, target_num;
  int in_hsize, in_vsize, out_hsize, out_vsize;
};

header read_header(const unsigned char* data) {
  byte_reader r{data};
  header h;
  h.input = r.int16();
  h.output = r.int16();
  h.in_mid_layer = r.int16();
  h.target_num = r.int16();
  h.in_hsize = r.int16();
  h.in_vsize = r.int16();
  h.out_hsize = r.int16();
  h.out_vsize = r.int16();
  return h;
}

// The weights, outputs, old weight changes and targets of the body and the
// trailer: an infinity or a NaN in any of them spreads through every forward
// pass and training step. Deltas are left out: a forward pass sets them
// before anything reads them.
bool reals_are_finite(const header& hd, const unsigned char* body, bool has_trailer) {
  byte_reader r{body};
  auto finite = [&r](int count) {
    for (int i = 0; i < count; ++i)
      if (!std::isfinite(r.real())) return false;
    return true;
  };
  auto skip = [&r](std::size_t bytes) { r.at += bytes; };
  for (int i = 0; i <= hd.input; ++i)
    if (!finite(max_hidden + 2)) return false;  // weights, out, old_wd
  for (int o = 0; o <= hd.output; ++o) {
    if (!finite(1)) return false;  // out
    skip(8);                       // delta
  }
  for (int h = 0; h <= hd.in_mid_layer; ++h) {
    if (!finite(file_hidden_weights + 1)) return false;  // weights, out
    skip(8);                                             // delta
    if (!finite(1)) return false;                        // old_wd
  }
  for (int p = 0; p <= hd.target_num; ++p) {
    if (!finite(hd.output + 1)) return false;
    skip(static_cast<std::size_t>(hd.input) + 1);  // the pattern characters
  }
  if (!has_trailer) return true;
  skip(sizeof netfile_trailer_tag);
  return finite((hd.in_mid_layer + 1) * (hd.output + 1 - file_hidden_weights));
}

bool sizes_within_limits(int inputs, int outputs, int hidden, int pairs) {
  return inputs >= 0 && inputs < max_inputs && outputs >= 0 && outputs < max_outputs &&
         hidden >= 0 && hidden < max_hidden && pairs >= 0 && pairs < max_pairs;
}

}  // namespace

std::size_t netfile_layout_size(int inputs, int outputs, int hidden, int pairs) {
  const std::size_t i = inputs + 1, o = outputs + 1, h = hidden + 1, t = pairs + 1;
  return netfile_header_size + netfile_input_record * i + netfile_output_record * o +
         netfile_hidden_record * h + t * (8 * o + i);
}

std::size_t netfile_trailer_size(int outputs, int hidden) {
  if (outputs < file_hidden_weights) return 0;
  const std::size_t extra = outputs - file_hidden_weights + 1;
  return sizeof netfile_trailer_tag + static_cast<std::size_t>(hidden + 1) * extra * 8;
}

status encode_network(unsigned char* out, std::size_t& size) {
  const int ni = network.input, no = network.output, nh = network.in_mid_layer;
  if (!sizes_within_limits(ni, no, nh, target_num))
    return status::failure("The network's sizes are out of range.");

  byte_writer w{out};
  w.int16(ni);
  w.int16(no);
  w.int16(nh);
  w.int16(target_num);
  w.int16(in_hsize);
  w.int16(in_vsize);
  w.int16(out_hsize);
  w.int16(out_vsize);

  // Records are written whole: every weight slot of the record, whatever the
  // layer sizes, so a later larger network gets its old weights back.
  for (int i = 0; i <= ni; ++i) {
    for (double weight : input_neuron[i].weight) w.real(weight);
    w.real(input_neuron[i].out);
    w.real(input_neuron[i].old_wd);
  }
  for (int o = 0; o <= no; ++o) {
    w.real(output_neuron[o].out);
    w.real(output_neuron[o].delta);
  }
  for (int h = 0; h <= nh; ++h) {
    for (int o = 0; o < file_hidden_weights; ++o) w.real(inner_neuron[h].weight[o]);
    w.real(inner_neuron[h].out);
    w.real(inner_neuron[h].delta);
    w.real(inner_neuron[h].old_wd);
  }
  for (int p = 0; p <= target_num; ++p) {
    for (int o = 0; o <= no; ++o) w.real(target[p][o]);
    for (int i = 0; i <= ni; ++i) w.byte(the_inputs[p][i]);
  }

  if (no >= file_hidden_weights) {
    for (char ch : netfile_trailer_tag) w.byte(ch);
    for (int h = 0; h <= nh; ++h)
      for (int o = file_hidden_weights; o <= no; ++o) w.real(inner_neuron[h].weight[o]);
  }
  size = static_cast<std::size_t>(w.at - out);
  return {};
}

bool image_values_finite(const unsigned char* data, std::size_t size) {
  const header hd = read_header(data);
  const std::size_t layout =
      netfile_layout_size(hd.input, hd.output, hd.in_mid_layer, hd.target_num);
  return reals_are_finite(hd, data + netfile_header_size, size > layout);
}

status decode_network(const unsigned char* data, std::size_t size) {
  // Everything is checked before the first byte goes into the model.
  if (size < netfile_header_size) return status::failure("The file ends too early.");
  const header hd = read_header(data);
  // Grid sizes index nothing, so any 16-bit value loads, as Save wrote it.
  if (!sizes_within_limits(hd.input, hd.output, hd.in_mid_layer, hd.target_num))
    return status::failure("Its sizes are out of range.");
  const std::size_t layout =
      netfile_layout_size(hd.input, hd.output, hd.in_mid_layer, hd.target_num);
  if (size < layout) return status::failure("The file ends too early.");
  const std::size_t trailer = netfile_trailer_size(hd.output, hd.in_mid_layer);
  const bool has_trailer =
      trailer > 0 && size == layout + trailer &&
      std::memcmp(data + layout, netfile_trailer_tag, sizeof netfile_trailer_tag) == 0;
  if (size != layout && !has_trailer) return status::failure("Unknown data after the network.");
  if (!reals_are_finite(hd, data + netfile_header_size, has_trailer))
    return status::failure("It holds values that are not numbers.");

  byte_reader r{data + netfile_header_size};
  // Through the model's writers: the sizes were checked above, so each takes
  // its value. The caller decides what the network's changed mark becomes.
  set_layer_size(layer::input, hd.input + 1);
  set_layer_size(layer::output, hd.output + 1);
  set_layer_size(layer::hidden, hd.in_mid_layer + 1);
  set_pair_count(hd.target_num + 1);
  set_grid_size(grid::input, hd.in_hsize, hd.in_vsize);
  set_grid_size(grid::output, hd.out_hsize, hd.out_vsize);

  for (int i = 0; i <= hd.input; ++i) {
    for (double& weight : input_neuron[i].weight) weight = r.real();
    input_neuron[i].out = r.real();
    input_neuron[i].old_wd = r.real();
  }
  for (int o = 0; o <= hd.output; ++o) {
    output_neuron[o].out = r.real();
    output_neuron[o].delta = r.real();
  }
  for (int h = 0; h <= hd.in_mid_layer; ++h) {
    for (int o = 0; o < file_hidden_weights; ++o) inner_neuron[h].weight[o] = r.real();
    inner_neuron[h].out = r.real();
    inner_neuron[h].delta = r.real();
    inner_neuron[h].old_wd = r.real();
  }
  // Every stored pair counts as entered, and entering goes on after them.
  for (int p = 0; p <= hd.target_num; ++p) {
    double targets[max_outputs];
    char cells[max_inputs];
    for (int o = 0; o <= hd.output; ++o) targets[o] = r.real();
    for (int i = 0; i <= hd.input; ++i) cells[i] = r.byte();
    store_pair(p, cells, targets);
  }

  // Weights to outputs 10..O: from the trailer, or 0 for a file without one
  // (a program that knows only the plain layout had nowhere to keep them).
  if (has_trailer) r.at += sizeof netfile_trailer_tag;
  for (int h = 0; h <= hd.in_mid_layer; ++h)
    for (int o = file_hidden_weights; o <= hd.output; ++o)
      inner_neuron[h].weight[o] = has_trailer ? r.real() : 0.0;
  return {};
}

}  // namespace zelk
