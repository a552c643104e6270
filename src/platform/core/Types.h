// SPDX-License-Identifier: MIT
#pragma once
// Basic types shared by the window unit and the platform layer.

#include <QByteArray>
#include <QString>
#include <array>
#include <cassert>
#include <cstdint>

// 8-bit text with value semantics: the bytes exactly as read from a file.
using AnsiString = QByteArray;

// A fixed-size array indexed from 1 to N, as the window unit's records are.
template <typename T, int N>
class TArray1 {
public:
    static constexpr int Low = 1;
    static constexpr int High = N;

    T& operator[](int i)
    {
        assert(i >= 1 && i <= N);
        return FItems[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        assert(i >= 1 && i <= N);
        return FItems[static_cast<std::size_t>(i - 1)];
    }

private:
    std::array<T, N> FItems{};
};

// Decimal text of a number, with a leading "-" when negative.
QString IntToStr(int value);
