/* The correctly rounded exponential of one double, in C99 (usable from C++):
 * for every double x the double nearest to e^x, +inf above the largest
 * double, results below the normal range on their own grid or 0, NaN for
 * NaN. It needs no library. The engine's vector lanes run the same fast path
 * (exp_correct.h) and fall back to this file for what they cannot decide.
 *
 * Build it without fused multiply-adds (-ffp-contract=off with GCC) and
 * without fast-math: the fast path's exact sums and products rely on every
 * operation being rounded on its own. */
#ifndef ZELK_EXP_SCALAR_H
#define ZELK_EXP_SCALAR_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* e^x correctly rounded, for every double. */
double zelk_exp(double x);

/* The fast path alone: 1 and *y = e^x correctly rounded when its rounding
 * tests decide x (all but about one argument in 64,000), else 0. */
int zelk_exp_fast(double x, double* y);

/* The accurate phase alone, for every double: fixed-point arithmetic whose
 * error is bounded well below what any double needs. *undecided (when not
 * null) is set to 1 if the bound leaves the rounding open, which the bound
 * makes unreachable (the result is then the nearest double to the
 * approximation), else 0. */
double zelk_exp_accurate(double x, int* undecided);

/* The accurate phase's value before its rounding, for the tests of its
 * bound: for x in [UNDERFLOW_LIMIT, OVERFLOW_LIMIT] it returns k and sets
 * y[] (least significant word first) to Y, with
 * |e^x - 2^k Y 2^-252| < 2^k 2^-236 (y[] = 0 and 0 elsewhere). */
int zelk_exp_accurate_value(double x, uint64_t y[4]);

/* ln2 to 320 bits: floor(ln2 * 2^320), least significant word first. */
extern const uint64_t zelk_exp_ln2_words[5];

/* 2^(j/128) and 2^(j/512) as double-doubles {hi, lo}. */
extern const double zelk_exp_table[128][2];
extern const double zelk_exp_quick_table[512][2];

/* The fast path's constants, shared with the vector lanes. */
#define ZELK_EXP_INV_STEP 0x1.71547652b82fep+7 /* 128 / ln2 */
/* ln2 / 128 = STEP1 + STEP2 + STEP3: the first two hold 36 bits each, so
 * k * STEP1 and k * STEP2 are exact for |k| < 2^17. */
#define ZELK_EXP_STEP1 0x1.62e42fefap-8
#define ZELK_EXP_STEP2 0x1.cf79abc9ep-47
#define ZELK_EXP_STEP3 0x1.d9cc01f97b57ap-86
/* Adding 1.5 * 2^52 rounds to an integer, held in the low mantissa bits. */
#define ZELK_EXP_SHIFTER 0x1.8p52
#define ZELK_EXP_SHIFTER_BITS 0x4338000000000000ULL
/* Inside [FAST_LO, FAST_HI] the result and 2^m are normal numbers. */
#define ZELK_EXP_FAST_LO (-707.5)
#define ZELK_EXP_FAST_HI 709.0
/* A bound on |s + lo - e^x / 2^m| of the double-double look, with a wide
 * margin. */
#define ZELK_EXP_ERR 0x1p-69
/* Splits a double into two halves of 26 bits whose products are exact. */
#define ZELK_EXP_SPLITTER 0x1.0000002p27             /* 2^27 + 1 */
#define ZELK_EXP_QUICK_INV_STEP 0x1.71547652b82fep+9 /* 512 / ln2 */
/* ln2 / 512 = QUICK_STEP1 + QUICK_STEP2 + (below 2^-98): the first holds 34
 * bits, so k * QUICK_STEP1 is exact for |k| < 2^19 (the fast range needs
 * |k| <= 523,700). */
#define ZELK_EXP_QUICK_STEP1 0x1.62e42fef8p-10
#define ZELK_EXP_QUICK_STEP2 0x1.1cf79abc9e3b4p-45
#define ZELK_EXP_QUICK_ERR 0x1.4p-61
#define ZELK_EXP_QUICK_LO (-669.0)
/* The largest double whose exponential is finite, and a bound below which
 * the exponential rounds to 0 (e^x < 2^-1075 from -745.1332191019412 down). */
#define ZELK_EXP_OVERFLOW_LIMIT 0x1.62e42fefa39efp+9
#define ZELK_EXP_UNDERFLOW_LIMIT (-745.2)

#ifdef __cplusplus
}
#endif

#endif
