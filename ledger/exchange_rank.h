#pragma once

#include <QtGlobal>

#include <vector>

namespace Vote {

// Ranks by the exchange procedure: for each position in turn, every later
// score strictly above the running score is exchanged into it. order takes
// the same exchanges as score. O(n log n) whatever the input.
void ExchangeRank(std::vector<double> &score, std::vector<qsizetype> &order);

} // namespace Vote
