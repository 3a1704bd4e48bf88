// The network file: layer sizes, grids, neuron records and training pairs.
#pragma once

namespace zelk {

// An empty name asks the user for one.
void load_network(const char* fname);
void save_network(const char* fname);

}  // namespace zelk
