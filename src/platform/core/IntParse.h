// SPDX-License-Identifier: MIT
#pragma once
// Reading integers from catalogue values: a decimal number with an optional sign, or a
// hexadecimal one introduced by "$", "0x" or "x" (taken as a signed 32-bit value), after
// leading spaces and with nothing after the last digit.

#include <QByteArrayView>
#include <cstdint>
#include <optional>

std::optional<int32_t> ParseInt(QByteArrayView text);

// The value read, or the default when the text is not a number.
int32_t StrToIntDef(QByteArrayView text, int32_t defaultValue);

// Raises value to low, then lowers it to high.
constexpr int32_t EnsureRange(int32_t value, int32_t low, int32_t high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}
