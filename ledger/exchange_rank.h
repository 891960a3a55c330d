// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace Vote {

// Ranks by the exchange procedure: for each position in turn, every later
// score strictly above the running score is exchanged into it. order takes
// the same exchanges as score. O(n log n) whatever the input.
// The order is 32 bits a line: a tally of 2^32 lines would take 16 GB.
void exchangeRank(std::vector<double> &score, std::vector<std::uint32_t> &order);

} // namespace Vote
