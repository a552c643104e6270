// SPDX-License-Identifier: MIT
#include "TextChecks.h"

#include "TextCodec.h"

#include <algorithm>
#include <array>

namespace QuizCheck {
namespace {

// Well-formed multi-byte UTF-8 sequences, and the bytes above 0x7F outside them.
struct Utf8Count {
    int Sequences = 0;
    int Stray = 0;
};

// Walks the bytes once. A lead byte with all its continuation bytes counts as one sequence and is
// passed whole; anything else above 0x7F counts as one stray byte. The bytes C4 8D E9 give one
// sequence and one stray.
Utf8Count countUtf8(QByteArrayView s)
{
    Utf8Count count;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above would pass U+10FFFF,
        // so they get length 0, as does a continuation byte with no lead before it.
        const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        // The length is checked against the end first, and the loop runs only while ok holds, so
        // s[i + k] stays inside the text. A sequence cut off by the end counts as stray.
        bool ok = length > 0 && i + length <= n;
        for (int k = 1; ok && k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = c >= 0x80 && c <= 0xBF;
        }
        if (ok) {
            ++count.Sequences;
            i += length;
        } else {
            ++count.Stray;
            // Moves by one byte, not by the expected length, so a good sequence right after a
            // broken lead still counts: C4 C4 8D is one stray and one sequence.
            ++i;
        }
    }
    return count;
}

// The bytes that Windows-1250 leaves undefined, as the codec shows them (U+FFFD).
bool isUndefinedInWindows1250(unsigned char b)
{
    // Built once, on the first call, by asking the codec about each byte from 0x80 up, so this
    // check cannot disagree with what FromWindows1250 shows. Bytes below 0x80 stay false.
    static const std::array<bool, 256> undefined = [] {
        std::array<bool, 256> table{};
        for (int byte = 0x80; byte < 0x100; ++byte)
            table[std::size_t(byte)] =
                FromWindows1250(QByteArray(1, char(byte))) == QString(QChar::ReplacementCharacter);
        return table;
    }();
    return undefined[b];
}

} // namespace

// Called for one text after another with the same census. A trouble already recorded is not
// overwritten, so the order of the calls decides which field is reported.
void TakeCensus(QByteArrayView text, int field, TextCensus& census)
{
    // Looked for before the UTF-8 test, because a control byte is valid UTF-8 and the return below
    // would hide it. CR counts as a control byte here.
    if (census.ControlByte < 0) {
        const auto control = std::find_if(text.begin(), text.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b < 0x20 && b != '\t' && b != '\n';
        });
        if (control != text.end()) {
            census.ControlByte = static_cast<unsigned char>(*control);
            census.ControlField = field;
        }
    }
    // A text of ASCII alone sets neither Utf8 nor Other, since it reads the same in both
    // encodings.
    if (IsValidUtf8(text)) {
        census.Utf8 = census.Utf8 || std::any_of(text.begin(), text.end(),
                                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        return;
    }
    census.Other = true;
    if (census.UndefinedByte < 0) {
        const auto undefined = std::find_if(
            text.begin(), text.end(), [](char c) { return isUndefinedInWindows1250(static_cast<unsigned char>(c)); });
        if (undefined != text.end()) {
            census.UndefinedByte = static_cast<unsigned char>(*undefined);
            census.UndefinedField = field;
        }
    }
    const Utf8Count count = countUtf8(text);
    // Tells damaged UTF-8 from real Windows-1250 by majority, a tie counting as damaged. C4 8D C5
    // 99 E9 has two sequences against one stray, so it is broken UTF-8; E9 ED has none against
    // two, so it is not.
    if (!census.BrokenUtf8 && count.Sequences >= 1 && count.Sequences >= count.Stray) {
        census.BrokenUtf8 = true;
        census.BrokenField = field;
    }
}

void CheckTextEncoding(const TextCensus& census, int line, FileReport& report, QByteArrayView key)
{
    // An empty key means a question line, where the field places the error; otherwise the key does
    // and the field is not used.
    const auto add = [&](int field, const QString& message) {
        if (key.isEmpty())
            report.Add(Severity::Error, line, message, field);
        else
            report.AddAtKey(Severity::Error, line, key, message);
    };
    if (census.ControlByte >= 0) {
        const QString byte = HexByte(static_cast<unsigned char>(census.ControlByte));
        add(census.ControlField,
            census.ControlByte == 0
                ? Tr::tr("control byte %1 in the text: this is neither UTF-8 nor Windows-1250 text (the "
                         "screen cuts the text at it)")
                      .arg(byte)
                : Tr::tr("control byte %1 in the text: this is neither UTF-8 nor Windows-1250 text").arg(byte));
    }
    // Broken UTF-8 takes precedence over an undefined byte: continuation bytes such as 0x81 or
    // 0x98 are also undefined in Windows-1250, so one damaged character could otherwise give two
    // errors.
    if (census.BrokenUtf8) {
        add(census.BrokenField, Tr::tr("text holds UTF-8 characters but is not valid UTF-8 (a broken byte "
                                       "sequence): the trainer shows it as Windows-1250, garbled"));
    } else if (census.UndefinedByte >= 0) {
        add(census.UndefinedField, Tr::tr("byte %1 is neither valid UTF-8 nor a character of Windows-1250: the "
                                          "trainer shows it as %2")
                                       .arg(HexByte(static_cast<unsigned char>(census.UndefinedByte)),
                                            Quoted(QString(QChar::ReplacementCharacter))));
    }
}

} // namespace QuizCheck
