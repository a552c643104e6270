// SPDX-License-Identifier: MIT
#include "uQuestions.h"

#include "IniFiles.h"
#include "IntParse.h"
#include "TextRules.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// Copies a field into a stored text, reusing the record's memory from an earlier load
// unless that is far larger than needed.
void storeField(AnsiString& target, QByteArrayView field)
{
    const qsizetype size = field.size();
    if (size == 0) {
        if (!target.isEmpty())
            target.truncate(0); // keeps the memory
        return;
    }
    // Writes in place only when no copy shares the bytes, since changing a shared text would first
    // duplicate old bytes that are about to be overwritten. The capacity window for a 100-byte
    // field is 100 to 4296: a smaller buffer would have to grow, and a larger one is given up for
    // a fresh copy.
    if (target.isDetached() && target.capacity() >= size && target.capacity() <= 2 * size + 4096) {
        if (target.size() != size)
            target.resize(size);
        std::memcpy(target.data(), field.data(), static_cast<std::size_t>(size));
    } else {
        target = field.toByteArray();
    }
}

// The next field of rest: the text before the first ";" (or all of it), trimmed; rest moves
// past the ";". Inline, since a question line is cut into six fields.
inline QByteArrayView cutField(QByteArrayView& rest)
{
    const char* begin = rest.data();
    const qsizetype size = rest.size();
    // An empty view may have a null pointer, which memchr must not be given even for a length of
    // 0.
    const auto* separator = static_cast<const char*>(size > 0 ? std::memchr(begin, ';', std::size_t(size)) : nullptr);
    const char* end = separator ? separator : begin + size;
    // A null rest means that no ";" was found, while a ";" at the very end leaves an empty rest
    // that is not null. FieldSpan tells the last field by this difference, so "a;" counts as two
    // fields.
    rest = separator ? QByteArrayView(separator + 1, begin + size - separator - 1) : QByteArrayView();
    return Trimmed(QByteArrayView(begin, end - begin));
}

} // namespace

QByteArrayView CutField(QByteArrayView& rest)
{
    return cutField(rest);
}

AnsiString NextField(AnsiString& Line)
{
    QByteArrayView rest(Line);
    // The field is copied out before Line changes, because the view points into Line's own bytes.
    const AnsiString field = CutField(rest).toByteArray();
    // What rest no longer covers is the field and its ";". For "ab; cd" that is 6 - 3 = 3 bytes,
    // leaving " cd"; without a ";" rest is empty and the whole line goes.
    Line.remove(0, Line.size() - rest.size());
    return field;
}

int StoredAnswerCount(const TQuestion& question)
{
    // Searches from the end, so gaps stay counted: answers "a", "", "c", "", "" give 3, where
    // ReadQuestionLine sets AnswerCount to 2. With every answer empty the result is 0.
    int last = MaxAnswers;
    while (last > 0 && question.Answers[last].isEmpty())
        --last;
    return last;
}

bool IsQuestionLine(QByteArrayView line)
{
    return !cutField(line).isEmpty();
}

TFieldSpan FieldSpan(QByteArrayView line, int n)
{
    TFieldSpan span;
    // A view that is not null, so that each field cut from it points into the line.
    static const char empty = 0;
    QByteArrayView rest = line.isEmpty() ? QByteArrayView(&empty, 0) : line;
    const char* start = rest.data();
    for (;;) {
        const QByteArrayView field = cutField(rest);
        // Fields is the index of the current field until the increment makes it a count. The loop
        // runs on after a match to count the rest: "a; b" with n = 1 gives Offset 3, Length 1 and
        // Fields 2.
        if (span.Fields++ == n) {
            span.Offset = field.data() - start;
            span.Length = field.size();
            span.Found = true;
        }
        if (rest.data() == nullptr) // no ";" after this field: it was the last
            return span;
    }
}

bool ReadQuestionLine(QByteArrayView line, int32_t rating, TQuestion& question)
{
    QByteArrayView rest = line;
    const QByteArrayView text = cutField(rest);
    if (text.isEmpty())
        return false;
    storeField(question.Text, text);
    question.Correct = false;
    question.Failed = false;
    question.Asked = false;
    question.AnswerCount = 0;
    question.Rating = rating;
    // Runs through all the answers even when the line has ended: cutField then yields empty
    // fields, which clear answers left from an earlier load.
    for (int k = 1; k <= MaxAnswers; ++k) {
        storeField(question.Answers[k], cutField(rest));
        // Counts filled answers and not the highest index used: "Q;a;;c" gives 2 although
        // Answers[3] holds "c".
        if (!question.Answers[k].isEmpty())
            ++question.AnswerCount;
    }
    return true;
}

int32_t ReadCatalogueNumber(const TIniFile& ini, const TCatalogueNumber& number)
{
    return EnsureRange(ini.ReadInteger(SettingsSection, number.Key, number.Default), number.Low, number.High);
}

TCatalogueSettings ReadCatalogueSettings(const TIniFile& ini)
{
    TCatalogueSettings settings;
    settings.Timeout = ReadCatalogueNumber(ini, TimeoutSetting);
    settings.Count = ReadCatalogueNumber(ini, CountSetting);
    settings.Limit = ReadCatalogueNumber(ini, LimitSetting);
    return settings;
}

namespace {

// The prefix followed by the number in decimal, made in one allocation.
QByteArray numbered(std::string_view prefix, int n)
{
    // Room for a short prefix and the at most 11 characters of an int. The prefix is copied
    // unchecked, so a longer one than "Test " must still leave that room.
    char text[32];
    std::memcpy(text, prefix.data(), prefix.size());
    const char* end = std::to_chars(text + prefix.size(), std::end(text), n).ptr;
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    return QByteArray(text, end - text);
}

} // namespace

QByteArray TestSectionName(int n)
{
    return numbered("Test", n);
}

QByteArray DefaultTestTitle(int n)
{
    return numbered("Test ", n);
}

TTest ReadCatalogueTest(const TIniFile& ini, int n)
{
    const QByteArray section = TestSectionName(n);
    TTest test;
    // Asks for the key itself, so that a Title that is there but empty is not replaced by the
    // numbered default.
    test.Title = ini.ValueExists(section, TitleKey) ? ini.ReadString(section, TitleKey, {}) : DefaultTestTitle(n);
    test.FileName = ini.ReadString(section, FileKey, QByteArray());
    test.Rating = ini.ReadInteger(section, RatingKey, DefaultRating);
    return test;
}

TAddedTests AddCatalogueTests(TIniEditor& catalogue, const std::vector<TTest>& tests)
{
    TAddedTests added;
    const TIniFile ini = catalogue.Values();
    added.CountBefore = ReadCatalogueNumber(ini, CountSetting);
    const int count = added.CountBefore + static_cast<int>(tests.size());
    // CountBefore is already clamped to MaxTests. With 28 tests counted, adding 3 makes 31 and is
    // refused, as is any addition to a full catalogue.
    if (count > MaxTests) {
        added.Outcome = TAddedTests::Result::TooMany;
        return added;
    }
    // Checks every number the new tests will take before the first edit, so a refusal leaves the
    // catalogue untouched. The lowest number found in use is the one reported.
    for (int n = added.CountBefore + 1; n <= count; ++n) {
        if (ini.FindSection(TestSectionName(n))) {
            added.Outcome = TAddedTests::Result::SectionInTheWay;
            added.InTheWay = n;
            return added;
        }
    }
    catalogue.SetValue(SettingsSection, CountSetting.Key, QByteArray::number(count));
    // Starts at the old count and is raised before each use, so the sections get just the numbers
    // checked above, in the order of tests.
    int n = added.CountBefore;
    for (const TTest& test : tests) {
        catalogue.AppendSection(
            TestSectionName(++n),
            {{TitleKey, test.Title}, {FileKey, test.FileName}, {RatingKey, QByteArray::number(test.Rating)}});
    }
    return added;
}

namespace {

// The keys the program reads: those of [Tests], and those of each test's section.
constexpr std::array<const char*, 3> kSettingsKeys{TimeoutSetting.Key, CountSetting.Key, LimitSetting.Key};
// Must keep the same type and length as kSettingsKeys, because IsReadKey picks one of the two in a
// conditional expression.
constexpr std::array<const char*, 3> kTestKeys{TitleKey, FileKey, RatingKey};

} // namespace

TTestSectionName ParseTestSectionName(QByteArrayView name)
{
    TTestSectionName parsed;
    // "Test" and one digit make five characters; this also keeps the digits below from being
    // empty.
    if (name.size() < 5 || !StartsWithNoCase(name, "test"))
        return parsed;
    const QByteArrayView digits = name.sliced(4);
    qint64 n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return parsed;
        // Held at INT_MAX + 1, the number stays small enough for the next multiplication by 10 to
        // fit into 64 bits, however many digits follow, and still shows that it was too large.
        n = std::min<qint64>(n * 10 + (c - '0'), qint64(INT_MAX) + 1);
    }
    parsed.N = n > INT_MAX ? INT_MAX : static_cast<int>(n);
    // A single "0" is canonical, so "Test0" passes here and IsReadSection turns it down by its
    // range; "Test07" gives N = 7 but is not canonical.
    parsed.Canonical = n <= INT_MAX && (digits.size() == 1 || digits[0] != '0');
    return parsed;
}

bool IsReadSection(QByteArrayView name, int count)
{
    if (SameNameNoCase(name, SettingsSection))
        return true;
    const TTestSectionName test = ParseTestSectionName(name);
    // A count above MaxTests does not widen the range: with count 50, "Test31" is still unread.
    return test.Canonical && test.N >= 1 && test.N <= std::min(count, MaxTests);
}

bool IsReadKey(QByteArrayView section, QByteArrayView key)
{
    // Any section other than [Tests] is held against a test's keys; whether its name is that of a
    // test is for IsReadSection to answer.
    for (const char* known : SameNameNoCase(section, SettingsSection) ? kSettingsKeys : kTestKeys) {
        if (SameNameNoCase(key, known))
            return true;
    }
    return false;
}

TCatalogueState CatalogueState(const TIniFile& ini)
{
    switch (ini.OpenFailure()) {
    case TOpenFailure::None:
        break;
    case TOpenFailure::Missing:
        return TCatalogueState::Missing;
    case TOpenFailure::Directory:
    case TOpenFailure::NotRegular:
    case TOpenFailure::NotReadable:
    case TOpenFailure::Other:
        return TCatalogueState::Unreadable;
    }
    // Parses the raw text first, since ReadCatalogueNumber turns a missing or malformed Count into
    // 0 and would hide the difference: "abc" gives NoCount, while "-3" is clamped to 0 and gives
    // NoTests.
    if (!ParseInt(ini.ReadString(SettingsSection, CountSetting.Key, QByteArray()))) // missing reads as ""
        return TCatalogueState::NoCount;
    return ReadCatalogueNumber(ini, CountSetting) > 0 ? TCatalogueState::HasTests : TCatalogueState::NoTests;
}
