// SPDX-License-Identifier: MIT
#include "Random.h"

#include <QDateTime>
#include <utility>

namespace {

TRandomClock& clockOverride()
{
    static TRandomClock clock;
    return clock;
}

uint32_t timeOfDayMilliseconds()
{
    return static_cast<uint32_t>(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}

} // namespace

TRandomClock SetRandomClock(TRandomClock clock)
{
    return std::exchange(clockOverride(), std::move(clock));
}

void TRandom::Randomize()
{
    FState = clockOverride() ? clockOverride()() : timeOfDayMilliseconds();
}

int TRandom::Next(int n)
{
    // A linear congruential generator; the high bits of the product scale it to 0..n-1.
    FState = FState * 134775813u + 1u;
    if (n <= 0)
        return 0;
    return static_cast<int>((static_cast<uint64_t>(FState) * static_cast<uint64_t>(n)) >> 32);
}
