// SPDX-License-Identifier: MIT
// Fuzz target: the catalogue reader and integer reading.
//
// The input is taken as the text of Test.ini and read with the trainer's own functions
// (ReadCatalogueSettings, ReadCatalogueTest for all 30 tests); each value is held against
// an independent reading of the integers and the named ranges. The same text is read again
// with its layout kept, as the checker for authors reads it: the values must not change,
// and every line number it gives must point at a line that holds the name. The same bytes
// also go to ParseInt directly. Every check that fails calls abort().

#include "FuzzCheck.h"
#include "TextReference.h"
#include "IniFiles.h"
#include "IntParse.h"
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

// An independent reading of the integer rules, built on std::from_chars: leading spaces;
// hex without sign after "$", "0x"/"0X" or "x"/"X" fitting 32 bits, taken as signed; or
// decimal with one optional sign in int32 range; nothing may follow.
std::optional<int32_t> referenceInt(std::string_view text)
{
    const char* p = text.data();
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

void checkParseInt(std::string_view text)
{
    const QByteArray bytes = rawBytes(text);
    const std::optional<int32_t> got = ParseInt(bytes);
    const std::optional<int32_t> want = referenceInt(text);
    check(got == want, "ParseInt disagrees with the reference reading");
    check(StrToIntDef(bytes, -7) == want.value_or(-7), "StrToIntDef disagrees with the reference reading");
}

// Every int32 comes back from the ways it can be written in a catalogue. The forms are
// written into a buffer on the stack: ParseInt reads them in place.
void checkRoundTrip(int32_t x)
{
    const uint32_t bits = static_cast<uint32_t>(x);
    char buffer[32];
    const auto parse = [&buffer](std::string_view prefix, auto value, int base, bool upper, std::string_view suffix) {
        std::memcpy(buffer, prefix.data(), prefix.size());
        char* end = std::to_chars(buffer + prefix.size(), buffer + sizeof buffer, value, base).ptr;
        if (upper)
            std::transform(buffer + prefix.size(), end, buffer + prefix.size(),
                           [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
        std::memcpy(end, suffix.data(), suffix.size());
        return ParseInt(rawBytes(std::string_view(buffer, static_cast<std::size_t>(end - buffer) + suffix.size())));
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

constexpr std::size_t kLineHead = 64 * 1024; // a longer line is parsed from this much of it

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool isFolded(QByteArrayView folded, std::string_view written)
{
    return folded.size() == static_cast<qsizetype>(written.size()) &&
           std::equal(written.begin(), written.end(), folded.begin(), [](char w, char f) { return lower(w) == f; });
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// The value a key line gives, from what of it is parsed: cut at a NUL (the profile functions
// hand out C strings), then to 2047 bytes, back to the start of a UTF-8 character the cut
// would split.
std::string_view finishedValue(std::string_view value)
{
    constexpr auto max = static_cast<std::size_t>(TIniFile::MaxValueLength);
    value = value.substr(0, value.find('\0'));
    return TextReference::CutUtf8(value, max);
}

// The first entry of each name, names compared without regard to ASCII case. An input can
// hold a thousand keys in one section, so this is a hash table; it is emptied in no time and
// keeps its memory from run to run.
class TFirstOfName {
public:
    void Clear()
    {
        ++FGeneration;
        FCount = 0;
    }

    // The entry first given for a name like `name`; `entry` when this is the first.
    std::size_t First(std::string_view name, std::size_t entry)
    {
        if (2 * (FCount + 1) > FSlots.size())
            Grow();
        for (std::size_t i = hash(name);; ++i) {
            Slot& slot = FSlots[i & (FSlots.size() - 1)];
            if (slot.Generation != FGeneration) {
                slot = {FGeneration, name, entry};
                ++FCount;
                return entry;
            }
            if (sameName(slot.Name, name))
                return slot.Entry;
        }
    }

private:
    struct Slot {
        unsigned Generation = 0;
        std::string_view Name;
        std::size_t Entry = 0;
    };

    static std::size_t hash(std::string_view name)
    {
        std::size_t h = 14695981039346656037u;
        for (const char c : name)
            h = (h ^ static_cast<unsigned char>(lower(c))) * 1099511628211u;
        return h;
    }

    void Grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * FSlots.size()));
        old.swap(FSlots);
        FCount = 0;
        for (const Slot& slot : old) {
            if (slot.Generation == FGeneration)
                First(slot.Name, slot.Entry);
        }
    }

    std::vector<Slot> FSlots;
    std::size_t FCount = 0;
    unsigned FGeneration = 1;
};

// An independent reading of the catalogue, written from the rules of the format:
// - the text: a UTF-8 byte-order mark is dropped, and after a UTF-16 mark (either byte
//   order) the rest is UTF-16 and is read in its UTF-8 form;
// - lines as an editor numbers them (CR LF, CR and LF each end one line; a line end at the
//   very end starts no further line); a line longer than 64 KiB is parsed from its first
//   64 KiB, only its last byte that is not blank counting too (for the quotes);
// - blanks around names and values ignored, a value in matching quotes loses them, names
//   compared without regard to case, only the first section of a name counting (a repeated
//   one is skipped whole) and in it the first key of a name.
// It lists every section and every key of a counting section, and keeps the values of the
// names the trainer reads, all as views of the text.
struct TReferenceCatalogue {
    struct Value {
        bool Found = false;
        std::string_view Text; // as the reader hands it out
        int Line = 0;
    };
    using Values = std::array<Value, 3>;
    struct Section {
        std::string_view Name; // as written
        int Line = 0;
        std::size_t First = 0; // the first section of its name
        int Index = -1;        // 0: [Tests], n: [Test<n>], -1: a section the trainer does not read
    };
    struct Key {
        std::size_t Section = 0; // in Sections
        std::string_view Name;
        int Line = 0;
        std::size_t First = 0;       // the first key of its name in the section
        std::size_t ValueLength = 0; // before the cut to 2047 bytes
        std::string_view Value;      // as the reader hands it out
    };
    static constexpr std::array<const char*, 3> SettingKeys{TimeoutSetting.Key, CountSetting.Key, LimitSetting.Key};
    static constexpr std::array<const char*, 3> TestKeys{TitleKey, FileKey, RatingKey};

    std::vector<std::string_view> Lines;          // Lines[0] is line 1
    std::vector<Section> Sections;                // every header, repeats included
    std::vector<Key> Keys;                        // every key line of a counting section
    std::array<int, MaxTests + 1> SectionLines{}; // [0]: the first [Tests], [n]: the first [Test<n>]; 0: none
    std::array<Values, MaxTests + 1> Entries{};   // [0]: Timeout, Count, Limit; [n]: Title, File, Rating

    void Read(std::string_view content)
    {
        Lines.clear();
        Sections.clear();
        Keys.clear();
        SectionLines.fill(0);
        Entries.fill(Values{});
        FSectionFirst.Clear();

        std::string_view text = content;
        if (text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);
        } else if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
            TextReference::DecodeUtf16(text.substr(2), text[0] == '\xFE', FConverted);
            text = FConverted;
        }

        bool counts = false; // the lines belong to the first section of its name
        std::size_t pos = 0;
        // The next CR and LF, each looked for again once passed (a text of CR alone would
        // otherwise be searched to its end for an LF at every line).
        std::size_t cr = std::min(text.find('\r'), text.size());
        std::size_t lf = std::min(text.find('\n'), text.size());
        while (pos < text.size()) {
            if (cr < pos)
                cr = std::min(text.find('\r', pos), text.size());
            if (lf < pos)
                lf = std::min(text.find('\n', pos), text.size());
            const std::size_t end = std::min(cr, lf);
            const std::string_view line = text.substr(pos, end - pos);
            Lines.push_back(line);
            pos = end + 1;
            if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n')
                ++pos;
            ReadLine(line, counts);
        }
    }

    // The text of a line by number, or nothing when there is no such line.
    std::optional<std::string_view> Line(int number) const
    {
        if (number < 1 || static_cast<std::size_t>(number) > Lines.size())
            return std::nullopt;
        return Lines[static_cast<std::size_t>(number - 1)];
    }

    // The trainer's filter (CatalogueFilter) keeps this key of a counting section.
    bool Kept(const Key& key) const
    {
        const int index = Sections[key.Section].Index;
        if (index < 0)
            return false;
        const auto& names = index == 0 ? SettingKeys : TestKeys;
        return std::any_of(names.begin(), names.end(), [&key](const char* name) { return sameName(key.Name, name); });
    }

private:
    void ReadLine(std::string_view line, bool& counts)
    {
        const int number = static_cast<int>(Lines.size());
        const bool whole = line.size() <= kLineHead;
        std::string_view parsed = line.substr(0, kLineHead);
        while (!parsed.empty() && (parsed.front() == ' ' || parsed.front() == '\t'))
            parsed.remove_prefix(1);
        if (whole)
            parsed = trimBlanks(parsed);
        if (parsed.empty())
            return;

        if (parsed.front() == '[') {
            // The name runs to the first "]" or to the end of the line.
            const std::string_view name = trimBlanks(parsed.substr(1, parsed.find(']') - 1));
            const std::size_t first = FSectionFirst.First(name, Sections.size());
            counts = first == Sections.size();
            Sections.push_back({name, number, first, counts ? sectionIndex(name) : -1});
            if (Sections.back().Index >= 0)
                SectionLines[static_cast<std::size_t>(Sections.back().Index)] = number;
            FKeyFirst.Clear();
            return;
        }
        const std::size_t eq = parsed.find('=');
        if (!counts || eq == std::string_view::npos)
            return;

        // The value over the whole line, whose end counts for the quotes and the length, and
        // the part of it that is parsed, which is all the reader keeps.
        const std::size_t valueStart = static_cast<std::size_t>(parsed.data() - line.data()) + eq + 1;
        const std::string_view full = trimBlanks(line.substr(valueStart));
        const bool quoted = full.size() >= 2 && isQuote(full.front()) && full.back() == full.front();
        const std::string_view inner = quoted ? full.substr(1, full.size() - 2) : full;
        const auto innerStart = static_cast<std::size_t>(inner.data() - line.data());
        const std::string_view kept = inner.substr(0, innerStart < kLineHead ? kLineHead - innerStart : 0);
        const std::size_t nul = kept.find('\0');

        const std::string_view name = trimBlanks(parsed.substr(0, eq));
        const std::size_t first = FKeyFirst.First(name, Keys.size());
        Keys.push_back({Sections.size() - 1, name, number, first, nul == std::string_view::npos ? inner.size() : nul,
                        finishedValue(kept)});

        const int index = Sections.back().Index;
        if (index < 0 || first != Keys.size() - 1)
            return;
        const auto& names = index == 0 ? SettingKeys : TestKeys;
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (sameName(name, names[k]))
                Entries[static_cast<std::size_t>(index)][k] = {true, Keys.back().Value, number};
        }
    }

    // 0 for [Tests], n for [Test<n>] (no sign, no leading zero), -1 for any other name.
    static int sectionIndex(std::string_view name)
    {
        if (sameName(name, SettingsSection))
            return 0;
        if (name.size() < 5 || !sameName(name.substr(0, 4), "test") || name[4] == '0')
            return -1;
        int n = 0;
        const auto [stop, ec] = std::from_chars(name.data() + 4, name.data() + name.size(), n);
        return ec == std::errc() && stop == name.data() + name.size() && n >= 1 && n <= MaxTests ? n : -1;
    }

    std::string FConverted; // the UTF-8 form of a UTF-16 text
    TFirstOfName FSectionFirst;
    TFirstOfName FKeyFirst; // of the current section
};

TReferenceCatalogue gWant; // its memory is kept from run to run

// ---- How a run reads its input ---------------------------------------------------------------

// A line longer than the 64 KiB that are parsed of it, or a value around its cut at 2047
// bytes, would need inputs that large, which would make every run slow. So the first byte
// 0x16 of an input, followed by two bytes c and n, stands for a run of c: of 1984 + n bytes
// for n < 128 (around the cut of a value), of 65472 + (n - 128) bytes otherwise (around the
// end of the part of a line that is parsed).
constexpr char kStretch = '\x16';

std::string gStretched; // its memory is kept from run to run

std::string_view textOf(std::string_view input, bool& stretched)
{
    const std::size_t at = input.find(kStretch);
    stretched = at != std::string_view::npos && input.size() - at >= 3;
    if (!stretched)
        return input;
    const auto c = input[at + 1];
    const auto n = static_cast<unsigned char>(input[at + 2]);
    const std::size_t run = n < 128 ? 1984 + n : 65472 + (n - 128);
    gStretched.assign(input.substr(0, at));
    gStretched.append(run, c);
    gStretched.append(input.substr(at + 3));
    return gStretched;
}

// From the input's last byte (the first ones decide the encoding): the size of the pieces the
// reader gets, 1..64 bytes, which puts a piece border at every spot of a small input, or 0
// for one piece of 64 KiB, the size a file's reads get; a stretched text gets pieces a
// thousand times as large, as small ones would make a run slow. From the byte before: whether
// the text is also read without the trainer's filter, in half of the runs, and in half of those
// with its layout, as the checker reads it (which takes longer).
struct TReading {
    qsizetype Piece = 0;
    bool Unfiltered = false;
    bool Layout = false; // the reading without the filter keeps the layout
};

TReading readingOf(std::string_view input, bool stretched)
{
    const auto fromEnd = [&input](std::size_t k) -> unsigned {
        return k < input.size() ? static_cast<unsigned char>(input[input.size() - 1 - k]) : 0;
    };
    TReading reading;
    reading.Piece = static_cast<qsizetype>(fromEnd(0) % 65) * (stretched ? 1021 : 1);
    reading.Layout = fromEnd(1) % 4 == 1;
    reading.Unfiltered = reading.Layout || fromEnd(1) % 4 == 2;
    return reading;
}

// ---- Checks ----------------------------------------------------------------------------------

// How many sections and keys are looked up by name in the layout, and keys of the text in the
// values, per run: each lookup in the layout runs through its lists, and looking up all of a
// text of thousands of keys would take a quadratic time; the first few exercise every path.
constexpr std::size_t kLookedUp = 4;

// The default that marks a missing key: no value holds a line end.
const QByteArray gMissing = QByteArrayLiteral("\n");

// The names as the lookups take them, made once.
template <std::size_t N>
std::array<QByteArray, N> byteArrays(const std::array<const char*, N>& names)
{
    std::array<QByteArray, N> all;
    for (std::size_t i = 0; i < N; ++i)
        all[i] = names[i];
    return all;
}

struct TNames {
    QByteArray Section;
    std::array<QByteArray, 3> Keys;
    QByteArray DefaultTitle;
};

// [0]: [Tests] with its settings, [n]: [Test<n>] with its keys.
const std::array<TNames, MaxTests + 1>& names()
{
    static const std::array<TNames, MaxTests + 1> all = [] {
        std::array<TNames, MaxTests + 1> made;
        made[0] = {SettingsSection, byteArrays(TReferenceCatalogue::SettingKeys), {}};
        for (int n = 1; n <= MaxTests; ++n)
            made[static_cast<std::size_t>(n)] = {"Test" + QByteArray::number(n),
                                                 byteArrays(TReferenceCatalogue::TestKeys),
                                                 "Test " + QByteArray::number(n)};
        return made;
    }();
    return all;
}

// A value as the reader hands it out: at most 2047 bytes, no NUL, no line end.
void checkValue(const QByteArray& value)
{
    check(value.size() <= TIniFile::MaxValueLength, "value longer than 2047 bytes");
    check(!value.contains('\0'), "value contains a NUL");
    check(!value.contains('\r') && !value.contains('\n'), "value contains a line end");
}

// The names the trainer reads, in the reading with the trainer's filter and (when there is
// one) in the one without it: both hold exactly the reference's values. Those of [Tests], and of the first
// kLookedUp test sections the text has and the first one it lacks: every test section takes
// the same path through the lookups.
void checkTrainerValues(const TIniFile& filtered, const TIniFile* all)
{
    std::size_t present = 0;
    bool absent = false;
    for (std::size_t i = 0; i <= MaxTests; ++i) {
        if (i > 0) {
            const bool has = gWant.SectionLines[i] != 0;
            if (has ? present == kLookedUp : absent)
                continue;
            present += has ? 1 : 0;
            absent = absent || !has;
        }
        const TNames& n = names()[i];
        for (std::size_t k = 0; k < 3; ++k) {
            const TReferenceCatalogue::Value& want = gWant.Entries[i][k];
            const QByteArray got = filtered.ReadString(n.Section, n.Keys[k], gMissing);
            check(want.Found ? view(got) == want.Text : got == gMissing,
                  "a value read with the trainer's filter is not the value of the text");
            check(!all || all->ReadString(n.Section, n.Keys[k], gMissing) == got,
                  "a value read without a filter differs from the one read with it");
            if (want.Found)
                checkValue(got);
        }
    }
}

int32_t wantNumber(const TReferenceCatalogue::Value& value, const TCatalogueNumber& number)
{
    const int32_t read = value.Found ? referenceInt(value.Text).value_or(number.Default) : number.Default;
    return std::clamp(read, number.Low, number.High);
}

TCatalogueSettings checkSettings(const TIniFile& ini)
{
    static_assert(TimeoutSetting.Low <= TimeoutSetting.High && CountSetting.Low <= CountSetting.High &&
                  LimitSetting.Low <= LimitSetting.High);
    const TReferenceCatalogue::Values& want = gWant.Entries[0];
    const TCatalogueSettings settings = ReadCatalogueSettings(ini);
    check(settings.Timeout == wantNumber(want[0], TimeoutSetting), "Timeout is not its value clamped");
    check(settings.Count == wantNumber(want[1], CountSetting), "Count is not its value clamped");
    check(settings.Limit == wantNumber(want[2], LimitSetting), "Limit is not its value clamped");

    TCatalogueState state = TCatalogueState::NoCount;
    if (want[1].Found && referenceInt(want[1].Text))
        state = settings.Count > 0 ? TCatalogueState::HasTests : TCatalogueState::NoTests;
    check(CatalogueState(ini) == state, "CatalogueState is not what the text's Count says");
    return settings;
}

bool sameSettings(const TCatalogueSettings& a, const TCatalogueSettings& b)
{
    return a.Timeout == b.Timeout && a.Count == b.Count && a.Limit == b.Limit;
}

bool sameTest(const TTest& a, const TTest& b)
{
    return a.Title == b.Title && a.FileName == b.FileName && a.Rating == b.Rating;
}

// ReadCatalogueTest for the first kLookedUp tests whose section the text has, and for the
// first test up to Count that has none: the trainer reads 1..Count, but every test takes the
// same path through the lookups, and each call makes its names anew.
void checkTests(const TIniFile& ini, const TIniFile* withLayout, int32_t count)
{
    bool defaultsRead = false;
    std::size_t presentRead = 0;
    for (int n = 1; n <= MaxTests; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        const bool present = gWant.SectionLines[i] != 0;
        if (present ? presentRead == kLookedUp : n > count || defaultsRead)
            continue;
        defaultsRead = defaultsRead || !present;
        presentRead += present ? 1 : 0;
        const TReferenceCatalogue::Values& want = gWant.Entries[i];
        const TTest test = ReadCatalogueTest(ini, n);
        check(want[0].Found ? view(test.Title) == want[0].Text : test.Title == names()[i].DefaultTitle,
              "Title is not its value or the default");
        check(want[1].Found ? view(test.FileName) == want[1].Text : test.FileName.isEmpty(),
              "File is not its value or empty");
        check(test.Rating == (want[2].Found ? referenceInt(want[2].Text).value_or(DefaultRating) : DefaultRating),
              "Rating is not its value or the default");
        if (withLayout && present)
            check(sameTest(ReadCatalogueTest(*withLayout, n), test), "the layout changes a test");
    }
}

// The first kLookedUp keys of the text, the trainer's or not: a reading holds the value of the
// first key of the name, the one with the trainer's filter only for the names it keeps.
void checkKeys(const TIniFile& filtered, const TIniFile* all)
{
    for (std::size_t i = 0; i < std::min(kLookedUp, gWant.Keys.size()); ++i) {
        const TReferenceCatalogue::Key& k = gWant.Keys[i];
        const QByteArray section = rawBytes(gWant.Sections[k.Section].Name);
        const QByteArray key = rawBytes(k.Name);
        const std::string_view first = gWant.Keys[k.First].Value;
        check(!all || view(all->ReadString(section, key, gMissing)) == first,
              "a key's value is not the value of the first key of its name");
        const bool kept = gWant.Kept(k);
        check(filtered.ValueExists(section, key) == kept,
              "the trainer's filter keeps a key it does not ask for, or not one it asks for");
        check(!kept || view(filtered.ReadString(section, key, gMissing)) == first,
              "a key the filter keeps is not the value of the first key of its name");
    }
}

// The layout lists every section and every key of a counting section, in file order, with
// their lines, as the reference does; lookups by name give the first of a name. Its values
// are those of the text (checkKeys and checkTrainerValues hold them to the reference).
void checkLayout(const TIniFile& withLayout)
{
    const TIniLayout& layout = withLayout.Layout();

    check(layout.Sections.size() == gWant.Sections.size(), "the layout does not list every section header");
    for (std::size_t i = 0; i < layout.Sections.size(); ++i) {
        const TIniLayout::Section& s = layout.Sections[i];
        const TReferenceCatalogue::Section& want = gWant.Sections[i];
        check(view(s.Name) == want.Name && isFolded(s.Folded, want.Name), "a section's name is not as written");
        check(s.Line == want.Line && s.FirstLine == gWant.Sections[want.First].Line,
              "a section's line or the line of the first of its name is wrong");
        if (i < kLookedUp)
            check(layout.SectionLine(s.Name) == s.FirstLine, "SectionLine is not the first header of the name");
    }
    for (std::size_t i = 0; i <= MaxTests; ++i)
        check(i > kLookedUp || layout.SectionLine(names()[i].Section) == gWant.SectionLines[i],
              "SectionLine of a section the trainer reads is wrong");

    check(layout.Keys.size() == gWant.Keys.size(), "the layout does not list every key of a counting section");
    for (std::size_t i = 0; i < layout.Keys.size(); ++i) {
        const TIniLayout::Key& k = layout.Keys[i];
        const TReferenceCatalogue::Key& want = gWant.Keys[i];
        check(view(k.Name) == want.Name && isFolded(k.Folded, want.Name), "a key's name is not as written");
        check(isFolded(k.Section, gWant.Sections[want.Section].Name), "a key is listed under another section");
        check(k.Line == want.Line && k.FirstLine == gWant.Keys[want.First].Line,
              "a key's line or the line of the first key of its name is wrong");
        check(k.ValueLength == static_cast<qsizetype>(want.ValueLength), "a key's value length is wrong");
        if (i < kLookedUp)
            check(layout.KeyLine(k.Section, k.Name) == k.FirstLine, "KeyLine is not the first key of the name");
    }
    for (std::size_t k = 0; k < 3; ++k)
        check(layout.KeyLine(names()[0].Section, names()[0].Keys[k]) == gWant.Entries[0][k].Line,
              "KeyLine is not the line a setting comes from");
}

void checkCatalogue(std::string_view input)
{
    bool stretched = false;
    const std::string_view text = textOf(input, stretched);
    const TReading reading = readingOf(input, stretched);
    gWant.Read(text);
    const QByteArray content = rawBytes(text);

    // As the trainer reads it (with its filter) and, in half of the runs, without the filter:
    // as a reader of every name does (in one piece), or as the checker for authors does (with
    // the layout).
    const TIniFile filtered = TIniFile::FromContent(content, TIniFile::Keep::Values, CatalogueFilter(), reading.Piece);
    check(filtered.State() == TIniFile::Source::Read, "text in memory is not taken for read");
    check(filtered.Layout().Sections.empty() && filtered.Layout().Keys.empty(),
          "a layout is kept without being asked for");
    std::optional<TIniFile> all;
    if (reading.Unfiltered) {
        const auto keep = reading.Layout ? TIniFile::Keep::ValuesAndLayout : TIniFile::Keep::Values;
        all.emplace(TIniFile::FromContent(content, keep, {}, reading.Piece));
        check(all->State() == TIniFile::Source::Read, "text in memory is not taken for read");
    }
    checkTrainerValues(filtered, all ? &*all : nullptr);
    const TCatalogueSettings settings = checkSettings(filtered);
    checkKeys(filtered, all ? &*all : nullptr);

    const TIniFile* withLayout = reading.Layout ? &*all : nullptr;
    if (withLayout) {
        check(sameSettings(ReadCatalogueSettings(*withLayout), settings), "the layout changes the settings");
        checkLayout(*withLayout);
    }
    checkTests(filtered, withLayout, settings.Count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Views of libFuzzer's buffer, not copies: a read past the end is caught by AddressSanitizer.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkCatalogue(input);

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
