// SPDX-License-Identifier: MIT
#pragma once
// The random draws of a printed test, the same on every machine and with every compiler for the
// same seed: SplitMix64 for the numbers, a bounded draw by rejection, and Fisher–Yates shuffles
// written out here (the standard library's distributions differ between implementations).

#include <cstdint>
#include <utility>
#include <vector>

namespace QuizPrint {

class TDraws {
public:
    explicit TDraws(uint64_t seed) : FState(seed) { }

    // The next 64 bits of SplitMix64.
    uint64_t Next();
    // A uniform number from 0 to n - 1 (0 when n is 0): a draw below the largest multiple of n
    // is taken, any other is drawn again, so that no remainder comes up more often.
    uint64_t Below(uint64_t n);

    // Puts the items into a uniformly random order.
    template <class T>
    void Shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Below(i)]);
    }

private:
    uint64_t FState;
};

} // namespace QuizPrint
