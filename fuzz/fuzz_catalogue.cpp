// Fuzz target: the catalogue reader and integer reading.
//
// The input is taken as the text of Test.ini and read exactly as the trainer reads it at
// start-up (Tests/Timeout, Count, Limit clamped; Title, File, Rating of Test1..Test30); the
// same bytes also go to ParseInt directly. Every check that fails calls abort(), which
// libFuzzer reports as a crash with the input saved.

#include "FuzzCheck.h"
#include "platform/IniFiles.h"
#include "platform/IntParse.h"

#include <QByteArray>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// An independent reading of the integer rules, built on std::from_chars: leading spaces;
// hex without sign after "$", "0x"/"0X" or "x"/"X" fitting 32 bits, taken as signed; or
// decimal with one optional sign in int32 range; nothing may follow.
std::optional<int32_t> referenceInt(const QByteArray& text)
{
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    if (p == end)
        return std::nullopt;

    bool hex = false;
    if (*p == '$' || *p == 'x' || *p == 'X') {
        hex = true;
        p += 1;
    } else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X')) {
        hex = true;
        p += 2;
    }
    if (hex) {
        // from_chars reads no sign for unsigned types, so a "-" or "+" is rejected here too.
        uint32_t value = 0;
        const auto [stop, ec] = std::from_chars(p, end, value, 16);
        if (p == end || ec != std::errc() || stop != end)
            return std::nullopt;
        return static_cast<int32_t>(value);
    }

    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (p == end || *p < '0' || *p > '9') // exactly one sign, then digits only
        return std::nullopt;
    uint64_t magnitude = 0;
    const auto [stop, ec] = std::from_chars(p, end, magnitude, 10);
    if (ec != std::errc() || stop != end)
        return std::nullopt;
    if (negative ? magnitude > uint64_t{2147483648} : magnitude > uint64_t{INT32_MAX})
        return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

void checkParseInt(const QByteArray& text)
{
    const std::optional<int32_t> got = ParseInt(text);
    const std::optional<int32_t> want = referenceInt(text);
    check(got == want, "ParseInt disagrees with the reference reading");
    check(StrToIntDef(text, 12345) == want.value_or(12345), "StrToIntDef disagrees with ParseInt");
    check(StrToIntDef(text, -7) == want.value_or(-7), "StrToIntDef disagrees with ParseInt");
}

// Every int32 comes back from the ways it can be written in a catalogue.
void checkRoundTrip(int32_t x)
{
    const uint32_t bits = static_cast<uint32_t>(x);
    const QByteArray forms[] = {
        QByteArray::number(x),
        "   " + QByteArray::number(x),
        (x >= 0 ? "+" : "") + QByteArray::number(x),
        "$" + QByteArray::number(bits, 16),
        "0x" + QByteArray::number(bits, 16).toUpper(),
        "0X00" + QByteArray::number(bits, 16),
        "x" + QByteArray::number(bits, 16),
        " X" + QByteArray::number(bits, 16).toUpper(),
    };
    for (const QByteArray& form : forms) {
        const std::optional<int32_t> got = ParseInt(form);
        check(got.has_value() && *got == x, "ParseInt does not read back a written number");
    }
    check(!ParseInt(QByteArray::number(x) + " ").has_value(), "a trailing space must make the text no number");
    check(!ParseInt("$" + QByteArray::number(uint64_t{bits} + (uint64_t{1} << 32), 16)).has_value(),
          "a hex number beyond 32 bits must be rejected");
    const int64_t beyond = x >= 0 ? int64_t{x} + (int64_t{1} << 32) : int64_t{x} - (int64_t{1} << 32);
    check(!ParseInt(QByteArray::number(static_cast<qlonglong>(beyond))).has_value(),
          "a decimal number beyond int32 must be rejected");
}

// A value as the reader hands it out: at most 2047 bytes, no NUL, no line end.
void checkValue(const QByteArray& value)
{
    check(value.size() <= TIniFile::MaxValueLength, "value longer than 2047 bytes");
    check(!value.contains('\0'), "value contains a NUL");
    check(!value.contains('\r') && !value.contains('\n'), "value contains a line end");
}

// Reads one key as the program does, and checks it against the string reading of the same key.
int32_t readInteger(const TIniFile& ini, const QByteArray& section, const QByteArray& key, int32_t defaultValue)
{
    const int32_t value = ini.ReadInteger(section, key, defaultValue);
    // A value never holds a line end, so this default marks a missing key.
    static const QByteArray missing = QByteArrayLiteral("\n");
    const QByteArray text = ini.ReadString(section, key, missing);
    if (text == missing) {
        check(value == defaultValue, "a missing key must give the default");
    } else {
        checkValue(text);
        check(value == referenceInt(text).value_or(defaultValue), "ReadInteger disagrees with ReadString + ParseInt");
    }
    return value;
}

void readCatalogue(const QByteArray& content)
{
    const TIniFile ini = TIniFile::FromContent(content);

    const int32_t timeout = EnsureRange(readInteger(ini, "Tests", "Timeout", 1), 1, 10);
    const int32_t count = EnsureRange(readInteger(ini, "Tests", "Count", 0), 0, 30);
    const int32_t limit = EnsureRange(readInteger(ini, "Tests", "Limit", 0), 0, 1000);
    check(timeout >= 1 && timeout <= 10, "Timeout out of 1..10");
    check(count >= 0 && count <= 30, "Count out of 0..30");
    check(limit >= 0 && limit <= 1000, "Limit out of 0..1000");

    // All 30 sections, not only Count of them, so every slot's reading gets exercised.
    for (int n = 1; n <= 30; ++n) {
        const QByteArray section = "Test" + QByteArray::number(n);
        const QByteArray title = ini.ReadString(section, "Title", "Test " + QByteArray::number(n));
        const QByteArray file = ini.ReadString(section, "File", QByteArray());
        readInteger(ini, section, "Rating", 1);
        checkValue(title);
        checkValue(file);
    }

    // Names match without regard to case.
    check(ini.ReadString("TESTS", "count", "\n") == ini.ReadString("tests", "COUNT", "\n"), "name case matters");
    check(ini.ReadString("TeSt1", "TITLE", "\n") == ini.ReadString("tEsT1", "title", "\n"), "name case matters");

    // A BOM in front of the text changes nothing.
    if (!content.startsWith("\xEF\xBB\xBF")) {
        const TIniFile withBom = TIniFile::FromContent("\xEF\xBB\xBF" + content);
        check(withBom.ReadString("Tests", "Count", "\n") == ini.ReadString("Tests", "Count", "\n"),
              "a BOM changes the first section");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Views of libFuzzer's buffer, not copies: a read past the end is caught by AddressSanitizer.
    const char* text = reinterpret_cast<const char*>(data);
    const QByteArray content = QByteArray::fromRawData(text, static_cast<qsizetype>(size));
    readCatalogue(content);

    checkParseInt(content);
    // Each line on its own, and what follows its "=": most interesting numbers are short.
    for (qsizetype start = 0; start <= content.size();) {
        qsizetype end = start;
        while (end < content.size() && content[end] != '\n' && content[end] != '\r')
            ++end;
        const QByteArray line = QByteArray::fromRawData(text + start, end - start);
        checkParseInt(line);
        const qsizetype eq = line.indexOf('=');
        if (eq >= 0)
            checkParseInt(QByteArray::fromRawData(line.constData() + eq + 1, line.size() - eq - 1));
        start = end + 1;
    }

    if (size >= 4) {
        int32_t x;
        std::memcpy(&x, data, sizeof x);
        checkRoundTrip(x);
    }
    return 0;
}
