/* fann-compare.c - trains FANN on a ZELK task as ZELK trains it, to compare
 * learning rates and outcomes (tools/fann-compare.sh builds and runs it).
 *
 *   fann-compare DATA HIDDEN RATE MOMENTUM LIMIT EPOCHS FIRST_SEED SEEDS [TEST]
 *
 * DATA (and TEST) are FANN data files of ON/OFF values (1 ON; 0 or -1 OFF).
 * Set up as close to ZELK's model as FANN allows: the sigmoid with steepness
 * 2.5 on both layers (1/(1+e^(-5x)), ZELK's), inputs presented as 0.9 (ON)
 * and 0.1 (OFF), targets 0.9 and 0.1, weights drawn from [-0.25, 0.25],
 * incremental (per-pattern) training in file order, the linear error
 * function, and the bit-fail limit as ZELK's allowable error: a run has
 * learned after the first epoch with no output further than LIMIT from its
 * target during the epoch. FANN's bias neurons cannot be taken away.
 *
 * Prints one line per seed: "seed S: learned after N epochs" or "seed S: not
 * learned in N epochs", with the class figure on TEST when given: the test
 * pairs whose largest output is the target's ON output (ties count wrong).
 * Needs libfann-dev; build: cc -O2 fann-compare.c -ldoublefann -lm
 */
#include <doublefann.h>
#include <stdio.h>
#include <stdlib.h>

/* ZELK's presentation of a cell: ON 0.9, OFF 0.1. */
static void present(struct fann_train_data *data) {
  for (unsigned p = 0; p < fann_length_train_data(data); ++p) {
    for (unsigned i = 0; i < fann_num_input_train_data(data); ++i)
      data->input[p][i] = data->input[p][i] > 0.5 ? 0.9 : 0.1;
    for (unsigned o = 0; o < fann_num_output_train_data(data); ++o)
      data->output[p][o] = data->output[p][o] > 0.5 ? 0.9 : 0.1;
  }
}

static struct fann_train_data *read_data(const char *name) {
  struct fann_train_data *data = fann_read_train_from_file(name);
  if (!data) {
    fprintf(stderr, "fann-compare: cannot read %s\n", name);
    exit(1);
  }
  present(data);
  return data;
}

/* Test pairs whose largest output is the target's ON output, no tie. */
static unsigned right_by_largest(struct fann *ann, struct fann_train_data *test) {
  unsigned right = 0;
  for (unsigned p = 0; p < fann_length_train_data(test); ++p) {
    const fann_type *out = fann_run(ann, test->input[p]);
    unsigned on = 0;
    for (unsigned o = 0; o < fann_num_output_train_data(test); ++o)
      if (test->output[p][o] > 0.5) on = o;
    int largest = 1;
    for (unsigned o = 0; o < fann_num_output_train_data(test); ++o)
      if (o != on && !(out[on] > out[o])) largest = 0;
    right += largest;
  }
  return right;
}

int main(int argc, char **argv) {
  if (argc != 9 && argc != 10) {
    fprintf(stderr,
            "usage: fann-compare DATA HIDDEN RATE MOMENTUM LIMIT EPOCHS FIRST_SEED SEEDS [TEST]\n");
    return 2;
  }
  struct fann_train_data *data = read_data(argv[1]);
  struct fann_train_data *test = argc == 10 ? read_data(argv[9]) : NULL;
  const unsigned hidden = (unsigned)atoi(argv[2]);
  const float rate = (float)atof(argv[3]), momentum = (float)atof(argv[4]);
  const double limit = atof(argv[5]);
  const long epochs = atol(argv[6]), first = atol(argv[7]), seeds = atol(argv[8]);
  for (long seed = first; seed < first + seeds; ++seed) {
    struct fann *ann = fann_create_standard(3, fann_num_input_train_data(data), hidden,
                                            fann_num_output_train_data(data));
    /* FANN draws its weights with rand(), seeded from the clock as the
     * network is made: seeded again here, so that a seed repeats its run. */
    srand((unsigned)seed);
    fann_set_activation_function_hidden(ann, FANN_SIGMOID);
    fann_set_activation_function_output(ann, FANN_SIGMOID);
    fann_set_activation_steepness_hidden(ann, 2.5);
    fann_set_activation_steepness_output(ann, 2.5);
    fann_randomize_weights(ann, -0.25, 0.25);
    fann_set_training_algorithm(ann, FANN_TRAIN_INCREMENTAL);
    fann_set_train_error_function(ann, FANN_ERRORFUNC_LINEAR);
    fann_set_learning_rate(ann, rate);
    fann_set_learning_momentum(ann, momentum);
    fann_set_bit_fail_limit(ann, (fann_type)limit);
    long epoch = 0;
    int learned = 0;
    while (!learned && epoch < epochs) {
      fann_reset_MSE(ann);
      fann_train_epoch(ann, data);
      ++epoch;
      learned = fann_get_bit_fail(ann) == 0;
    }
    printf("seed %ld: %s %ld epochs", seed, learned ? "learned after" : "not learned in", epoch);
    if (test)
      printf(", %u of %u test pairs right by the largest output", right_by_largest(ann, test),
             fann_length_train_data(test));
    printf("\n");
    fann_destroy(ann);
  }
  fann_destroy_train(data);
  if (test) fann_destroy_train(test);
  return 0;
}
