// The summary of a seed sweep, made from the runs' result records: a table of
// one row per seed, in seed order, then the totals and the best seed.
#pragma once

#include <string>
#include <vector>

#include "script/sweep_result.h"

namespace zelk {

// The rows must be in seed order. The best seed is, of the seeds that ran
// without a failure (status 0) and learned - or of all of them when none
// did - the one with the most patterns of its first TESTFILE right (by the
// largest output when the test gives that figure, otherwise when rounded),
// then the fewest epochs, then the smallest worst error on the training
// pairs, then the lowest seed.
std::string sweep_summary_text(const std::vector<sweep_result>& rows);
// The seed the rule above picks; -1 when there are no rows.
long best_seed(const std::vector<sweep_result>& rows);
// The most TESTFILE figures any row has.
std::size_t most_tests(const std::vector<sweep_result>& rows);

}  // namespace zelk
