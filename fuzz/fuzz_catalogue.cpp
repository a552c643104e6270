// SPDX-License-Identifier: MIT
// Fuzz target: the catalogue reader, its editor and integer reading.
//
// The input is taken as the bytes of Test.ini and read once, as the trainer and the checker
// read it. Its entries (every section header and key line, with their lines and where their
// lines stand) and the first entry of each name are held against an independent reading
// written from the rules of the format; the trainer's settings and tests against the same
// reading and an independent reading of integers. An editor then sets a value: it reads back,
// every other value stays, and an editor that changes nothing gives back the bytes it was
// given. The same bytes also go to ParseInt directly. Every check that fails calls abort().

#include "FuzzCheck.h"
#include "TextReference.h"
#include "IniFiles.h"
#include "IntParse.h"
#include "TextRules.h"
#include "uQuestions.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- Integers -------------------------------------------------------------------------

// An independent reading of the integer rules, by the shape of the text rather than by
// accumulating digits: after leading spaces, either a hexadecimal prefix ("$", "0x", "0X",
// "x" or "X") and at most eight significant hexadecimal digits, the value taken as a signed
// 32-bit number; or one optional sign and decimal digits whose value, compared as a string
// of digits, lies within the 32-bit range. Nothing may follow.
std::optional<int32_t> referenceInt(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    constexpr std::string_view hexDigits = "0123456789abcdefABCDEF";
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!text.starts_with(prefix))
            continue;
        std::string_view digits = text.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of(hexDigits) != std::string_view::npos)
            return std::nullopt;
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
        if (digits.size() > 8)
            return std::nullopt;
        return static_cast<int32_t>(std::stoul(std::string(digits), nullptr, 16));
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    if (text.size() > limit.size() || (text.size() == limit.size() && text > limit))
        return std::nullopt;
    const long long magnitude = std::stoll(std::string(text));
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

void checkParseInt(std::string_view text)
{
    const QByteArray bytes = rawBytes(text);
    const std::optional<int32_t> got = ParseInt(bytes);
    const std::optional<int32_t> want = referenceInt(text);
    check(got == want, "ParseInt disagrees with the reference reading");
    check(StrToIntDef(bytes, -7) == want.value_or(-7), "StrToIntDef disagrees with the reference reading");
}

// Every int32 comes back from the ways it can be written in a catalogue.
void checkRoundTrip(int32_t x)
{
    const uint32_t bits = static_cast<uint32_t>(x);
    const auto parse = [](std::string_view prefix, auto value, int base, bool upper, std::string_view suffix) {
        char digits[24];
        std::string text(prefix);
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value, base).ptr);
        if (upper)
            std::transform(text.begin(), text.end(), text.begin(),
                           [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
        return ParseInt(QByteArray::fromStdString(text.append(suffix)));
    };
    const std::optional<int32_t> forms[] = {
        parse("", x, 10, false, ""),     parse("   ", x, 10, false, ""),  parse(x >= 0 ? "+" : "", x, 10, false, ""),
        parse("$", bits, 16, false, ""), parse("0x", bits, 16, true, ""), parse("0X00", bits, 16, false, ""),
        parse("x", bits, 16, false, ""), parse(" X", bits, 16, true, ""),
    };
    for (const std::optional<int32_t>& got : forms)
        check(got.has_value() && *got == x, "ParseInt does not read back a written number");
    check(!parse("", x, 10, false, " ").has_value(), "a trailing space must make the text no number");
    check(!parse("$", uint64_t{bits} + (uint64_t{1} << 32), 16, false, "").has_value(),
          "a hex number beyond 32 bits must be rejected");
    const int64_t beyond = x >= 0 ? int64_t{x} + (int64_t{1} << 32) : int64_t{x} - (int64_t{1} << 32);
    check(!parse("", beyond, 10, false, "").has_value(), "a decimal number beyond int32 must be rejected");
}

// ---- The catalogue as the format describes it -----------------------------------------------

bool sameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimBlanks(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// An independent reading of the catalogue, written from the rules of the format:
// - the text: a UTF-8 byte-order mark is dropped, and after a UTF-16 mark (either byte
//   order) the rest is UTF-16 and is read in its UTF-8 form;
// - lines as an editor numbers them: CR LF, CR and LF each end one line;
// - a line whose first byte that is not blank is "[" is a section header, named by what stands
//   up to the first "]" (or the end of the line); after a header, a line with "=" is a key
//   line; blanks around names and values are ignored, a value in matching quotes loses them;
// - names compare without regard to ASCII case; the first header of a name counts, and in a
//   section the first key of a name.
// The first of a name is found by looking back over the entries before, which is quadratic
// but plain; the inputs are a few thousand bytes.
struct TReferenceEntry {
    bool IsSection = false;
    std::string_view Name, Value;
    int Line = 0;
    std::size_t Offset = 0, ValueAt = 0;
    std::size_t First = 0;
};

class TReferenceCatalogue {
public:
    std::vector<TReferenceEntry> Entries;
    std::vector<std::string_view> Lines; // Lines[0] is line 1
    std::string_view Text;

    void Read(std::string_view content)
    {
        Entries.clear();
        Lines.clear();
        Text = content;
        if (Text.starts_with("\xEF\xBB\xBF")) {
            Text.remove_prefix(3);
        } else if (Text.starts_with("\xFF\xFE") || Text.starts_with("\xFE\xFF")) {
            TextReference::DecodeUtf16(Text.substr(2), Text[0] == '\xFE', FConverted);
            Text = FConverted;
        }
        std::size_t section = 0; // the current header's entry, once there is one
        for (std::size_t start = 0; start < Text.size();) {
            std::size_t end = start;
            while (end < Text.size() && Text[end] != '\r' && Text[end] != '\n')
                ++end;
            Lines.push_back(Text.substr(start, end - start));
            ReadLine(start, end, section);
            start = end + (Text.substr(end, 2) == "\r\n" ? 2 : 1);
        }
    }

    // The value of the key that counts, as the reader hands it out: cut at a NUL (the profile
    // functions return C strings), then to 2047 bytes, back to the start of a UTF-8 character
    // that the cut would split.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const
    {
        const auto header = std::find_if(Entries.begin(), Entries.end(), [&](const TReferenceEntry& e) {
            return e.IsSection && sameName(e.Name, section);
        });
        if (header == Entries.end())
            return std::nullopt;
        for (auto e = header + 1; e != Entries.end() && !e->IsSection; ++e) {
            if (sameName(e->Name, key)) {
                const std::string_view value = e->Value.substr(0, e->Value.find('\0'));
                return TextReference::CutUtf8(value, static_cast<std::size_t>(TIniFile::MaxValueLength));
            }
        }
        return std::nullopt;
    }

private:
    void ReadLine(std::size_t start, std::size_t end, std::size_t& section)
    {
        const std::string_view line = trimBlanks(Text.substr(start, end - start));
        TReferenceEntry entry;
        entry.Line = static_cast<int>(Lines.size());
        entry.Offset = start;
        if (line.starts_with('[')) {
            entry.IsSection = true;
            entry.Name = trimBlanks(line.substr(1, line.find(']') - 1));
            section = Entries.size();
        } else if (!Entries.empty() && line.find('=') != std::string_view::npos) {
            const std::size_t equals = line.find('=');
            entry.Name = trimBlanks(line.substr(0, equals));
            entry.Value = trimBlanks(line.substr(equals + 1));
            if (entry.Value.size() >= 2 && (entry.Value[0] == '"' || entry.Value[0] == '\'') &&
                entry.Value.back() == entry.Value[0])
                entry.Value = entry.Value.substr(1, entry.Value.size() - 2);
            entry.ValueAt = static_cast<std::size_t>(line.data() - Text.data()) + equals + 1;
        } else {
            return;
        }
        // The first of the name: among all headers, or among the keys since the header.
        entry.First = Entries.size();
        for (std::size_t i = entry.IsSection ? 0 : section + 1; i < Entries.size(); ++i) {
            if (Entries[i].IsSection == entry.IsSection && sameName(Entries[i].Name, entry.Name)) {
                entry.First = i;
                break;
            }
        }
        Entries.push_back(entry);
    }

    std::string FConverted; // the UTF-8 form of a UTF-16 text
};

TReferenceCatalogue gWant; // its memory is kept from run to run

// ---- How a run reads its input ---------------------------------------------------------------

// A value around its cut at 2047 bytes would need inputs that large, which would make every
// run slow. So the first byte 0x16 of an input, followed by two bytes c and n, stands for a
// run of 1984 + n % 128 bytes c.
constexpr char kStretch = '\x16';

std::string gStretched; // its memory is kept from run to run

std::string_view textOf(std::string_view input)
{
    const std::size_t at = input.find(kStretch);
    if (at == std::string_view::npos || input.size() - at < 3)
        return input;
    gStretched.assign(input.substr(0, at));
    gStretched.append(1984 + static_cast<unsigned char>(input[at + 2]) % 128, input[at + 1]);
    gStretched.append(input.substr(at + 3));
    return gStretched;
}

// ---- Checks ----------------------------------------------------------------------------------

// The entries, one by one, are the reference's: kind, name, value, line and where the line
// stands; and the first of each name is the reference's.
void checkEntries(const TIniFile& ini)
{
    check(view(ini.Text()) == gWant.Text, "the text read is not the text without its mark, in UTF-8");
    const std::vector<TIniEntry>& got = ini.Entries();
    check(got.size() == gWant.Entries.size(), "the entries are not every header and key line");
    const std::vector<int> first = FirstOfEachName(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
        const TIniEntry& e = got[i];
        const TReferenceEntry& want = gWant.Entries[i];
        check(e.IsSection == want.IsSection && view(e.Name) == want.Name, "an entry is not the line's name");
        check(e.Name.data() >= ini.Text().data() && e.Name.data() + e.Name.size() <= ini.Text().end(),
              "a name is no view of the text");
        check(e.Line == want.Line && e.Offset == static_cast<qsizetype>(want.Offset),
              "an entry's line or where it starts is wrong");
        check(e.IsSection || (view(e.Value) == want.Value && e.ValueAt == static_cast<qsizetype>(want.ValueAt)),
              "a key's value or where it starts is wrong");
        check(first[i] == static_cast<int>(want.First), "the first entry of a name is wrong");
    }
}

// The trainer's settings and all 30 tests, as LoadSettings reads them.
void checkTrainerValues(const TIniFile& ini)
{
    const auto wantNumber = [](std::string_view section, const char* key, int32_t fallback) {
        const std::optional<std::string_view> value = gWant.Value(section, key);
        return value ? referenceInt(*value).value_or(fallback) : fallback;
    };
    const TCatalogueSettings settings = ReadCatalogueSettings(ini);
    for (const auto& [got, number] : {std::pair{settings.Timeout, TimeoutSetting},
                                      std::pair{settings.Count, CountSetting}, std::pair{settings.Limit, LimitSetting}})
        check(got == std::clamp(wantNumber(SettingsSection, number.Key, number.Default), number.Low, number.High),
              "a setting of [Tests] is not its value clamped");

    const std::optional<std::string_view> count = gWant.Value(SettingsSection, CountSetting.Key);
    TCatalogueState state = TCatalogueState::NoCount;
    if (count && referenceInt(*count))
        state = settings.Count > 0 ? TCatalogueState::HasTests : TCatalogueState::NoTests;
    check(CatalogueState(ini) == state, "CatalogueState is not what the text's Count says");

    for (int n = 1; n <= MaxTests; ++n) {
        const std::string section = "Test" + std::to_string(n);
        const TTest test = ReadCatalogueTest(ini, n);
        const std::optional<std::string_view> title = gWant.Value(section, TitleKey);
        check(view(test.Title) == (title ? *title : "Test " + std::to_string(n)),
              "Title is not its value or the default");
        check(view(test.FileName) == gWant.Value(section, FileKey).value_or(""), "File is not its value or empty");
        check(test.Rating == wantNumber(section, RatingKey, DefaultRating), "Rating is not its value or the default");
        for (const QByteArray& value : {test.Title, test.FileName})
            check(value.size() <= TIniFile::MaxValueLength && !value.contains('\0'), "a value is not cut");
    }
}

// An editor that changes nothing gives back what it was given (a UTF-16 text, whose damage
// the decoding mends, aside); one that sets a value finds it there afterwards, and every
// other key keeps its value.
void checkEditor(const QByteArray& content, const TIniFile& ini)
{
    TIniEditor editor(content);
    if (!editor.IsUtf16())
        check(editor.Content() == content, "an editor that changes nothing changes the text");
    // The value set: that of the first key that counts, or Count of [Tests].
    const std::vector<TIniEntry>& entries = ini.Entries();
    const std::vector<int> first = FirstOfEachName(entries);
    QByteArray section = SettingsSection;
    QByteArray name = CountSetting.Key;
    for (std::size_t i = 0, header = 0; i < entries.size(); ++i) {
        if (entries[i].IsSection) {
            header = i;
        } else if (first[i] == static_cast<int>(i) && first[header] == static_cast<int>(header)) {
            section = entries[header].Name.toByteArray();
            name = entries[i].Name.toByteArray();
            break;
        }
    }
    editor.SetValue(section, name, " 7 ");
    const TIniFile after = editor.Values();
    check(after.ReadString(section, name, "<missing>") == " 7 ", "a value set does not read back");
    QByteArrayView header;
    for (const TIniEntry& e : entries) {
        if (e.IsSection)
            header = e.Name;
        else if (!SameNameNoCase(header, section) || !SameNameNoCase(e.Name, name))
            check(after.ReadString(header, e.Name, "<missing>") == ini.ReadString(header, e.Name, "<missing>"),
                  "setting one value changes another");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Views of libFuzzer's buffer, not copies: a read past the end is caught by AddressSanitizer.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view text = textOf(input);
    gWant.Read(text);
    const QByteArray content = rawBytes(text);
    const TIniFile ini = TIniFile::FromContent(content);
    check(ini.OpenFailure() == TOpenFailure::None && ini.FirstUnreadLine() == 0, "text in memory is not read whole");
    checkEntries(ini);
    checkTrainerValues(ini);
    checkEditor(content, ini);

    checkParseInt(input);
    // What follows the "=" of each line: most interesting numbers are short.
    for (const std::string_view line : gWant.Lines) {
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos)
            checkParseInt(line.substr(eq + 1));
    }
    if (size >= 4) {
        int32_t x;
        std::memcpy(&x, data, sizeof x);
        checkRoundTrip(x);
    }
    return 0;
}
