// SPDX-License-Identifier: MIT
#pragma once
// The pseudo-random generator of the run flow. Like the runtime library's generator, it
// starts its sequence again from the clock: the time of day in UTC, counted in milliseconds
// since midnight.

#include <cstdint>
#include <functional>

class TRandom {
public:
    // Starts the sequence again from the clock.
    void Randomize();
    // A uniform integer from 0 to n - 1; 0 when n is 0 or less.
    int Next(int n);

private:
    uint32_t FState = 0;
};

// The clock reading that Randomize starts from.
using TRandomClock = std::function<uint32_t()>;

// Tests only: Randomize reads this clock instead of the time of day (an empty one restores
// the real clock). Returns the clock that was in place, so that seams can nest.
TRandomClock SetRandomClock(TRandomClock clock);
