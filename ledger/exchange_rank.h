#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace Vote {

// When ExchangeRank leaves its tree for the plain loop: with fewer than
// plainBelow lines left, or when a pass would make more than one move per
// moveCost lines left.
struct RankTuning {
    std::size_t plainBelow = 32;
    std::size_t moveCost = 256;
};

// Ranks by the exchange procedure: for each position in turn, every later
// score strictly above the running score is exchanged into it. order takes
// the same exchanges as score.
void ExchangeRank(std::vector<double> &score, std::vector<qsizetype> &order,
                  RankTuning tuning = {});

} // namespace Vote
