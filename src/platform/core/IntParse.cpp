// SPDX-License-Identifier: MIT
#include "IntParse.h"

namespace {

// The value of one hexadecimal digit in either case, or -1, which makes ParseInt refuse the whole
// text.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<int32_t> ParseInt(QByteArrayView text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    if (p == end)
        return std::nullopt;

    bool hex = false;
    if (*p == '$' || *p == 'x' || *p == 'X') {
        hex = true;
        ++p;
    } else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X')) {
        hex = true;
        p += 2;
    }

    // No sign is read on this path: "$-1" fails at the minus and "-$1" fails as a decimal.
    if (hex) {
        if (p == end)
            return std::nullopt;
        uint64_t value = 0;
        for (; p != end; ++p) {
            const int d = hexDigit(*p);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + static_cast<uint64_t>(d);
            // Tested after each digit, so the 64-bit value cannot wrap however long the text is.
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The bits are taken as signed: "$FFFFFFFF" gives -1.
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }

    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (p == end)
        return std::nullopt;
    int64_t value = 0;
    for (; p != end; ++p) {
        const char c = *p;
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above INT32_MAX, as the sign is not applied yet: "-2147483648" must
        // pass here, while "2147483648" is refused by the range test below.
        if (value > int64_t{2147483648})
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

int32_t StrToIntDef(QByteArrayView text, int32_t defaultValue)
{
    return ParseInt(text).value_or(defaultValue);
}
