// SPDX-License-Identifier: MIT
#include "TextCodec.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUIZ_UTF8_AVX2 1
#endif

namespace {

// Windows-1250 bytes 0x80..0xFF; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The length of the well-formed UTF-8 sequence at p (Unicode's table of well-formed byte
// sequences), or 0.
qsizetype sequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char b = p[0];
    const qsizetype left = end - p;
    const auto tail = [&](int i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (b >= 0xC2 && b <= 0xDF)
        return tail(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !tail(2))
            return 0;
        const unsigned char c = p[1];
        const bool ok = b == 0xE0 ? (c >= 0xA0 && c <= 0xBF) : b == 0xED ? (c >= 0x80 && c <= 0x9F) : tail(1);
        return ok ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4 || !tail(2) || !tail(3))
            return 0;
        const unsigned char c = p[1];
        const bool ok = b == 0xF0 ? (c >= 0x90 && c <= 0xBF) : b == 0xF4 ? (c >= 0x80 && c <= 0x8F) : tail(1);
        return ok ? 4 : 0;
    }
    return 0;
}

// A byte at a time, with a shortcut over runs of ASCII.
bool isValidUtf8Bytewise(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p != end) {
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) { // most letters with accents
            p += 2;
            continue;
        }
        const qsizetype length = sequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

#ifdef QUIZ_UTF8_AVX2
// Thirty-two bytes at a time without a branch on the text: a byte at a time, a Czech text,
// whose accented letters come at random, costs a mispredicted branch at nearly each of them.
// Each byte is judged together with the one before it through three tables indexed by
// half-bytes, whose bits name the faults such a pair can show (Keiser and Lemire's lookup
// method); the bytes that must go on a three- or four-byte sequence are checked apart.
namespace avx2 {

constexpr char kTooShort = 1 << 0;       // a lead byte not followed by a continuation byte
constexpr char kTooLong = 1 << 1;        // a continuation byte after ASCII
constexpr char kOverlong3 = 1 << 2;      // E0 80..9F
constexpr char kTooLarge = 1 << 3;       // F4 90..BF, F5..FF
constexpr char kSurrogate = 1 << 4;      // ED A0..BF
constexpr char kOverlong2 = 1 << 5;      // C0, C1
constexpr char kTooLarge1000 = 1 << 6;   // F5..FF 80..8F
constexpr char kOverlong4 = 1 << 6;      // F0 80..8F
constexpr char kTwoConts = char(1 << 7); // a continuation after a continuation: right only as a
                                         // sequence's third or fourth byte
constexpr char kCarry = kTooShort | kTooLong | kTwoConts;

__attribute__((target("avx2"))) inline __m256i table(char a, char b, char c, char d, char e, char f, char g, char h,
                                                     char i, char j, char k, char l, char m, char n, char o, char p)
{
    return _mm256_setr_epi8(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o,
                            p);
}

// The bytes of input moved on by n, the last n bytes of previous in front.
template <int N>
__attribute__((target("avx2"))) inline __m256i previousBytes(__m256i input, __m256i previous)
{
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - N);
}

__attribute__((target("avx2"))) inline __m256i highHalves(__m256i v)
{
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// Non-zero bytes where the block, read after previous, is not well-formed.
__attribute__((target("avx2"))) inline __m256i faults(__m256i input, __m256i previous)
{
    const __m256i prev1 = previousBytes<1>(input, previous);
    const __m256i byte1High = _mm256_shuffle_epi8(
        table(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, // 0xxx: ASCII
              kTwoConts, kTwoConts, kTwoConts, kTwoConts,                                     // 10xx: continuation
              kTooShort | kOverlong2,                                                         // 1100
              kTooShort,                                                                      // 1101
              kTooShort | kOverlong3 | kSurrogate,                                            // 1110
              kTooShort | kTooLarge | kTooLarge1000 | kOverlong4),                            // 1111
        highHalves(prev1));
    const __m256i byte1Low =
        _mm256_shuffle_epi8(table(kCarry | kOverlong3 | kOverlong2 | kOverlong4,                          // xxxx0000
                                  kCarry | kOverlong2,                                                    // xxxx0001
                                  kCarry, kCarry,                                                         // xxxx001x
                                  kCarry | kTooLarge,                                                     // xxxx0100
                                  kCarry | kTooLarge | kTooLarge1000,                                     // xxxx0101
                                  kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000, // xxxx011x
                                  kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000, // xxxx1000..
                                  kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                                  kCarry | kTooLarge | kTooLarge1000,
                                  kCarry | kTooLarge | kTooLarge1000 | kSurrogate, // xxxx1101
                                  kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000),
                            _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)));
    const __m256i byte2High = _mm256_shuffle_epi8(
        table(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, // ASCII
              kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,            // 1000
              kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,                             // 1001
              kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,                             // 101x
              kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge, kTooShort, kTooShort, kTooShort,
              kTooShort), // 11xx: a lead byte
        highHalves(input));
    const __m256i pairs = _mm256_and_si256(_mm256_and_si256(byte1High, byte1Low), byte2High);
    // The third and fourth bytes of a sequence: two bytes after an E0..FF, three after an
    // F0..FF. Their pairs show kTwoConts, which this takes back; anywhere else it stays.
    const __m256i third = _mm256_subs_epu8(previousBytes<2>(input, previous), _mm256_set1_epi8(char(0xE0 - 0x80)));
    const __m256i fourth = _mm256_subs_epu8(previousBytes<3>(input, previous), _mm256_set1_epi8(char(0xF0 - 0x80)));
    const __m256i goesOn = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
    return _mm256_xor_si256(pairs, goesOn);
}

__attribute__((target("avx2"))) inline __m128i load16(const char* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The bytes [k, 16) of v moved to the front, zeros after them (0 < k <= 16).
__attribute__((target("avx2"))) inline __m128i shuffledTail(__m128i v, int k)
{
    static constexpr std::array<char, 32> indices = [] {
        std::array<char, 32> t{};
        for (int i = 0; i < 32; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<char>(i < 16 ? i : 0x80);
        return t;
    }();
    return _mm_shuffle_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices.data() + k)));
}

// The n (< 16) bytes at p in the low bytes of a register, read within them.
__attribute__((target("avx2"))) inline __m128i shortTail(const char* p, int n)
{
    if (n >= 8) { // the first and the last eight, which overlap: the last moved into place
        long long first, last;
        std::memcpy(&first, p, 8);
        std::memcpy(&last, p + n - 8, 8);
        const __m128i lastBytes = shuffledTail(_mm_set_epi64x(0, last), 16 - n);
        return _mm_or_si128(_mm_set_epi64x(0, first), _mm_slli_si128(lastBytes, 8));
    }
    unsigned long long word = 0;
    for (int i = 0; i < n; ++i)
        word |= static_cast<unsigned long long>(static_cast<unsigned char>(p[i])) << (8 * i);
    return _mm_set_epi64x(0, static_cast<long long>(word));
}

__attribute__((target("avx2"))) bool isValidUtf8(const char* p, const char* end)
{
    __m256i found = _mm256_setzero_si256();
    __m256i previous = _mm256_setzero_si256();
    for (; end - p >= 32; p += 32) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        found = _mm256_or_si256(found, faults(input, previous));
        previous = input;
    }
    // The rest, followed by zeros: a sequence cut off by the end meets ASCII there. Put
    // together in registers from loads that stay within the text (most lines are short: a
    // copy through memory, read back whole, would stall on the stores).
    const int n = static_cast<int>(end - p);
    const __m256i rest =
        n >= 16 ? _mm256_inserti128_si256(_mm256_castsi128_si256(load16(p)), shuffledTail(load16(end - 16), 32 - n), 1)
                : _mm256_set_m128i(_mm_setzero_si128(), shortTail(p, n));
    found = _mm256_or_si256(found, faults(rest, previous));
    return _mm256_testz_si256(found, found) != 0;
}

} // namespace avx2
#endif

} // namespace

bool HasUtf8Blocks()
{
#ifdef QUIZ_UTF8_AVX2
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool IsValidUtf8InBlocks(QByteArrayView bytes)
{
#ifdef QUIZ_UTF8_AVX2
    if (HasUtf8Blocks())
        return avx2::isValidUtf8(bytes.data(), bytes.data() + bytes.size());
#endif
    return isValidUtf8Bytewise(bytes);
}

bool IsValidUtf8Bytewise(QByteArrayView bytes)
{
    return isValidUtf8Bytewise(bytes);
}

bool IsValidUtf8(QByteArrayView bytes)
{
#ifdef QUIZ_UTF8_AVX2
    if (__builtin_cpu_supports("avx2"))
        return avx2::isValidUtf8(bytes.data(), bytes.data() + bytes.size());
#endif
    return isValidUtf8Bytewise(bytes);
}

bool IsValidUtf8(const QByteArray& bytes)
{
    return IsValidUtf8(QByteArrayView(bytes));
}

char* PutUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void AppendWindows1250AsUtf8(QByteArrayView bytes, QByteArray& out)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.append(c);
            continue;
        }
        const char16_t u = kCp1250High[b - 0x80] ? kCp1250High[b - 0x80] : char16_t(0xFFFD);
        char utf8[4];
        out.append(utf8, PutUtf8(utf8, u) - utf8);
    }
}

bool AppendUtf8AsWindows1250(QByteArrayView utf8, QByteArray& out, char32_t* unmapped)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p != end) {
        if (*p < 0x80) {
            out.append(char(*p++));
            continue;
        }
        const qsizetype length = sequenceLength(p, end);
        char32_t u = 0xFFFD;
        if (length == 2)
            u = char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
        else if (length == 3)
            u = char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        else if (length == 4)
            u = char32_t(p[0] & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
        const auto* found = length > 0 && u <= 0xFFFF ? std::find(kCp1250High.begin(), kCp1250High.end(), char16_t(u))
                                                      : kCp1250High.end();
        if (found == kCp1250High.end()) {
            if (unmapped)
                *unmapped = u;
            return false;
        }
        out.append(char(0x80 + (found - kCp1250High.begin())));
        p += length;
    }
    return true;
}

QString FromWindows1250(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const char16_t u = b < 0x80 ? char16_t(b) : kCp1250High[b - 0x80];
        *out++ = QChar(u ? u : char16_t(0xFFFD));
    }
    return text;
}

QString ToDisplay(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArrayView shown = nul < 0 ? bytes : bytes.first(nul);
    // One pass decodes and checks at once; a text that is no valid UTF-8 is decoded again.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(shown);
    if (decoder.hasError())
        return FromWindows1250(shown.toByteArray());
    return text;
}
