// Fuzz target: the catalogue reader and integer reading.
//
// The input is taken as the text of Test.ini and read with the trainer's own functions
// (ReadCatalogueSettings, ReadCatalogueTest for all 30 tests); each value is held against
// an independent reading of the integers and the named ranges. The same text is read again
// with its layout kept, as the checker for authors reads it: the values must not change,
// and every line number it gives must point at a line that holds the name. The same bytes
// also go to ParseInt directly. Every check that fails calls abort().

#include "FuzzCheck.h"
#include "platform/IniFiles.h"
#include "platform/IntParse.h"
#include "uQuestions.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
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
        parse("", x, 10, false, ""),
        parse("   ", x, 10, false, ""),
        parse(x >= 0 ? "+" : "", x, 10, false, ""),
        parse("$", bits, 16, false, ""),
        parse("0x", bits, 16, true, ""),
        parse("0X00", bits, 16, false, ""),
        parse("x", bits, 16, false, ""),
        parse(" X", bits, 16, true, ""),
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

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool holdsName(std::string_view text, std::string_view name)
{
    return name.empty() || std::search(text.begin(), text.end(), name.begin(), name.end(), [](char x, char y) {
                               return lower(x) == lower(y);
                           }) != text.end();
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The value a key line gives: out of matching quotes, cut at a NUL (the profile functions
// hand out C strings) and then to 2047 bytes.
std::string_view finishedValue(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    value = value.substr(0, value.find('\0'));
    return value.substr(0, static_cast<std::size_t>(TIniFile::MaxValueLength));
}

// An independent reading of the catalogue, written from the rules of the format: lines as an
// editor numbers them (CR LF, CR and LF each end one line; a line end at the very end starts
// no further line; a UTF-8 byte-order mark before the first line is no part of it), blanks
// around names and values ignored, names compared without regard to case, only the first
// section of a name and the first key of a name in it counting. It keeps the values of the
// names the trainer reads, with the lines they stand on, as views of the input.
struct TReferenceCatalogue {
    struct Value {
        bool Found = false;
        std::string_view Text; // as the reader hands it out
        int Line = 0;
    };
    using Values = std::array<Value, 3>;
    static constexpr std::array<const char*, 3> SettingKeys{TimeoutSetting.Key, CountSetting.Key,
                                                            LimitSetting.Key};
    static constexpr std::array<const char*, 3> TestKeys{TitleKey, FileKey, RatingKey};

    std::vector<std::string_view> Lines;          // Lines[0] is line 1
    std::array<int, MaxTests + 1> SectionLines{}; // [0]: the first [Tests], [n]: the first [Test<n>]; 0: none
    std::array<Values, MaxTests + 1> Entries{};   // [0]: Timeout, Count, Limit; [n]: Title, File, Rating

    void Read(std::string_view text)
    {
        Lines.clear();
        SectionLines.fill(0);
        Entries.fill(Values{});
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        int section = -1; // which of the sections above the lines belong to; -1: none that counts
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = pos;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n')
                ++end;
            const std::string_view line = text.substr(pos, end - pos);
            Lines.push_back(line);
            const int number = static_cast<int>(Lines.size());
            pos = end + 1;
            if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n')
                ++pos;

            const std::string_view trimmed = trimBlanks(line);
            if (trimmed.starts_with('[')) {
                // The name runs to the first "]" or to the end of the line; a section whose
                // name came before is skipped whole.
                section = sectionIndex(trimBlanks(trimmed.substr(1, trimmed.find(']') - 1)));
                if (section >= 0 && SectionLines[static_cast<std::size_t>(section)] != 0)
                    section = -1;
                else if (section >= 0)
                    SectionLines[static_cast<std::size_t>(section)] = number;
                continue;
            }
            const std::size_t eq = trimmed.find('=');
            if (section < 0 || eq == std::string_view::npos)
                continue;
            const auto& keys = section == 0 ? SettingKeys : TestKeys;
            const std::string_view key = trimBlanks(trimmed.substr(0, eq));
            for (std::size_t k = 0; k < keys.size(); ++k) {
                Value& value = Entries[static_cast<std::size_t>(section)][k];
                if (sameName(key, keys[k]) && !value.Found)
                    value = {true, finishedValue(trimBlanks(trimmed.substr(eq + 1))), number};
            }
        }
    }

    // The text of a line by number, or nothing when there is no such line.
    std::optional<std::string_view> Line(int number) const
    {
        if (number < 1 || static_cast<std::size_t>(number) > Lines.size())
            return std::nullopt;
        return Lines[static_cast<std::size_t>(number - 1)];
    }

private:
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
};

TReferenceCatalogue gWant; // its tables are reused from run to run

// ---- Checks ----------------------------------------------------------------------------------

// How many tests, sections and keys are looked up by name per run. Each lookup copies and
// folds the names, and the layout's run through its lists: the first few exercise every
// path, and looking up all of a text of thousands of keys would take a quadratic time.
constexpr std::size_t kLookedUp = 4;

// The default that marks a missing key: no value holds a line end.
const QByteArray gMissing = QByteArrayLiteral("\n");

// A value as the reader hands it out: at most 2047 bytes, no NUL, no line end.
void checkValue(const QByteArray& value)
{
    check(value.size() <= TIniFile::MaxValueLength, "value longer than 2047 bytes");
    check(!value.contains('\0'), "value contains a NUL");
    check(!value.contains('\r') && !value.contains('\n'), "value contains a line end");
}

// The line the layout gives for a name the trainer reads: the one its value comes from, or 0.
void checkKeyLine(const TIniFile& withLayout, const QByteArray& section, const QByteArray& key,
                  const TReferenceCatalogue::Value& want)
{
    check(withLayout.Layout().KeyLine(section, key) == want.Line, "KeyLine is not the line the value comes from");
}

// The names as the lookups take them, made once.
template <std::size_t N>
std::array<QByteArray, N> byteArrays(const std::array<const char*, N>& names)
{
    std::array<QByteArray, N> all;
    for (std::size_t i = 0; i < N; ++i)
        all[i] = names[i];
    return all;
}

int32_t wantNumber(const TReferenceCatalogue::Value& value, const TCatalogueNumber& number)
{
    const int32_t read = value.Found ? referenceInt(value.Text).value_or(number.Default) : number.Default;
    return std::clamp(read, number.Low, number.High);
}

bool sameSettings(const TCatalogueSettings& a, const TCatalogueSettings& b)
{
    return a.Timeout == b.Timeout && a.Count == b.Count && a.Limit == b.Limit;
}

TCatalogueSettings checkSettings(const TIniFile& ini, const TIniFile& withLayout)
{
    static_assert(TimeoutSetting.Low <= TimeoutSetting.High && CountSetting.Low <= CountSetting.High &&
                  LimitSetting.Low <= LimitSetting.High);
    static const QByteArray section = SettingsSection;
    const TReferenceCatalogue::Values& want = gWant.Entries[0];
    const TCatalogueSettings settings = ReadCatalogueSettings(ini);
    check(settings.Timeout == wantNumber(want[0], TimeoutSetting), "Timeout is not its value clamped");
    check(settings.Count == wantNumber(want[1], CountSetting), "Count is not its value clamped");
    check(settings.Limit == wantNumber(want[2], LimitSetting), "Limit is not its value clamped");
    check(sameSettings(ReadCatalogueSettings(withLayout), settings), "the layout changes the settings");

    check(withLayout.Layout().SectionLine(section) == gWant.SectionLines[0], "SectionLine of [Tests] is wrong");
    static const auto keys = byteArrays(TReferenceCatalogue::SettingKeys);
    if (gWant.SectionLines[0] != 0) {
        for (std::size_t k = 0; k < want.size(); ++k) {
            check(ini.ValueExists(section, keys[k]) == want[k].Found, "ValueExists disagrees with the reference");
            checkKeyLine(withLayout, section, keys[k], want[k]);
        }
    }
    return settings;
}

bool sameTest(const TTest& a, const TTest& b)
{
    return a.Title == b.Title && a.FileName == b.FileName && a.Rating == b.Rating;
}

// The first kLookedUp tests whose section the text has, and the first test up to Count that
// has none. The trainer reads 1..Count, but every test takes the same path through the
// lookups, which cost a dozen allocations a test (they copy and fold the names): all tests
// without a section end in the defaults, and which tests with a section are read is up to the
// fuzzer's choice of sections. Those with a section are also read with the layout kept, and
// their lines looked up. ValueExists is the lookup ReadCatalogueTest makes, so it is checked
// on [Tests] only.
void checkTests(const TIniFile& ini, const TIniFile& withLayout, int32_t count)
{
    struct Names {
        QByteArray Section;
        QByteArray DefaultTitle;
    };
    static const std::array<Names, MaxTests + 1> names = [] {
        std::array<Names, MaxTests + 1> all;
        for (int n = 1; n <= MaxTests; ++n)
            all[static_cast<std::size_t>(n)] = {"Test" + QByteArray::number(n), "Test " + QByteArray::number(n)};
        return all;
    }();
    static const auto keys = byteArrays(TReferenceCatalogue::TestKeys);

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
        checkValue(test.Title);
        checkValue(test.FileName);
        check(want[0].Found ? view(test.Title) == want[0].Text : test.Title == names[i].DefaultTitle,
              "Title is not its value or the default");
        check(want[1].Found ? view(test.FileName) == want[1].Text : test.FileName.isEmpty(),
              "File is not its value or empty");
        check(test.Rating == (want[2].Found ? referenceInt(want[2].Text).value_or(DefaultRating) : DefaultRating),
              "Rating is not its value or the default");
        if (present) {
            check(sameTest(ReadCatalogueTest(withLayout, n), test), "the layout changes a test");
            check(withLayout.Layout().SectionLine(names[i].Section) == gWant.SectionLines[i],
                  "SectionLine of a test is wrong");
            for (std::size_t k = 0; k < want.size(); ++k)
                checkKeyLine(withLayout, names[i].Section, keys[k], want[k]);
        }
    }
}

bool isFolded(const QByteArray& folded, const QByteArray& written)
{
    return folded.size() == written.size() &&
           std::equal(written.begin(), written.end(), folded.begin(), [](char w, char f) { return lower(w) == f; });
}

// Every section and key of the layout, the trainer's or not, stands on a line that holds its
// name; the first kLookedUp of each are also looked up by name.
void checkLayout(const TIniFile& ini, const TIniFile& withLayout)
{
    const TIniLayout& layout = withLayout.Layout();
    check(ini.Layout().Sections.empty() && ini.Layout().Keys.empty(), "a layout is kept without being asked for");

    for (std::size_t i = 0; i < layout.Sections.size(); ++i) {
        const TIniLayout::Section& s = layout.Sections[i];
        check(isFolded(s.Folded, s.Name), "a section's folded name is not its name in lower case");
        const std::optional<std::string_view> line = gWant.Line(s.Line);
        check(line && trimBlanks(*line).starts_with('[') && line->find(view(s.Name)) != std::string_view::npos,
              "a section's line is no header of that name");
        const std::optional<std::string_view> first = gWant.Line(s.FirstLine);
        check(s.FirstLine <= s.Line && first && holdsName(*first, view(s.Name)),
              "a section's first line does not hold its name");
        if (i < kLookedUp)
            check(layout.SectionLine(s.Name) == s.FirstLine, "SectionLine is not the first header of the name");
    }
    for (std::size_t i = 0; i < layout.Keys.size(); ++i) {
        const TIniLayout::Key& k = layout.Keys[i];
        check(isFolded(k.Folded, k.Name), "a key's folded name is not its name in lower case");
        const std::optional<std::string_view> line = gWant.Line(k.Line);
        check(line && line->find(view(k.Name)) != std::string_view::npos && line->find('=') != std::string_view::npos,
              "a key's line does not hold the key");
        const std::optional<std::string_view> first = gWant.Line(k.FirstLine);
        check(k.FirstLine <= k.Line && first && holdsName(*first, view(k.Name)),
              "a key's first line does not hold its name");
        if (i >= kLookedUp)
            continue;
        check(layout.KeyLine(k.Section, k.Name) == k.FirstLine, "KeyLine is not the first key of the name");
        const QByteArray value = ini.ReadString(k.Section, k.Name, gMissing);
        check(value != gMissing, "a key of the layout has no value");
        checkValue(value);
        check(withLayout.ReadString(k.Section, k.Name, gMissing) == value, "the layout changes a value");
        if (k.Line == k.FirstLine) {
            check(value.size() == std::min(k.ValueLength, TIniFile::MaxValueLength),
                  "a value's length is not the length the layout gives, cut to 2047");
            check(line->find(view(value)) != std::string_view::npos, "a value is not on the line of its key");
        }
    }
}

void checkCatalogue(std::string_view text)
{
    const QByteArray content = rawBytes(text);
    gWant.Read(text);
    const TIniFile ini = TIniFile::FromContent(content);
    const TIniFile withLayout = TIniFile::FromContent(content, TIniFile::Keep::ValuesAndLayout);
    const TCatalogueSettings settings = checkSettings(ini, withLayout);
    checkTests(ini, withLayout, settings.Count);
    checkLayout(ini, withLayout);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Views of libFuzzer's buffer, not copies: a read past the end is caught by AddressSanitizer.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkCatalogue(text);

    checkParseInt(text);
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
