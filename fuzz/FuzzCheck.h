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

// Faults of the shipped code that the targets found and that are reported but not fixed yet
// (fuzz/RESULTS.md, "Known faults"). While one is on, a target takes what the code does in
// that one case for right, so that a run goes on to other faults instead of stopping at it
// again; configure with -DQUIZ_FUZZ_KNOWN_FAULTS=OFF to hold the code to the rules alone.
// Remove a fault here once it is fixed.
#ifndef QUIZ_FUZZ_KNOWN_FAULTS
#define QUIZ_FUZZ_KNOWN_FAULTS 1
#endif
namespace KnownFaults {
// TTextReader: a text of exactly the byte limit, ended by a Ctrl+Z (or followed by more bytes
// of a UTF-16 text), stops with TooMuchText: the reader takes in no byte past the limit to
// see that the text ends there.
inline constexpr bool CtrlZAtByteLimit = QUIZ_FUZZ_KNOWN_FAULTS;
// TIniFile: a UTF-16 catalogue is converted piece by piece, and each piece's text turned into
// UTF-8 alone, so a surrogate pair whose second unit starts a piece or is split by its
// border becomes "??".
inline constexpr bool SurrogatePairAcrossPieces = QUIZ_FUZZ_KNOWN_FAULTS;
// TIniFile: a value longer than 2047 bytes whose byte at the cut is a continuation byte that
// no character before the cut takes (a stray one) is still cut back, to the start of the
// character before the cut or to where a walk back over three bytes stops, when the value is
// UTF-8 up to there: it loses a whole character, or ends in a broken one.
inline constexpr bool CutBeforeStrayByte = QUIZ_FUZZ_KNOWN_FAULTS;
// TIniFile: in a line longer than 64 KiB, a value that starts (after its blanks) only past
// the first 64 KiB gets a wrong length (negative when it is blank), and front() of an empty
// view is taken: Qt's assert stops the Debug build. Runs with such a line are skipped.
inline constexpr bool ValueStartsPastHead = QUIZ_FUZZ_KNOWN_FAULTS;
} // namespace KnownFaults
