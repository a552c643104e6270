// SPDX-License-Identifier: MIT
// The catalogue reader and the start-up of the window: integers, the INI lookup rules,
// LoadSettings through a real window, damaged catalogues, file-name lookup and text display.

#include "TestSupport.h"

#include "IniFiles.h"
#include "IntParse.h"
#include "Paths.h"
#include "TextCodec.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- Integers ---------------------------------------------------------------------------

struct IntCase {
    const char* text;
    // An empty optional means that ParseInt must refuse the text. A refused text therefore never
    // gets mixed up with one that reads as 0.
    std::optional<int32_t> expected;
};

// Each row runs through both entry points: ParseInt, which reports a refusal, and StrToIntDef,
// which replaces it with the caller's default. A new row needs only the text and the ParseInt
// result, as the second expectation is derived from it.
TEST(ParseInt, ReadsDecimalAndHexAndRefusesEverythingElse)
{
    // The range is that of 32 bits. Decimal stops at 2147483647 and -2147483648, while hexadecimal
    // takes any 32-bit pattern and reads it as signed, so "$80000000" is INT32_MIN though
    // "2147483648" is refused. Leading blanks are accepted and trailing ones are not, as "  7" and
    // "7 " show.
    const IntCase cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+5", 5},
        {"05", 5},
        {"  7", 7},
        {"00000000000000000001", 1}, // leading zeros do not count towards the range
        {"7 ", std::nullopt},        // nothing may follow the digits
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"- 5", std::nullopt},
        {"--5", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"x", std::nullopt},
        {"-$1a", std::nullopt}, // no sign before a hexadecimal number
        {"-0x1a", std::nullopt},
        {"$+1", std::nullopt},
        {"$-1", std::nullopt},
        {"0xG", std::nullopt},
        {"0x1G", std::nullopt},
        {"x1A", 26},
        {"X1a", 26},
        {"0x1A", 26},
        {"0X1a", 26},
        {"$1a", 26},
        {"  $10", 16},
        {"$FFFFFFFF", -1}, // 32 bits, taken as signed
        {"$80000000", INT32_MIN},
        {"$7FFFFFFF", INT32_MAX},
        {"$000000000FF", 255}, // leading zeros again
        {"$100000000", std::nullopt},
        {"2147483647", INT32_MAX},
        {"+2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0b101", std::nullopt},
    };
    for (const IntCase& c : cases) {
        // The trace names the text, as a failure inside the loop would otherwise show only the two
        // values and not the row.
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(ParseInt(QByteArray(c.text)), c.expected);
        // No row expects 4242, so a result of 4242 can only be the default. For "12abc" the
        // expectation becomes 4242, for "$10" it stays 16.
        EXPECT_EQ(StrToIntDef(QByteArray(c.text), 4242), c.expected.value_or(4242));
    }
}

// The NUL case stands apart from the table because its rows are C strings, which end at the first
// NUL: there the text would arrive as "12" and be accepted. The literal is in two pieces because
// "\03" in one piece would be read as a single octal escape.
TEST(ParseInt, StopsAtAnEmbeddedNul)
{
    // A NUL is not a digit: the text as a whole is not a number.
    EXPECT_EQ(ParseInt(Bytes("12\0"
                             "3")),
              std::nullopt);
}

// ---- The INI file -----------------------------------------------------------------------

struct IniCase {
    const char* name;
    // The content is a QByteArray and not a C string, because some rows hold NUL bytes that must
    // reach the file.
    QByteArray content;
    QByteArray section;
    QByteArray key;
    // The text "<default>" marks a key that was not found, while an empty value stands for a key
    // that is there with nothing after its "=". The rows rely on telling these two apart.
    QByteArray expected; // with the default "<default>"
};

std::vector<IniCase> IniCases()
{
    // 3000 bytes is well over the 2047 that ReadString returns at most, so each row that uses this
    // value has to show the cut.
    const QByteArray longValue(3000, 'v');
    // Two groups of rows need care. "@" and "`", "[" and "{", "^" and "~" differ by 0x20 just as
    // "K" and "k" do, so a comparison that merely ignored that bit would match them wrongly. At
    // the cut, 2046 letters and the pair C4 8D would leave half a letter as byte 2047, so 2046
    // bytes remain; after 2045 letters the pair fits whole; and where E8 C4 makes the text invalid
    // UTF-8, all 2047 bytes remain.
    return {
        {"section and key ignore case", "[TeSTs]\r\ncOUNT=5\r\n", "tests", "Count", "5"},
        {"lookup names ignore case too", "[tests]\r\ncount=5\r\n", "TESTS", "COUNT", "5"},
        {"long names ignore case over their whole length", "[Section Of Many Words]\r\nA Key Of Many Words=5\r\n",
         "sECTION oF mANY wORDS", "a kEY oF mANY wORDS", "5"},
        {"names that differ in more than the case of letters differ", "[A@[]\r\nk@[^=5\r\n", "a@[", "K`{~",
         "<default>"},
        {"sections that differ in more than the case of letters differ", "[A@[]\r\nk=5\r\n", "a`{", "k", "<default>"},
        {"spaces around names and values", "  [  Tests  ]  \r\n   Count   =   5   \r\n", "Tests", "Count", "5"},
        {"tabs around names and values", "\t[Tests]\r\n\tCount\t=\t5\t\r\n", "Tests", "Count", "5"},
        {"inner spaces stay", "[T]\r\nTitle =  a  b  \r\n", "T", "Title", "a  b"},
        {"a value may hold =", "[T]\r\nTitle=a=b\r\n", "T", "Title", "a=b"},
        {"double quotes stripped", "[T]\r\nTitle=\" a b \"\r\n", "T", "Title", " a b "},
        {"single quotes stripped", "[T]\r\nTitle='x'\r\n", "T", "Title", "x"},
        {"empty quotes give empty text", "[T]\r\nTitle=\"\"\r\n", "T", "Title", ""},
        {"unmatched opening quote kept", "[T]\r\nTitle=\"abc\r\n", "T", "Title", "\"abc"},
        {"unmatched closing quote kept", "[T]\r\nTitle=abc\"\r\n", "T", "Title", "abc\""},
        {"mixed quotes kept", "[T]\r\nTitle=\"abc'\r\n", "T", "Title", "\"abc'"},
        {"a lone quote kept", "[T]\r\nTitle=\"\r\n", "T", "Title", "\""},
        {"first section wins", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\n", "A", "k", "1"},
        {"a repeated section adds no keys", "[A]\r\nk=1\r\n[a]\r\nj=4\r\n", "A", "j", "<default>"},
        {"first key wins", "[A]\r\nk=1\r\nK=2\r\n k =3\r\n", "A", "k", "1"},
        {"a key of another section is not found", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n", "A", "j", "<default>"},
        {"a key before any section is not found", "k=1\r\n[A]\r\n", "A", "k", "<default>"},
        {"value cut to 2047 bytes", "[A]\r\nk=" + longValue + "\r\n", "A", "k", QByteArray(2047, 'v')},
        {"value of 2047 bytes whole", "[A]\r\nk=" + QByteArray(2047, 'w') + "\r\n", "A", "k", QByteArray(2047, 'w')},
        {"quoted long value cut", "[A]\r\nk=\"" + longValue + "\"\r\n", "A", "k", QByteArray(2047, 'v')},
        {"a cut inside a letter goes back to its start", "[A]\r\nk=" + QByteArray(2046, 'v') + "\xC4\x8D\r\n", "A", "k",
         QByteArray(2046, 'v')},
        {"a stray byte at the cut keeps the letter before it",
         "[A]\r\nk=" + QByteArray(2045, 'v') + "\xC4\x8D\x8Dx\r\n", "A", "k", QByteArray(2045, 'v') + "\xC4\x8D"},
        {"a cut in text that is no UTF-8 stays at 2047 bytes", "[A]\r\nk=" + QByteArray(2045, 'v') + "\xE8\xC4\x8D\r\n",
         "A", "k", QByteArray(2045, 'v') + "\xE8\xC4"},
        {"a value after 64 KiB of blanks is read whole", "[A]\r\nk=" + QByteArray(70000, ' ') + "\"ab\"\r\nj=1\r\n",
         "A", "k", "ab"},
        {"a line of blanks past 64 KiB is an empty value", "[A]\r\nk=" + QByteArray(70000, ' ') + "\r\nj=1\r\n", "A",
         "j", "1"},
        {"UTF-8 BOM before the first section", "\xEF\xBB\xBF[Tests]\r\nCount=5\r\n", "Tests", "Count", "5"},
        {"CR-only line ends", "[Tests]\rCount=5\rLimit=7\r", "Tests", "Limit", "7"},
        {"LF-only line ends", "[Tests]\nCount=5\nLimit=7\n", "Tests", "Limit", "7"},
        {"last line without a line end", "[Tests]\r\nLimit=7", "Tests", "Limit", "7"},
        {"NUL inside a value cuts it", Bytes("[T]\r\nTitle=ab\0cd\r\n"), "T", "Title", "ab"},
        {"NUL at the start of a value", Bytes("[T]\r\nTitle=\0cd\r\n"), "T", "Title", ""},
        {"empty value is not the default", "[T]\r\nFile=\r\n", "T", "File", ""},
        {"blank value is not the default", "[T]\r\nFile=   \r\n", "T", "File", ""},
        {"line without = ignored", "[T]\r\nFile\r\nTitle=x\r\n", "T", "File", "<default>"},
        {"line without = does not hide the next", "[T]\r\nFile\r\nTitle=x\r\n", "T", "Title", "x"},
        {"comment line ignored", "[T]\r\n;Title=no\r\nTitle=yes\r\n", "T", "Title", "yes"},
        {"comment only", "[T]\r\n;Title=no\r\n", "T", "Title", "<default>"},
        {"missing section", "[T]\r\nTitle=x\r\n", "U", "Title", "<default>"},
        {"empty file", "", "T", "Title", "<default>"},
    };
}

// Every row goes through a real file, so opening, reading and line splitting are covered along
// with the lookup itself.
TEST(IniFile, LookupRules)
{
    for (const IniCase& c : IniCases()) {
        SCOPED_TRACE(c.name);
        // The folder is made anew for each row, so no row can read the file of the one before it.
        ProgramFolder folder;
        folder.Write("case.ini", c.content);
        const TIniFile ini(folder.Path() + "case.ini");
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected);
    }
}

// The checker warns about long values by their length before the cut, which is the whole
// value's, however long its line.
TEST(IniFile, EntriesHoldTheWholeValueOfALongLine)
{
    // 70000 is more than 64 KiB (65536), so the blanks alone take a line past that size before its
    // value begins.
    const QByteArray blanks(70000, ' ');
    const TIniFile ini = TIniFile::FromContent("[A]\r\nk=" + blanks + "\"abc\"  \r\nj=" + blanks +
                                               "\r\nm=" + QByteArray(70000, 'm') + "\r\n");
    const std::vector<TIniEntry>& entries = ini.Entries();
    // The section header counts as an entry: [A] is entry 0 and the keys k, j and m are entries 1
    // to 3. The size is asserted because the lines below index the vector.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].Value, "abc"); // without its quotes
    EXPECT_EQ(entries[2].Value.size(), 0);
    // The full length, 70000, stays available from the entry, while ReadString below gives only
    // the first 2047 bytes of the same value.
    EXPECT_EQ(TIniFile::UncutLength(entries[3].Value), 70000);
    EXPECT_EQ(ini.ReadString("A", "m", "<default>"), QByteArray(2047, 'm'));
}

// The editor changes the one line a lookup reads, or adds one where a lookup will find it,
// and leaves every other byte as it was.
TEST(IniEditor, ChangesOnlyTheLineTheLookupReads)
{
    struct Case {
        const char* Name;
        QByteArray Before;
        QByteArray Section, Key, Value;
        // The whole text is compared, byte for byte, so a change to any other line or line end
        // fails the row.
        QByteArray After;
    };
    // Everything after the "=" is replaced, the blank and the "; x" included, since a semicolon
    // inside a value starts no comment. A new line takes the line end of the text, CR in the third
    // row. Quotes are added only where the lookup would otherwise lose something: it would trim "
    // 2 " to "2" and strip '2' of its own quotes.
    const Case cases[] = {
        {"a key's value is rewritten after its =", "[T]\r\nk = old ; x\r\nj=1\r\n", "T", "k", "new",
         "[T]\r\nk =new\r\nj=1\r\n"},
        {"the first key of the first section of a name", "[t]\nK=1\nk=2\n[T]\nk=3\n", "T", "k", "9",
         "[t]\nK=9\nk=2\n[T]\nk=3\n"},
        {"a missing key goes right after the header, with the text's line end", "[T]\rj=1\r", "T", "k", "2",
         "[T]\rk=2\rj=1\r"},
        {"after a header that is the last line, without a line end", "[A]\r\n[T]", "T", "k", "2", "[A]\r\n[T]\r\nk=2"},
        {"a missing section is added at the end", "[A]\na=1", "T", "k", "2", "[A]\na=1\n[T]\nk=2\n"},
        {"blanks at a value's ends are kept in quotes", "[T]\r\nk=1\r\n", "T", "k", " 2 ", "[T]\r\nk=\" 2 \"\r\n"},
        {"a value in quotes keeps them inside quotes", "[T]\r\nk=1\r\n", "T", "k", "'2'", "[T]\r\nk=\"'2'\"\r\n"},
        {"a UTF-8 mark stays", "\xEF\xBB\xBF[T]\r\nk=1\r\n", "T", "k", "2", "\xEF\xBB\xBF[T]\r\nk=2\r\n"},
        {"a new text gets CR LF", "", "Tests", "Count", "1", "[Tests]\r\nCount=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An editor that is given no change must return its input exactly, whatever the line ends,
        // byte-order mark or missing last line end.
        EXPECT_EQ(TIniEditor(c.Before).Content(), c.Before);
        TIniEditor editor(c.Before);
        editor.SetValue(c.Section, c.Key, c.Value);
        EXPECT_EQ(Printable(editor.Content()), Printable(c.After));
        // The round trip through the lookup: the quotes written around " 2 " must come off again,
        // and the changed line must be the one that a lookup finds first.
        EXPECT_EQ(editor.Values().ReadString(c.Section, c.Key, "<missing>"), c.Value);
    }
}

// A file that cannot be read behaves like one without keys: the constructor reports nothing and
// every lookup falls back to the caller's default.
TEST(IniFile, UnreadableFilesGiveDefaults)
{
    ProgramFolder folder;
    // A directory of that name exists but holds no text to read, which is a different failure from
    // a missing file. The empty QString below is the third kind.
    ASSERT_TRUE(QDir(folder.Path()).mkdir("dir.ini"));
    const QString paths[] = {folder.Path() + "missing.ini", folder.Path() + "dir.ini", QString()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("Tests", "Count", "dflt"), QByteArray("dflt"));
        // The default is -7 and not 0, so a reader that returned zero on failure would not pass by
        // chance.
        EXPECT_EQ(ini.ReadInteger("Tests", "Count", -7), -7);
    }
}

TEST(IniFile, ReadIntegerFallsBackOnlyWhenTheValueIsNoNumber)
{
    ProgramFolder folder;
    // The value passes the string rules before it is parsed: blanks and quotes are gone by then,
    // so "42" in quotes and 9 between blanks are numbers, though ParseInt alone refuses a trailing
    // blank.
    folder.Write("n.ini", "[N]\r\nhex=$10\r\nneg=-12\r\nword=abc\r\nempty=\r\nquoted=\"42\"\r\nspaced=  9  \r\n");
    const TIniFile ini(folder.Path() + "n.ini");
    EXPECT_EQ(ini.ReadInteger("N", "hex", 0), 16);
    EXPECT_EQ(ini.ReadInteger("N", "neg", 0), -12);
    EXPECT_EQ(ini.ReadInteger("N", "word", 5), 5);
    // Here the two readers part: ReadString returns the empty value as it is, but an empty text is
    // no number, so ReadInteger gives the default 5.
    EXPECT_EQ(ini.ReadInteger("N", "empty", 5), 5);
    EXPECT_EQ(ini.ReadInteger("N", "quoted", 5), 42);
    EXPECT_EQ(ini.ReadInteger("N", "spaced", 5), 9);
    EXPECT_EQ(ini.ReadInteger("N", "absent", 5), 5);
}

// ---- LoadSettings through the window ------------------------------------------------------

struct SettingsCase {
    const char* Name;
    std::optional<QByteArray> ini; // nothing: no Test.ini at all
    int count;
    // Timeout is given in seconds and the timer runs in milliseconds, so Timeout=7 is expected as
    // 7000.
    int intervalMs;
    int limit;
};

// A fixture class of its own ties this table to its test. Folder and Dialogs, used in the body,
// come from the base class.
class SettingsRead : public WindowTestWithParam<SettingsCase> { };

TEST_P(SettingsRead, TestsSectionIsReadAndClamped)
{
    const SettingsCase& c = GetParam();
    // The optional separates two cases: no value leaves the folder without a catalogue, while an
    // empty QByteArray writes a catalogue of zero bytes. Both must end in the same defaults.
    if (c.ini)
        Folder.Write("Test.ini", *c.ini);
    // Constructing the window is what reads Test.ini, so the file has to be in place before this
    // line.
    TFormMain form;
    EXPECT_EQ(form.TestCount(), c.count);
    EXPECT_EQ(form.Timer->Interval(), c.intervalMs);
    EXPECT_EQ(form.Limit(), c.limit);
    // Loading sets the interval only; the timer must not be running before a test has been
    // started.
    EXPECT_FALSE(form.Timer->Enabled());
    // Bad or missing settings are replaced silently, so the start-up may not open any message box.
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// The ranges are 0 to 30 for Count, 1 to 10 for Timeout and 0 to 1000 for Limit. A number outside
// is moved to the nearer end, while a text that is no number gives the default: Limit=5000 becomes
// 1000, but Limit=99999999999 does not fit into 32 bits and becomes 0. Timeout=$FFFFFFFF reads as
// -1 and so becomes 1 second.
INSTANTIATE_TEST_SUITE_P(LoadSettings, SettingsRead,
                         ::testing::ValuesIn(std::vector<SettingsCase>{
                             {"no catalogue", std::nullopt, 0, 1000, 0},
                             {"empty catalogue", QByteArray(), 0, 1000, 0},
                             {"plain values", "[Tests]\r\nTimeout=7\r\nCount=4\r\nLimit=250\r\n", 4, 7000, 250},
                             {"names in any case", "[tests]\r\nTIMEOUT=2\r\ncount=3\r\nlimit=9\r\n", 3, 2000, 9},
                             {"Count 45", "[Tests]\r\nCount=45\r\n", 30, 1000, 0},
                             {"Count 30", "[Tests]\r\nCount=30\r\n", 30, 1000, 0},
                             {"Count -3", "[Tests]\r\nCount=-3\r\n", 0, 1000, 0},
                             {"Count x1A", "[Tests]\r\nCount=x1A\r\n", 26, 1000, 0},
                             {"Count $1e", "[Tests]\r\nCount=$1e\r\n", 30, 1000, 0},
                             {"Count -$1a", "[Tests]\r\nCount=-$1a\r\n", 0, 1000, 0},
                             {"Count 2147483648", "[Tests]\r\nCount=2147483648\r\n", 0, 1000, 0},
                             {"Count $80000000", "[Tests]\r\nCount=$80000000\r\n", 0, 1000, 0},
                             {"Count 5 tests", "[Tests]\r\nCount=5 tests\r\n", 0, 1000, 0},
                             {"Count quoted", "[Tests]\r\nCount=\"3\"\r\n", 3, 1000, 0},
                             {"Timeout 0", "[Tests]\r\nTimeout=0\r\n", 0, 1000, 0},
                             {"Timeout 10", "[Tests]\r\nTimeout=10\r\n", 0, 10000, 0},
                             {"Timeout 60", "[Tests]\r\nTimeout=60\r\n", 0, 10000, 0},
                             {"Timeout 0x5", "[Tests]\r\nTimeout=0x5\r\n", 0, 5000, 0},
                             {"Timeout $FFFFFFFF", "[Tests]\r\nTimeout=$FFFFFFFF\r\n", 0, 1000, 0},
                             {"Timeout abc", "[Tests]\r\nTimeout=abc\r\n", 0, 1000, 0},
                             {"Timeout empty", "[Tests]\r\nTimeout=\r\n", 0, 1000, 0},
                             {"Limit 1000", "[Tests]\r\nLimit=1000\r\n", 0, 1000, 1000},
                             {"Limit 5000", "[Tests]\r\nLimit=5000\r\n", 0, 1000, 1000},
                             {"Limit -1", "[Tests]\r\nLimit=-1\r\n", 0, 1000, 0},
                             {"Limit 99999999999", "[Tests]\r\nLimit=99999999999\r\n", 0, 1000, 0},
                             {"values in another section", "[Test]\r\nCount=3\r\nTimeout=5\r\nLimit=5\r\n", 0, 1000, 0},
                         }),
                         NameOfCase());

struct EntryExpectation {
    // Tests are counted from 1, as in the section names: n = 2 belongs to [Test2].
    int n;
    QByteArray title;
    QByteArray file;
    int rating;
};

// Only the entries listed are compared, so a table row may leave some out. The number of tests has
// to be checked by the caller.
void ExpectEntries(const TFormMain& form, const std::vector<EntryExpectation>& entries)
{
    for (const EntryExpectation& e : entries) {
        SCOPED_TRACE("test " + std::to_string(e.n));
        EXPECT_EQ(form.Tests(e.n).Title, e.title);
        EXPECT_EQ(form.Tests(e.n).FileName, e.file);
        EXPECT_EQ(form.Tests(e.n).Rating, e.rating);
    }
}

struct EntriesCase {
    const char* Name;
    QByteArray ini;
    int count;
    std::vector<EntryExpectation> entries;
};

class EntriesRead : public WindowTestWithParam<EntriesCase> { };

TEST_P(EntriesRead, TestSectionsGiveTitlesFilesAndRatings)
{
    const EntriesCase& c = GetParam();
    // The catalogue must be written before the window is built, which reads it in its constructor.
    Folder.Write("Test.ini", c.ini);
    TFormMain form;
    // This one is an assertion, as the entries compared next are looked up by number and would
    // mean nothing if fewer tests had been loaded.
    ASSERT_EQ(form.TestCount(), c.count);
    ExpectEntries(form, c.entries);
    // The menu offers exactly the tests read, nothing of the sections after them.
    EXPECT_EQ(form.miTest->Count(), 2 + c.count);
    // The menus hold a fixed number of items besides the tests, 2 in the one and 3 in the other.
    // With 30 tests loaded the counts are 32 and 33.
    EXPECT_EQ(form.miLearn->Count(), 3 + c.count);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

std::vector<EntriesCase> EntriesCases()
{
    // Thirty-one sections, the last of which must never be read.
    QByteArray thirtyOne = "[Tests]\r\nCount=31\r\n";
    // Title, file and rating all carry the section's number, so values taken from the wrong
    // section would show. Count=31 is clamped to 30, which leaves [Test31] outside.
    for (int n = 1; n <= 31; ++n)
        thirtyOne += "[Test" + QByteArray::number(n) + "]\r\nTitle=T" + QByteArray::number(n) + "\r\nFile=f" +
                     QByteArray::number(n) + ".txt\r\nRating=" + QByteArray::number(n) + "\r\n";

    // A test without a section still counts: it gets the title "Test 2", no file and the rating 1.
    // A Title that is present but empty is kept empty and not replaced. Rating, unlike Count, has
    // no range, so -2 and 100000 come through unchanged and $FFFFFFFF arrives as -1. Titles are
    // kept as raw bytes, whatever their encoding.
    return {
        {"all keys given",
         "[Tests]\r\nCount=2\r\n[Test1]\r\nTitle=Jedna\r\nFile=a.txt\r\nRating=3\r\n"
         "[Test2]\r\nTitle=Dva\r\nFile=sub\\b.txt\r\nRating=0\r\n",
         2,
         {{1, "Jedna", "a.txt", 3}, {2, "Dva", "sub\\b.txt", 0}}},
        {"missing section gets defaults",
         "[Tests]\r\nCount=3\r\n[Test1]\r\nTitle=A\r\nFile=a.txt\r\n[Test3]\r\nTitle=C\r\nFile=c.txt\r\nRating=5\r\n",
         3,
         {{1, "A", "a.txt", 1}, {2, "Test 2", "", 1}, {3, "C", "c.txt", 5}}},
        {"section name with a leading zero is another section",
         "[Tests]\r\nCount=2\r\n[Test02]\r\nTitle=Nope\r\n",
         2,
         {{2, "Test 2", "", 1}}},
        {"section names in any case",
         "[Tests]\r\nCount=1\r\n[TEST1]\r\ntitle=Velka\r\nFILE=x.txt\r\n",
         1,
         {{1, "Velka", "x.txt", 1}}},
        {"Rating not a number", "[Tests]\r\nCount=1\r\n[Test1]\r\nRating=abc\r\n", 1, {{1, "Test 1", "", 1}}},
        {"Rating negative is kept", "[Tests]\r\nCount=1\r\n[Test1]\r\nRating=-2\r\n", 1, {{1, "Test 1", "", -2}}},
        {"Rating large is kept", "[Tests]\r\nCount=1\r\n[Test1]\r\nRating=100000\r\n", 1, {{1, "Test 1", "", 100000}}},
        {"Rating hexadecimal", "[Tests]\r\nCount=1\r\n[Test1]\r\nRating=$FFFFFFFF\r\n", 1, {{1, "Test 1", "", -1}}},
        {"empty Title stays empty",
         "[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=\r\nFile=a.txt\r\n",
         1,
         {{1, "", "a.txt", 1}}},
        {"quoted Title and File",
         "[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=\" mezery \"\r\nFile='my file.txt'\r\n",
         1,
         {{1, " mezery ", "my file.txt", 1}}},
        {"Title bytes are kept",
         "[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=\x9Elu\x9Dou\xE8k\xFD\r\n",
         1,
         {{1, "\x9Elu\x9Dou\xE8k\xFD", "", 1}}},
        {"[Test31] is never read", thirtyOne, 30, {{1, "T1", "f1.txt", 1}, {30, "T30", "f30.txt", 30}}},
        {"sections beyond Count are not read",
         "[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=A\r\n[Test2]\r\nTitle=B\r\n",
         1,
         {{1, "A", "", 1}}},
    };
}

INSTANTIATE_TEST_SUITE_P(LoadSettings, EntriesRead, ::testing::ValuesIn(EntriesCases()), NameOfCase());

// ---- Damaged catalogues -------------------------------------------------------------------

struct DamagedCase {
    const char* Name;
    QByteArray ini;
    int count;
    int intervalMs;
    int limit;
    // May be shorter than count, or empty where no test is loaded.
    std::vector<EntryExpectation> entries;
};

class DamagedCatalogue : public WindowTestWithParam<DamagedCase> { };

// Whatever the bytes of the catalogue, the window must open without a message, with every setting
// that can still be read and defaults for the rest.
TEST_P(DamagedCatalogue, StillOpensTheWindow)
{
    const DamagedCase& c = GetParam();
    Folder.Write("Test.ini", c.ini);
    TFormMain form;
    EXPECT_EQ(form.TestCount(), c.count);
    EXPECT_EQ(form.Timer->Interval(), c.intervalMs);
    EXPECT_EQ(form.Limit(), c.limit);
    ExpectEntries(form, c.entries);
    EXPECT_EQ(form.miTest->Count(), 2 + c.count);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

std::vector<DamagedCase> DamagedCases()
{
    // Its values, 4 seconds and a limit of 12, differ from the defaults, so a row that puts damage
    // in front of it can show that the settings after the damage were really read.
    const QByteArray valid = "[Tests]\r\nCount=2\r\nTimeout=4\r\nLimit=12\r\n[Test1]\r\nTitle=A\r\nFile=a.txt\r\n"
                             "[Test2]\r\nTitle=B\r\nRating=3\r\n";

    QByteArray huge = "[Tests]\r\nCount=3\r\nTimeout=2\r\n";
    {
        // About 20 MB of repeated keys after the first ones, then a test's section beyond the
        // 16 MiB that are read.
        const QByteArray line = "Count=9\r\nTimeout=9\r\nLimit=9\r\nFiller=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
        // Room for the whole text is set aside once, so the loop does not have to move a growing
        // buffer of many megabytes.
        huge.reserve(21 * 1024 * 1024);
        // The loop ends just past 20 MiB, which puts whatever follows it well beyond the 16 MiB
        // limit.
        while (huge.size() < 20 * 1024 * 1024)
            huge += line;
        // This section must stay unread, so the row expects the defaults for test 3. Count and
        // Timeout keep their first values, 3 and 2, while Limit is 9 because its first occurrence
        // is in the repeated lines.
        huge += "[Test3]\r\nTitle=Last\r\nFile=z.txt\r\n";
    }

    // Used both as a value, where it is cut to 2047 bytes, and as a line without "=", which has to
    // be passed over whole for the lines after it to be found.
    const QByteArray megabyteLine(1024 * 1024, 'x');

    // In the NUL row the value ends at the first NUL: "2\0garbage" is the number 2, and a File
    // that starts with a NUL is empty. A line made of NULs alone must not hide the Timeout after
    // it.
    return {
        {"1 MB of random bytes alone", PseudoRandomBytes(1024 * 1024, 0x9E3779B9u), 0, 1000, 0, {}},
        {"random bytes, then a valid catalogue on its own line",
         PseudoRandomBytes(1024 * 1024, 0x12345678u) + "\r\n" + valid,
         2,
         4000,
         12,
         {{1, "A", "a.txt", 1}, {2, "B", "", 3}}},
        {"20 MB of repeated lines", huge, 3, 2000, 9, {{1, "Test 1", "", 1}, {3, "Test 3", "", 1}}},
        {"a single 1 MB value",
         "[Tests]\r\nCount=2\r\n[Test1]\r\nTitle=" + megabyteLine + "\r\n[Test2]\r\nTitle=B\r\n",
         2,
         1000,
         0,
         {{1, QByteArray(2047, 'x'), "", 1}, {2, "B", "", 1}}},
        {"a single 1 MB line without =", megabyteLine + "\r\n" + valid, 2, 4000, 12, {{1, "A", "a.txt", 1}}},
        {"a 1 MB file without any line end", megabyteLine, 0, 1000, 0, {}},
        {"NUL bytes",
         Bytes("[Tests]\r\nCount=2\0garbage\r\n\0\0\0\r\nTimeout=3\r\n[Test1]\r\nTitle=A\0B\r\nFile=\0a.txt\r\n"),
         2,
         3000,
         0,
         {{1, "A", "", 1}, {2, "Test 2", "", 1}}},
        {"CR-only line ends",
         "[Tests]\rCount=2\rTimeout=3\rLimit=5\r[Test1]\rTitle=A\rFile=a.txt\r[Test2]\rRating=4\r",
         2,
         3000,
         5,
         {{1, "A", "a.txt", 1}, {2, "Test 2", "", 4}}},
        {"mixed line ends",
         "[Tests]\nCount=2\r\n\rTimeout=3\n\n[Test1]\rTitle=A\n[Test2]\r\nTitle=B",
         2,
         3000,
         0,
         {{1, "A", "", 1}, {2, "B", "", 1}}},
    };
}

INSTANTIATE_TEST_SUITE_P(LoadSettings, DamagedCatalogue, ::testing::ValuesIn(DamagedCases()), NameOfCase());

TEST(LoadSettings, CatalogueThatIsADirectoryGivesAnEmptyCatalogue)
{
    ProgramFolder folder;
    // The recorder has to exist before the window, so that a message shown during construction is
    // caught too.
    DialogRecorder dialogs;
    ASSERT_TRUE(QDir(folder.Path()).mkdir("Test.ini"));
    TFormMain form;
    EXPECT_EQ(form.TestCount(), 0);
    EXPECT_EQ(form.Timer->Interval(), 1000);
    EXPECT_EQ(form.Limit(), 0);
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

// A catalogue is read up to its 16 MiB, and of the line that the limit falls into nothing is
// read: a value is never cut short by the limit.
TEST(LoadSettings, ACatalogueLongerThanTheLimitIsReadUpToTheLineTheLimitFallsInto)
{
    ProgramFolder folder;
    QByteArray text = "[Tests]\r\nCount=2\r\n[Test1]\r\nTitle=A\r\n";
    // One filler line is 101 bytes: the semicolon, 98 letters and CR LF. Being a comment, it adds
    // no key.
    const QByteArray filler = ";" + QByteArray(98, 'x') + "\r\n";
    // Counts the lines of the text so far, starting with the four above, for the line number
    // expected at the end.
    int lines = 4;
    // The 9 bytes are "[Test2]" with its CR LF. That line ends 5 bytes before the limit, so the
    // limit falls into the Title line right after the word "Title".
    const qsizetype header = TIniFile::MaxTextBytes - 5 - 9; // where "[Test2]" starts: 5 bytes before the limit
    // The 3 spare bytes are the shortest possible padding line, a semicolon and CR LF. They keep
    // the repeat count below from going negative: the loop leaves between 3 and 103 bytes to fill.
    while (text.size() + filler.size() + 3 <= header) {
        text += filler;
        ++lines;
    }
    // The semicolon, the letters and CR LF add up to exactly header - text.size() bytes, so the
    // next line starts at header.
    text += ";" + QByteArray(header - text.size() - 3, 'y') + "\r\n";
    ++lines;
    text += "[Test2]\r\n"; // the last whole line within the limit
    text += "Title=Cut off at the limit\r\n";
    ASSERT_GT(text.size(), TIniFile::MaxTextBytes);
    folder.Write("Test.ini", text);
    TFormMain form;
    ASSERT_EQ(form.TestCount(), 2);
    EXPECT_EQ(form.Tests(1).Title, QByteArray("A"));
    // The section header was read but its Title was not, so the default title appears and not a
    // piece such as "Cut".
    EXPECT_EQ(form.Tests(2).Title, QByteArray("Test 2"));
    const TIniFile ini(folder.Path() + "Test.ini");
    // The padding was line number lines, "[Test2]" is the next one, and the Title line after it is
    // the first that is not read.
    EXPECT_EQ(ini.FirstUnreadLine(), lines + 2);
    // The Title line is 28 bytes with its CR LF, 6 for "Title=", 20 for the text and 2 for the
    // line end. All of it is left out, the 5 bytes within the limit included.
    EXPECT_EQ(ini.Text().size(), text.size() - 28);
}

TEST(LoadSettings, CatalogueIsFoundWhateverTheCaseOfItsName)
{
    ProgramFolder folder;
    // The window looks for Test.ini, so on a file system that respects case only a lookup that
    // ignores case can find this file.
    folder.Write("TEST.INI", "[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=Nalezen\r\n");
    TFormMain form;
    ASSERT_EQ(form.TestCount(), 1);
    EXPECT_EQ(form.Tests(1).Title, QByteArray("Nalezen"));
}

// ---- File-name lookup ----------------------------------------------------------------------

TEST(ResolveFileName, FindsFilesWhateverTheCaseAndSeparator)
{
    ProgramFolder folder;
    const QString dir = folder.Path();
    ASSERT_TRUE(QDir(dir).mkpath("sub/deeper"));
    folder.Write("test.ini", "x");
    folder.Write("sub/file.txt", "x");
    folder.Write("sub/deeper/Q.txt", "x");
    // Two files whose names differ only in case need a file system that respects case; elsewhere
    // the second write would replace the first.
    folder.Write("a.txt", "lower");
    folder.Write("A.txt", "upper");

    struct Case {
        const char* name;
        // For a name that is found this is the path as the disk spells it. For a missing one it is
        // the folder and the name just as given, so "Sub\\Missing.txt" keeps its capital and its
        // backslash even though the folder sub exists.
        QString expected;
    } cases[] = {
        {"test.ini", dir + "test.ini"},
        {"Test.ini", dir + "test.ini"},
        {"TEST.INI", dir + "test.ini"},
        {"Sub\\File.TXT", dir + "sub/file.txt"},
        {"SUB/FILE.txt", dir + "sub/file.txt"},
        {"sub/file.txt", dir + "sub/file.txt"},
        {"Sub\\Deeper\\q.TXT", dir + "sub/deeper/Q.txt"},
        {"a.txt", dir + "a.txt"}, // the exact name wins over a case variant
        {"A.txt", dir + "A.txt"},
        {"Missing.txt", dir + "Missing.txt"}, // a missing name comes back as the exact path
        {"Sub\\Missing.txt", dir + "Sub\\Missing.txt"},
        {"nowhere/file.txt", dir + "nowhere/file.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(ResolveFileNameIn(dir, QByteArray(c.name))), Str(c.expected));
        EXPECT_EQ(Str(ResolveFileName(QByteArray(c.name))), Str(c.expected)); // the program folder is dir
    }

    // When only case variants exist, one of them is found.
    const QString either = ResolveFileNameIn(dir, "a.TXT");
    EXPECT_TRUE(either == dir + "a.txt" || either == dir + "A.txt") << either.toStdString();
}

// Files a tool holds in memory are found as the files on the disk are: any case, "\\" between
// folders, a Windows-1250 name, the folders on their way; an exact name on the disk still wins.
TEST(ResolveFileName, FindsUnsavedFilesAsFilesOnTheDisk)
{
    ProgramFolder folder;
    const QByteArray dir = QFile::encodeName(folder.Path());
    ASSERT_TRUE(QDir(folder.Path()).mkpath("sub"));
    folder.Write("a.txt", "x");
    // One finder serves all lookups below and keeps what it has learnt between them, until Forget
    // is called.
    TFileFinder finder(dir);
    // The folder Nove is not on the disk and exists only through the unsaved file in it, so the
    // finder must match folders from these names as well. A.TXT differs only in case from a.txt on
    // the disk, and each exact spelling must find its own file.
    for (const QByteArray name : {"Nove/Otazky.txt", "sub/b.txt", "A.TXT", "Zeměpis.txt"})
        finder.AddUnsavedFile(dir + name);
    struct Case {
        const char* name;
        // In the Windows-1250 row the byte EC is the letter "ě". The name matches the file
        // registered in UTF-8, and the result has the registered spelling.
        QByteArray expected;
    } cases[] = {
        {"Nove/Otazky.txt", dir + "Nove/Otazky.txt"},
        {"nove\\OTAZKY.TXT", dir + "Nove/Otazky.txt"},
        {"SUB\\B.txt", dir + "sub/b.txt"},
        {"a.txt", dir + "a.txt"},
        {"A.TXT", dir + "A.TXT"},
        {"Zem\xECpis.txt", dir + "Zeměpis.txt"},
        {"Nove/Chybi.txt", dir + "Nove/Chybi.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(finder.Find(c.name).toStdString(), c.expected.toStdString());
    }
    finder.Forget(); // the listings go, the unsaved files stay
    EXPECT_EQ(finder.Find("NOVE/otazky.TXT"), dir + "Nove/Otazky.txt");
    // Unsaved files belong to the finder they were added to. Nothing of this name is on the disk,
    // so a new finder returns the path as it was asked for.
    EXPECT_EQ(TFileFinder(dir).Find("NOVE/otazky.TXT"), dir + "NOVE/otazky.TXT") << "another finder knows none";
}

// ---- Text display ------------------------------------------------------------------------

TEST(ToDisplay, ShowsUtf8OrWindows1250)
{
    // The choice is made for the text as a whole. C5 BE alone is "ž" in UTF-8, but with a stray 9E
    // after it the three bytes are read one by one as Windows-1250 and give "Ĺľž". The cut at the
    // first NUL comes before that choice, so bytes behind the NUL cannot change how the shown part
    // is read.
    struct Case {
        const char* name;
        // Holds raw bytes with their length, so the rows with a NUL inside reach ToDisplay uncut.
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"ASCII unchanged", "Hello, world 123 ;:", QStringLiteral("Hello, world 123 ;:")},
        {"empty", "", QString()},
        {"valid UTF-8", "žluťoučký kůň", QStringLiteral("žluťoučký kůň")},
        {"Windows-1250", "\x9Elu\x9Dou\xE8k\xFD k\xF9\xF2", QStringLiteral("žluťoučký kůň")},
        {"Windows-1250 capitals", "\x8E\x8D\xC8\xD8\xD9\x8A", QStringLiteral("ŽŤČŘŮŠ")},
        // One byte that is not UTF-8 makes the whole text Windows-1250.
        {"UTF-8 with one stray byte", "\xC5\xBE\x9E", QStringLiteral("Ĺľž")},
        {"cut at the first NUL", Bytes("ab\0cd"), QStringLiteral("ab")},
        {"NUL first", Bytes("\0abc"), QString()},
        // Only the shown part decides the decoding.
        {"UTF-8 before a NUL, Windows-1250 after", Bytes("\xC5\xBE\0\x9E"), QStringLiteral("ž")},
        {"Windows-1250 before a NUL", Bytes("\x9E\0\xC5\xBE"), QStringLiteral("ž")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(ToDisplay(c.bytes)), Str(c.expected));
    }
}

} // namespace
