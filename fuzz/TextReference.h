// SPDX-License-Identifier: MIT
#pragma once
// What both references need of text encodings, written from the rules of UTF-8 and UTF-16 and
// not from the readers: the UTF-8 form of a UTF-16 text, and where a UTF-8 character ends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace TextReference {

// Writes the UTF-8 form of c at out, which has room for it; returns where it ends.
inline char* putUtf8(char* out, char32_t c)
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

// The UTF-8 form of UTF-16 bytes that follow the byte-order mark, into out (replaced), by the
// rules every reader of the program follows:
// - a high surrogate followed by a low one is one character; any other surrogate becomes "?";
// - a U+FEFF first in the text is dropped: it is a second mark;
// - an odd last byte, which no unit can hold, becomes U+FFFD (even when it is the only byte).
inline void DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out)
{
    const auto unit = [&](std::size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    const std::size_t units = bytes.size() / 2;
    out.resize(units * 3 + 3); // at most 3 bytes a unit (a pair of units makes 4), and U+FFFD
    char* const start = out.data();
    char* w = start;
    std::size_t i = 0;
    if (units > 0 && unit(0) == 0xFEFF)
        i = 1;
    for (; i < units; ++i) {
        const char16_t u = unit(2 * i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const char16_t next = unit(2 * i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                w = putUtf8(w, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(next) - 0xDC00));
                ++i;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            *w++ = '?';
        else
            w = putUtf8(w, u);
    }
    if (bytes.size() % 2 != 0)
        w = putUtf8(w, 0xFFFD);
    out.resize(static_cast<std::size_t>(w - start));
}

// The length of the well-formed UTF-8 character that starts text, or 0 when text starts with
// none (a stray continuation byte, an overlong form, a surrogate, a code point beyond
// U+10FFFF, or a character cut short).
inline std::size_t Utf8CharLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80;  // the range of the second byte, which rules out the overlong
    unsigned char high = 0xBF; // forms, the surrogates and what lies beyond U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    }
    return length;
}

// text cut to at most max bytes. Where the cut would split a character of a text that is
// well-formed UTF-8 up to the cut, it goes back to that character's start instead; any
// other text is cut at max exactly.
inline std::string_view CutUtf8(std::string_view text, std::size_t max)
{
    if (text.size() <= max)
        return text;
    std::size_t at = 0;
    while (at < max) {
        const std::size_t length = Utf8CharLength(text.substr(at));
        if (length == 0)
            break; // not UTF-8 before the cut
        if (at + length > max)
            return text.substr(0, at);
        at += length;
    }
    return text.substr(0, max);
}

} // namespace TextReference
