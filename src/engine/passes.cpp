// The forward pass and the learning step's passes one by one, and the learned
// test: the reference's loops with the correctly rounded exp. Recognition
// and the separate passes are one pass per user action, so only the training
// driver's steps have fast builds (learning_steps.cpp).
#include "engine/backprop.h"
#include "engine/exp_correct.h"
#include "engine/reference.h"

namespace zelk {

using engine_loops = reference<exp_correct>;

double input_value(char ch) { return static_cast<signed char>(ch) - '0' >= 1 ? 0.9 : 0.1; }

double target_value(char ch) { return ch >= '1' && ch <= '9' ? 0.9 : 0.1; }

const char* pattern_row(int pair) { return pair == -1 ? run_input : the_inputs[pair]; }

double calc_out(double net) { return engine_loops::calc_out(net); }
double sum_into_mid(int pair, int neuron) { return engine_loops::sum_into_mid(pair, neuron); }
double sum_into_output(int neuron) { return engine_loops::sum_into_output(neuron); }
void pass_one(int pair) { engine_loops::pass_one(pair); }

float error_sum(int hneuron) { return engine_loops::error_sum(hneuron); }
void pass_two() { engine_loops::pass_two(); }
void pass_three() { engine_loops::pass_three(); }

int see_if_learned() {
  for (int p = 0; p <= target_num; ++p)
    if (!learned_it[p]) return 0;
  return 1;
}

}  // namespace zelk
