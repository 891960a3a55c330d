#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace Vote {

// How ExchangeRank goes about it. Below plainBelow lines the exchange loop
// itself is quickest. Otherwise the passes are followed one by one as long
// as they look at few lines (looksPerLine per line in all), and the rest is
// worked out class by class of equal scores, in O(n log n) whatever the input.
struct RankTuning {
    std::size_t plainBelow = 48;
    std::size_t looksPerLine = 4;
};

// Ranks by the exchange procedure: for each position in turn, every later
// score strictly above the running score is exchanged into it. order takes
// the same exchanges as score.
void ExchangeRank(std::vector<double> &score, std::vector<qsizetype> &order,
                  RankTuning tuning = {});

} // namespace Vote
