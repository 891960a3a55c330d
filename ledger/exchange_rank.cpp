#include "exchange_rank.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

namespace Vote {

namespace {

// Max segment tree over the cached scores.
class MaxTree {
public:
    static constexpr std::size_t npos = std::size_t(-1);

    explicit MaxTree(const std::vector<double> &score)
        : leaves(std::bit_ceil(std::max<std::size_t>(score.size(), 1))), node(2 * leaves, -HUGE_VAL)
    {
        std::copy(score.begin(), score.end(), node.begin() + leaves);
        for (std::size_t v = leaves - 1; v > 0; --v)
            node[v] = std::max(node[2 * v], node[2 * v + 1]);
    }

    void set(std::size_t pos, double value)
    {
        std::size_t v = pos + leaves;
        node[v] = value;
        for (v /= 2; v > 0; v /= 2) {
            const double top = std::max(node[2 * v], node[2 * v + 1]);
            if (node[v] == top)
                break; // nothing above changes either
            node[v] = top;
        }
    }

    // The first position at or after from whose score is strictly above bound.
    std::size_t firstAbove(std::size_t from, double bound) const
    {
        if (from >= leaves)
            return npos;
        std::size_t v = from + leaves;
        while (!(node[v] > bound)) {
            while (v & 1) // climb while a right child
                v /= 2;
            if (v == 0)
                return npos;
            ++v; // the subtree just to the right
        }
        while (v < leaves) {
            v *= 2;
            if (!(node[v] > bound))
                ++v;
        }
        return v - leaves;
    }

private:
    std::size_t leaves;
    std::vector<double> node;
};

} // namespace

// In one pass only the lines that beat the running score move, along a
// rotation, so the tree finds them directly and a pass whose first line is
// already the largest costs one look. A pass that would move too many lines
// does not pay for the tree; the plain loop then finishes from where it stands.
void ExchangeRank(std::vector<double> &score, std::vector<qsizetype> &order, RankTuning tuning)
{
    const std::size_t n = score.size();
    // Moves only lower the scores after the pass's position, so the input's
    // suffix maxima bound them: where one does not beat the running score,
    // nothing further moves in this pass.
    std::vector<double> bound(n + 1, -HUGE_VAL);
    for (std::size_t k = n; k-- > 0;)
        bound[k] = std::max(bound[k + 1], score[k]);
    std::optional<MaxTree> tree; // built when a pass first has a move to make
    bool plain = false;
    for (std::size_t i = 0; i < n; ++i) {
        // Position i is held in s and at until the pass ends; an exchange
        // with position j is then a swap with them.
        double s = score[i];
        qsizetype at = order[i];
        std::size_t j = i + 1;
        plain = plain || n - i < tuning.plainBelow;
        for (std::size_t moves = 0; !plain && bound[j] > s; ++j) {
            if (!tree)
                tree.emplace(score);
            if ((j = tree->firstAbove(j, s)) >= n)
                break;
            if (++moves * tuning.moveCost > n - i) {
                plain = true; // the tree is left behind from here on
                break;
            }
            std::swap(s, score[j]);
            std::swap(at, order[j]);
            tree->set(j, score[j]);
        }
        // The plain loop, written as a search for the next score above the
        // running one so that it compiles to a tight scan.
        const auto above = [&s](double t) { return t > s; };
        for (; plain && j < n; ++j) {
            if (!above(score[j])) {
                j = std::find_if(score.begin() + j, score.end(), above) - score.begin();
                if (j == n)
                    break;
            }
            std::swap(s, score[j]);
            std::swap(at, order[j]);
        }
        score[i] = s;
        order[i] = at;
    }
}

} // namespace Vote
