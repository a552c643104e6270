// SPDX-License-Identifier: MIT
#pragma once
// Invariant checks of the fuzz targets: a broken invariant aborts, which libFuzzer reports
// as a crash with the input that caused it. Also the small helpers both targets compare
// with: the references work on views of libFuzzer's buffer, so that a run's allocations
// are the ones of the code under test.

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

inline std::string_view view(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()));
}

// A view of bytes the caller keeps alive, as the readers take them: no copy is made.
inline QByteArray rawBytes(std::string_view bytes)
{
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
