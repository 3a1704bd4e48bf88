// The network model, the training set and the learning parameters, and the
// operations on them: forward pass, learning step, weight reset, learned test.
// Layer sizes and the pair count are held as highest indices (count - 1).
#pragma once

#include <cstdint>

namespace zelk {

constexpr int max_inputs = 150;
constexpr int max_hidden = 10;
constexpr int max_outputs = 20;
constexpr int max_pairs = 100;
// Weights per hidden neuron in the network file; networks with more outputs
// keep the weights to outputs 10..19 in the same record in memory.
constexpr int file_hidden_weights = 10;

struct network_rec {
  int input;         // highest input index, 0..149
  int output;        // highest output index, 0..19
  int in_mid_layer;  // highest hidden index, 0..9
};

struct input_neuron_rec {
  double weight[max_hidden];  // weight[h]: to hidden neuron h
  double out;                 // 0.1 or 0.9, as presented in the last stored-pair pass
  double old_wd;              // last change applied to any of this neuron's weights
};

struct inner_neuron_rec {
  double weight[max_outputs];  // weight[o]: to output neuron o
  double out;
  double delta;
  double old_wd;
};

struct output_neuron_rec {
  double out;
  double delta;
};

extern network_rec network;
extern input_neuron_rec input_neuron[max_inputs];
extern inner_neuron_rec inner_neuron[max_hidden];
extern output_neuron_rec output_neuron[max_outputs];

extern char the_inputs[max_pairs][max_inputs];  // one pattern character per input, no terminator
extern double target[max_pairs][max_outputs];
extern int target_num;  // highest pair index, 0..99
extern int learned_it[max_pairs];
// Which pairs hold entered data: set by whatever stores a pair (IOPAIR, pair
// entry, a pair file, a loaded file), cleared past the count when a new
// pair count is set. A pair within the count without it was never entered:
// it trains as a blank pattern with OFF targets.
extern bool pair_entered[max_pairs];
// A new pair count (1..max_pairs, else refused: false): the marks of the
// pairs past it go.
bool set_pair_count(long count);
// The pairs within the count that were never entered.
int blank_pair_count();

// What a network file holds besides the records and the set: the grids the
// input and output patterns are drawn in (columns by rows) and how many pairs
// were entered, which is where the next one goes.
extern int in_hsize, in_vsize, out_hsize, out_vsize;
extern int cur_pair_num;
// The free pattern: what recognition presents as pair -1.
extern char run_input[max_inputs + 1];

extern double train_rate;  // 0.3
extern double momentum;    // 0.0
extern double margin;      // 0.1, the allowable error
extern double squash;      // 5.0, steepness of the activation

// The values a learning setting can work with: a rate and an allowable error
// of 0 or more, a momentum from 0 to 1. Larger rates are allowed: whether
// they diverge shows only in training.
enum class learning_setting { learning_rate, change_momentum, allowable_error };
bool learning_setting_fits(learning_setting setting, double value);
const char* learning_setting_name(learning_setting setting);   // "learning rate"
const char* learning_setting_range(learning_setting setting);  // "0 or more"

// The work since the network was last loaded or saved: training, pair entry,
// sizes and the pair count set it (what the file holds; the learning
// settings are not in it), Load and Save clear it, so nothing of it is lost
// unasked.
extern bool network_changed;

// The model's writers; the readers use the globals above. Each checks its
// limits: a value outside them is refused (false) and nothing changes. Those
// that change what a network file holds mark the network changed
// (set_pair_count too); the learning settings are not in the file.
enum class layer { input, hidden, output };
int layer_limit(layer which);  // max_inputs, max_hidden or max_outputs
// The layer's neurons, 1..layer_limit(which).
bool set_layer_size(layer which, long neurons);
// Pair `pair` (0..max_pairs - 1) becomes these input cells and targets, one
// for each neuron of the layers; it counts as entered, and entering goes on
// after it (cur_pair_num).
bool store_pair(int pair, const char* input_cells, const double* targets);
// A grid's columns and rows: 16-bit numbers in the network file, so larger
// values are held at the nearest one that fits.
enum class grid { input, output };
void set_grid_size(grid which, long columns, long rows);
// Within the setting's range (learning_setting_fits).
bool set_learning_setting(learning_setting setting, double value);

// Whether every weight and every last weight change (old_wd) of the
// network's neurons is a finite number. A diverged training run overflows
// them into infinities and NaNs, which no later step or forward pass undoes.
bool weights_finite();
// The same for the network as it stands at any time: kept_weights_finite
// (below), which reads the run's own layout in the middle of a run.

// The two character rules.
double input_value(char ch);   // above '0' (signed) -> 0.9, else 0.1
double target_value(char ch);  // '1'..'9' -> 0.9, else 0.1

// Forward pass; pair -1 is the free pattern run_input. A stored pair is
// learned when every output lies within margin of its target.
const char* pattern_row(int pair);  // the_inputs[pair], or run_input for -1
double calc_out(double net);
double sum_into_mid(int pair, int neuron);
double sum_into_output(int neuron);
void pass_one(int pair);

// Learning step and weight reset.
double rand_weight();
// assign_weights seeds the generator with the caller's seed: RANDOMSEED's, or
// the clock's low 16 bits.
void assign_weights(unsigned long seed);
float error_sum(int hneuron);
void pass_two();
void pass_three();
int see_if_learned();
// pass_one(pair), pass_two() and pass_three() as one routine, for a stored
// pair: the same bits, faster (the training driver's step).
void learning_step(int pair);
// learning_step on pairs first..last in turn: the training driver's run of
// steps between two looks at the keyboard.
void learning_steps(int first, int last);
// A training run: from start_training_run to end_training_run the weights
// of both layers may live in the fast step's own layout, filled once and
// written back into the records at the end, and only learning_step(s) and
// check_kept_network may be called on the network. Steps outside a run fill and write back
// themselves.
void start_training_run();
void end_training_run();
// The same as a scope.
struct training_run {
  training_run() { start_training_run(); }
  ~training_run() { end_training_run(); }
  training_run(const training_run&) = delete;
  training_run& operator=(const training_run&) = delete;
};

// Figures of the training epochs for the front ends. The worst error of an
// epoch is the largest |target - out| over every pair and output presented in
// it (every forward pass of a stored pair takes part); a NaN output makes it
// NaN. The training driver opens and closes the epochs.
struct training_figures_rec {
  std::int64_t epochs;  // epochs closed since start_epochs
  double worst_error;   // of the last closed epoch; 0 before the first
  double epoch_worst;   // of the epoch under way
};
extern training_figures_rec training_figures;
void start_epochs();  // no epoch closed, both errors 0
void close_epoch();   // one more epoch; its worst error becomes worst_error
// The worst error of the epoch under way takes in one output's |diff|; a NaN
// stays once it is there. Inlined into every caller, the fast learning steps
// of each instruction set among them.
inline __attribute__((always_inline)) void note_error(double error) {
  double& worst = training_figures.epoch_worst;
  if (error > worst || error != error) worst = error;
}

// The trained network measured on every stored pair: the forward pass's
// arithmetic, done on the side, so no record changes (a saved file is the
// same whether or not it ran). A pair is within when every output lies within
// margin of its target; the worst error is the largest |target - out| of any
// pair and output, NaN when an output is.
struct pair_check_rec {
  int pairs;   // stored pairs measured
  int within;  // of them, those within the allowable error
  double worst_error;
  int worst_pair;  // the pair of the worst error (index)
};
pair_check_rec check_stored_pairs();
// The same figures for the network as it stands at any time, also in the
// middle of a training run, where the weights may live in the run's own
// layout: the run's stop rule asks it whether the network kept after an
// epoch has learned, not only the epoch's flags.
pair_check_rec check_kept_network();
// Whether every weight and weight change of the network as it stands is a
// finite number, also in the middle of a run (the run's own layout read):
// a run that diverged stops at the first epoch after which one is not, even
// where saturated outputs still look within the allowable error.
bool kept_weights_finite();
// Whether an error replaces the worst so far in such a figure: a larger one
// does, and a NaN does, which then stays (NaN != NaN).
inline bool replaces_worst_error(double error, double worst) {
  return worst == worst && (error != error || error > worst);
}
// The outputs of the network for a stored pair, the same bits pass_one gives,
// without changing a record.
void outputs_for_pair(int pair, double outputs[max_outputs]);
// The same for any pattern row of one character per input neuron (the input
// rule reads it): the bits pass_one gives for it as the free pattern.
void outputs_for_pattern(const char* row, double outputs[max_outputs]);

// Sets that cannot be learned, found before training. Two pairs conflict
// when the network sees the same inputs in them (by the input rule) and some
// output's targets lie more than twice the allowable error apart: no output
// can be within the allowable error of both. Returns how many such couples of
// pairs there are and stores the first `most` of them (indices, first < second).
int conflicting_pairs(int couples[][2], int most);
// True when the hidden neurons are alike (two or more of them, each with the
// same weights from every input and to every output as the others): the
// learning step changes them alike, so they stay alike.
bool hidden_neurons_alike();

// The 15-bit generator behind rand_weight (next = next * 1103515245 + 12345).
void seed_generator(unsigned long seed);
int next_random();

// The fast learning steps have a build for each of these instruction sets,
// chosen from the processor at start-up; all give the same bits. Tests run
// each one (use_instruction_set picks one, at most the best the processor
// has; the reset restores the best).
enum class instruction_set { baseline, avx2, avx512 };
bool instruction_set_available(instruction_set set);
void use_instruction_set(instruction_set set);

// Process start values: all zero, parameters at their defaults.
void reset_backprop_state();

}  // namespace zelk
