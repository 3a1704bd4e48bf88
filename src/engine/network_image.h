// The network file's image: layer sizes, grids, neuron records and training
// pairs as bytes, apart from the file itself.
#pragma once

#include <cstddef>

#include "platform/status.h"

namespace zelk {

// Little-endian 16-bit ints and doubles, encoded field by field, so every
// machine writes the same bytes.
constexpr std::size_t netfile_header_size = 16;
constexpr std::size_t netfile_input_record = 96;
constexpr std::size_t netfile_output_record = 16;
constexpr std::size_t netfile_hidden_record = 104;
// Networks with more than ten outputs carry the hidden neurons' weights to
// outputs 10..O after the last pair, behind this tag.
constexpr char netfile_trailer_tag[4] = {'Z', 'X', '2', '0'};
// The largest file: 150-10-20 with 100 pairs (46776 bytes) and its trailer.
constexpr std::size_t netfile_max_size = 47580;

// Bytes of the plain layout for the highest indices I, O, H and T.
std::size_t netfile_layout_size(int inputs, int outputs, int hidden, int pairs);
// Bytes of the trailer: 0 for O <= 9.
std::size_t netfile_trailer_size(int outputs, int hidden);

// Writes the stored parts of the model into out (netfile_max_size bytes) and
// sets size to the byte count; fails when the model's sizes lie outside the
// limits.
status encode_network(unsigned char* out, std::size_t& size);
// Whether every real of an image encode_network wrote is finite: exactly
// what decode_network asks of a file before it loads it.
bool image_values_finite(const unsigned char* data, std::size_t size);
// Checks a whole file image and, only when all of it is sound, stores it into
// the model (cur_pair_num becomes T + 1). When it fails, the reason is a
// sentence and nothing has changed.
status decode_network(const unsigned char* data, std::size_t size);

}  // namespace zelk
