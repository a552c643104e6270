// SPDX-License-Identifier: MIT
#include "Draws.h"

namespace QuizPrint {

uint64_t TDraws::Next()
{
    uint64_t z = (FState += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

uint64_t TDraws::Below(uint64_t n)
{
    if (n == 0)
        return 0;
    // 2^64 mod n: the draws below it would make the smallest remainders more likely.
    const uint64_t skipped = (0 - n) % n;
    uint64_t draw = Next();
    while (draw < skipped)
        draw = Next();
    return draw % n;
}

} // namespace QuizPrint
