// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_rank.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace Vote {

namespace {

// The exchange loop as written; the quickest way for a few dozen lines.
void plainPasses(double *score, std::uint32_t *order, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        double s = score[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            if (score[j] > s) {
                std::swap(score[i], score[j]);
                std::swap(order[i], order[j]);
                s = score[i];
            }
        }
    }
}

// The scores from highest to lowest. A ranked tally after a few votes is a
// handful of falling runs, merged in linear time; anything else is sorted.
std::vector<double> sortedDescending(const std::vector<double> &score)
{
    constexpr std::size_t MaxRuns = 64;
    std::vector<double> top(score);
    std::vector<std::size_t> runs{0};
    for (std::size_t k = 1; k < top.size(); ++k) {
        if (top[k] > top[k - 1]) {
            runs.push_back(k);
            if (runs.size() > MaxRuns) {
                std::sort(top.begin(), top.end(), std::greater<>());
                return top;
            }
        }
    }
    runs.push_back(top.size());
    while (runs.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t r = 0; r + 2 < runs.size(); r += 2) {
            std::inplace_merge(top.begin() + runs[r], top.begin() + runs[r + 1],
                               top.begin() + runs[r + 2], std::greater<>());
            merged.push_back(runs[r + 2]);
        }
        if (merged.back() != runs.back())
            merged.push_back(runs.back());
        runs = std::move(merged);
    }
    return top;
}

// Counts over 1..size, with the k-th remaining slot found by halving.
class Fenwick {
public:
    explicit Fenwick(std::size_t size, bool full) : node(size + 1, 0)
    {
        if (full) {
            for (std::size_t x = 1; x <= size; ++x)
                node[x] = std::uint32_t(x & (~x + 1));
        }
    }

    // How many were added at 0..end-1.
    std::uint32_t before(std::size_t end) const
    {
        std::uint32_t sum = 0;
        for (std::size_t x = end; x > 0; x &= x - 1)
            sum += node[x];
        return sum;
    }

    void add(std::size_t at, int delta)
    {
        for (std::size_t x = at + 1; x < node.size(); x += x & (~x + 1))
            node[x] += std::uint32_t(delta);
    }

    // The position of the remaining slot with k remaining ones before it.
    std::size_t kth(std::uint32_t k) const
    {
        std::size_t pos = 0;
        for (std::size_t step = std::bit_floor(node.size() - 1); step > 0; step /= 2) {
            if (pos + step < node.size() && node[pos + step] <= k) {
                pos += step;
                k -= node[pos];
            }
        }
        return pos;
    }

private:
    std::vector<std::uint32_t> node;
};

// The exchange procedure on all n lines, worked out for each class of equal
// scores V from the top down. Lines below V never change where the lines
// of V and above stand relative to one another, and the lines above V never
// let a line of V move but the one at the front of the pass: it is dropped
// where the next higher line stood. So take the lines of V as a queue,
// starting with those before the first higher line; each higher line, as it
// leaves, turns the queue once (front to back) and then lets in the lines
// of V that stood after it, up to the next higher line. What the queue holds
// at the end is V's order in the result.
void rankByClasses(double *score, std::uint32_t *order, std::size_t n, const double *top)
{
    std::vector<double> value; // distinct scores, highest first
    for (std::size_t k = 0; k < n; ++k) {
        if (value.empty() || top[k] != value.back())
            value.push_back(top[k]);
    }
    const std::size_t classes = value.size();
    if (classes <= 1)
        return; // all equal: nothing moves

    std::vector<std::uint32_t> rankOf(n);
    for (std::size_t k = 0; k < n; ++k)
        rankOf[k] =
            std::uint32_t(std::lower_bound(value.begin(), value.end(), score[k], std::greater<>()) -
                          value.begin());
    // A long tally's ranking holds no more than it needs at once. (Assigning
    // {} would keep the room: that is the list assignment.)
    value = std::vector<double>();
    // start[r]: where class r begins in the result, which is also how many
    // lines score above it.
    std::vector<std::uint32_t> start(classes + 1, 0);
    for (std::size_t k = 0; k < n; ++k)
        ++start[rankOf[k] + 1];
    for (std::size_t r = 0; r < classes; ++r)
        start[r + 1] += start[r];

    // Each class's lines in their places' order, with how many higher lines
    // stand before each.
    std::vector<std::uint32_t> member(n);
    std::vector<std::uint32_t> higherBefore(n);
    {
        Fenwick seen(classes, false);
        // start[r] serves as class r's cursor, and ends where class r + 1
        // begins: shifted back after.
        for (std::size_t p = 0; p < n; ++p) {
            const std::uint32_t r = rankOf[p];
            const std::uint32_t slot = start[r]++;
            member[slot] = std::uint32_t(p);
            higherBefore[slot] = seen.before(r);
            seen.add(r, 1);
        }
        for (std::size_t r = classes; r-- > 1;)
            start[r] = start[r - 1];
        start[0] = 0;
    }
    rankOf = std::vector<std::uint32_t>();

    std::vector<std::uint32_t> queue;
    std::vector<std::uint32_t> insertedAt;
    for (std::size_t r = 0; r < classes; ++r) {
        const std::size_t base = start[r];
        const std::size_t count = start[r + 1] - base;
        const std::uint32_t *const lines = member.data() + base;
        const std::uint32_t *const gap = higherBefore.data() + base;
        // The queue as a circle with a front: a turn moves the front on,
        // and lines come in just before the front.
        insertedAt.resize(count);
        std::size_t front = 0;
        std::size_t turnsDone = 0;
        std::size_t groups = 1;
        for (std::size_t t = 0; t < count; ++t) {
            if (gap[t] > turnsDone) {
                if (t > 0)
                    front = (front + (gap[t] - turnsDone)) % t;
                turnsDone = gap[t];
                ++groups;
            }
            insertedAt[t] = std::uint32_t(front++);
        }
        front = (front + (base - turnsDone)) % count;

        queue.resize(count);
        if (groups <= 4 * std::size_t(std::bit_width(count)) + 16) {
            // Few groups: each goes in with one move of what follows it.
            queue.clear();
            for (std::size_t t = 0; t < count;) {
                std::size_t end = t + 1;
                while (end < count && gap[end] == gap[t])
                    ++end;
                queue.insert(queue.begin() + insertedAt[t], lines + t, lines + end);
                t = end;
            }
        } else {
            // The last line in takes its slot for good; earlier ones take the
            // slots left, counted the same way.
            Fenwick free(count, true);
            for (std::size_t t = count; t-- > 0;) {
                const std::size_t slot = free.kth(insertedAt[t]);
                queue[slot] = lines[t];
                free.add(slot, -1);
            }
        }
        // The class's places are its members' no longer needed.
        for (std::size_t k = 0; k < count; ++k)
            member[base + k] = queue[(front + k) % count];
    }
    higherBefore = std::vector<std::uint32_t>();
    // Each place k takes the order of place member[k], cycle by cycle; a
    // place done points at itself.
    for (std::size_t first = 0; first < n; ++first) {
        if (member[first] == first)
            continue;
        const std::uint32_t kept = order[first];
        for (std::size_t k = first;;) {
            const std::size_t from = member[k];
            member[k] = std::uint32_t(k);
            if (from == first) {
                order[k] = kept;
                break;
            }
            order[k] = order[from];
            k = from;
        }
    }
    std::copy(top, top + n, score);
}

} // namespace

// A pass whose line already holds the highest score left makes no move, and
// the sorted scores say which those are; the others are followed by looking
// at the lines after them until the running score is the highest left. A
// ranked tally after a vote or two needs few looks. When the looks add up
// (a rising tally would take n²/2 of them) the rest is worked out class by
// class.
void exchangeRank(std::vector<double> &score, std::vector<std::uint32_t> &order)
{
    // Below this many lines the exchange loop itself is quickest.
    constexpr std::size_t plainBelow = 48;
    // Looks per line the passes may take before the rest goes class by class.
    constexpr std::size_t looksPerLine = 4;
    const std::size_t n = score.size();
    if (n < plainBelow) {
        plainPasses(score.data(), order.data(), n);
        return;
    }
    const std::vector<double> top = sortedDescending(score);
    const std::size_t budget = looksPerLine * n;
    std::size_t looks = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double s = score[i];
        if (!(s < top[i]))
            continue;
        if (looks >= budget) {
            rankByClasses(score.data() + i, order.data() + i, n - i, top.data() + i);
            return;
        }
        // Some later line holds top[i], so the loop ends before n.
        std::uint32_t at = order[i];
        std::size_t j = i + 1;
        for (; s < top[i]; ++j) {
            if (score[j] > s) {
                std::swap(s, score[j]);
                std::swap(at, order[j]);
            }
        }
        looks += j - i;
        score[i] = s;
        order[i] = at;
    }
}

} // namespace Vote
