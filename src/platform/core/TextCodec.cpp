// SPDX-License-Identifier: MIT
#include "TextCodec.h"

#include <QStringDecoder>
#include <QUtf8StringView>
#include <algorithm>
#include <array>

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
    // The bounds test comes before the read, so a sequence cut off by the end counts as malformed
    // and nothing past `end` is touched.
    const auto tail = [&](int i) { return i < left && (p[i] & 0xC0) == 0x80; };
    // C0 and C1 are left out because they could only start overlong forms: C1 BF would be 0x7F,
    // which fits one byte.
    if (b >= 0xC2 && b <= 0xDF)
        return tail(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !tail(2))
            return 0;
        const unsigned char c = p[1];
        // The second byte carries the narrower limits: E0 9F BF would be U+07FF, which fits two
        // bytes, and ED A0 80 would be the surrogate U+D800.
        const bool ok = b == 0xE0 ? (c >= 0xA0 && c <= 0xBF) : b == 0xED ? (c >= 0x80 && c <= 0x9F) : tail(1);
        return ok ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4 || !tail(2) || !tail(3))
            return 0;
        const unsigned char c = p[1];
        // F0 8F BF BF would be U+FFFF, which fits three bytes; F4 8F BF BF is U+10FFFF, the last
        // code point.
        const bool ok = b == 0xF0 ? (c >= 0x90 && c <= 0xBF) : b == 0xF4 ? (c >= 0x80 && c <= 0x8F) : tail(1);
        return ok ? 4 : 0;
    }
    return 0;
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    return QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8();
}

bool IsValidUtf8(const QByteArray& bytes)
{
    return IsValidUtf8(QByteArrayView(bytes));
}

char* PutUtf8(char* out, char32_t c)
{
    // The first byte tells the length and each later one carries six bits: U+010D gives C4 (0x10D
    // >> 6 is 4) and 8D.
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
        // A plain char may be signed; unsigned, byte 0xE8 gives table index 0x68, which holds
        // U+010D.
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
        // Stays U+FFFD for a malformed sequence, which is then what `unmapped` reports.
        char32_t u = 0xFFFD;
        if (length == 2)
            u = char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
        else if (length == 3)
            u = char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        else if (length == 4)
            u = char32_t(p[0] & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
        // The range test must precede the cast to 16 bits, or U+1010D would be cut to U+010D and
        // found. The zeros in the table never match, since a well-formed sequence here is at least
        // U+0080.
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
    // Each byte becomes exactly one UTF-16 unit, so the size is known beforehand and the loop
    // fills all of it.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // A zero stands for an undefined byte, so a NUL byte turns into U+FFFD here too, while
        // AppendWindows1250AsUtf8 copies it.
        const char16_t u = b < 0x80 ? char16_t(b) : kCp1250High[b - 0x80];
        *out++ = QChar(u ? u : char16_t(0xFFFD));
    }
    return text;
}

QString ToDisplay(QByteArrayView bytes)
{
    // Cut before decoding, so bytes after the NUL have no say in which encoding is chosen.
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArrayView shown = nul < 0 ? bytes : bytes.first(nul);
    // One pass decodes and checks at once; a text that is no valid UTF-8 is decoded again.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QString text = decoder.decode(shown);
    // One bad sequence sends the whole text to Windows-1250, its valid UTF-8 parts included: C4 8D
    // alone shows one character, but C4 8D E8 shows three.
    if (decoder.hasError())
        return FromWindows1250(shown.toByteArray());
    return text;
}
