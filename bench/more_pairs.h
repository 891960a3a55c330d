// SPDX-License-Identifier: GPL-3.0-or-later
//
// A goal's procedure and its yardstick are measured in pairs, in turn. A
// ratio whose margin is under a fifth of its limit is measured over more
// pairs, four times as many in all: a busy spell of a shared machine then
// weighs less in the median, and the row passes or fails on its figure.
#pragma once

#include <cstddef>

namespace MorePairs {

constexpr int Times = 4;

// Whether a ratio held to at most `limit` lies within a fifth of it.
inline bool close(double ratio, double limit)
{
    return ratio > limit * 0.8;
}

// Measures `pairs * (Times - 1)` more pairs through `measure` when `ratio`
// is close to `limit`.
template <typename Measure>
void measureMoreWhenClose(double ratio, double limit, std::size_t pairs, Measure measure)
{
    if (!close(ratio, limit))
        return;
    for (std::size_t more = pairs * (Times - 1); more > 0; --more)
        measure();
}

} // namespace MorePairs
