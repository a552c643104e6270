// SPDX-License-Identifier: MIT
#pragma once
// The first of a few bytes in a text, found sixteen bytes at a time where the processor can
// (SSE2, which every x86-64 has), and short texts copied without a call: the readers
// look for the few bytes that matter to them in texts of a few dozen bytes that mostly hold
// none, and a byte at a time, or a call per word, is what their time went to.

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Formats {

// Control characters (0..31) among the bytes FindFirst looks for.
enum class TControls { No, Yes };

// The first byte in [p, end) that is one of Bytes (or a control character, when asked), or end.
template <TControls Controls, unsigned char... Bytes>
inline const char* FindFirst(const char* p, const char* end)
{
#if defined(__SSE2__)
    const auto hits = [](__m128i v) {
        __m128i hit = _mm_setzero_si128();
        if constexpr (Controls == TControls::Yes)
            hit = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(31)), v);
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(Bytes))))), ...);
        return static_cast<unsigned>(_mm_movemask_epi8(hit));
    };
    const auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const qsizetype size = end - p;
    if (size < 16) {
        // A short text as its first and its last eight (or four) bytes, which overlap.
        if (size >= 8) {
            long long first, last;
            std::memcpy(&first, p, 8);
            std::memcpy(&last, end - 8, 8);
            const unsigned mask = hits(_mm_set_epi64x(last, first));
            if (mask & 0xFF)
                return p + __builtin_ctz(mask);
            return mask ? end - 8 + __builtin_ctz(mask >> 8) : end;
        }
        if (size >= 4) {
            int first, last;
            std::memcpy(&first, p, 4);
            std::memcpy(&last, end - 4, 4);
            const unsigned mask = hits(_mm_setr_epi32(first, last, 0, 0)) & 0xFF; // not the zeros after
            if (mask & 0xF)
                return p + __builtin_ctz(mask);
            return mask ? end - 4 + __builtin_ctz(mask >> 4) : end;
        }
    }
    for (; end - p >= 16; p += 16) {
        if (const unsigned mask = hits(load(p)))
            return p + __builtin_ctz(mask);
    }
    if (size >= 16) {
        if (p == end)
            return end;
        // The last bytes as the end of sixteen, some of them looked at already.
        const unsigned mask = hits(load(end - 16)) >> (16 - (end - p));
        return mask ? p + __builtin_ctz(mask) : end;
    }
#endif
    for (; p != end; ++p) { // elsewhere, and for the last three bytes
        const auto c = static_cast<unsigned char>(*p);
        if ((Controls == TControls::Yes && c < 32) || ((c == Bytes) || ...))
            return p;
    }
    return end;
}

// Whether every byte of the text is below 0x80.
inline bool IsAscii(QByteArrayView text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) != 0)
            return false;
    }
    if (text.size() >= 16) // the last bytes as the end of sixteen
        return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16))) == 0;
#endif
    if (end - p >= 8) {
        std::uint64_t first, last;
        std::memcpy(&first, p, 8);
        std::memcpy(&last, end - 8, 8);
        return ((first | last) & 0x8080808080808080ULL) == 0;
    }
    for (; p != end; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    }
    return true;
}

// memcpy for the few bytes of a word or an answer.
inline void CopyBytes(char* w, const char* p, qsizetype size)
{
    const auto n = static_cast<std::size_t>(size);
    if (n >= 8 && n <= 16) { // as the first and the last eight bytes, which overlap
        std::uint64_t first, last;
        std::memcpy(&first, p, 8);
        std::memcpy(&last, p + n - 8, 8);
        std::memcpy(w, &first, 8);
        std::memcpy(w + n - 8, &last, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        std::memcpy(w, &first, 4);
        std::memcpy(w + n - 4, &last, 4);
    } else if (n > 0 && n < 4) {
        w[0] = p[0];
        w[n / 2] = p[n / 2];
        w[n - 1] = p[n - 1];
    } else if (n > 16) {
        std::memcpy(w, p, n);
    }
}

// Bytes appended again and again with the copies above: the memory grows by doubling and is
// kept when the buffer is emptied, as a reader's buffer for the lines of one question is.
class TByteBuffer {
public:
    void Clear() { FSize = 0; }
    bool IsEmpty() const { return FSize == 0; }
    QByteArrayView View() const { return QByteArrayView(FData.data(), FSize); }
    void Append(QByteArrayView text)
    {
        if (static_cast<qsizetype>(FData.size()) - FSize < text.size())
            FData.resize(
                static_cast<std::size_t>(std::max(FSize + text.size(), 2 * static_cast<qsizetype>(FData.size()))));
        CopyBytes(FData.data() + FSize, text.data(), text.size());
        FSize += text.size();
    }

private:
    std::vector<char> FData;
    qsizetype FSize = 0;
};

} // namespace Formats
