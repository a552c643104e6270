// SPDX-License-Identifier: MIT
#include "Checker.h"

#include "Exceptions.h"
#include "Graphics.h"
#include "IniFiles.h"
#include "IntParse.h"
#include "Paths.h"
#include "TextCodec.h"
#include "TextReader.h"
#include "uLayout.h"
#include "uLoad.h"
#include "uQuestions.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace QuizCheck {
namespace {

// Checks a quiz folder by reading it with the trainer's own readers and loader, and returns what
// an author should know about it. CheckFolder first runs checkCatalogue, then passes the file of
// each listed test to checkQuestionFile, and last repeats the trainer's loads to see where one
// test, or all of them together, stop at a limit. Every step appends to one vector of findings,
// which is sorted by file and line at the end. One TQuestionLoad serves all the reading, so Begin
// has to be called before each new use of it.
const QString CatalogueName = QString::fromLatin1(CatalogueFileName);

// A value from a file inside a message, between the quotation marks of the language.
QString quoted(const QString& text)
{
    return Tr::tr("\"%1\"", "a value from a file quoted in a message").arg(text);
}

QString quoted(const QByteArray& bytes)
{
    return quoted(ToDisplay(bytes));
}

QString hexByte(unsigned char b)
{
    // Padding to two digits keeps small bytes readable: 7 becomes "0x07". The prefix is added
    // after toUpper, so its "x" stays small.
    return QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// "wrong answer 2" for answer position 3, "the right answer" for position 1.
QString answerName(int position)
{
    return position == 1 ? Tr::tr("the right answer") : Tr::tr("wrong answer %1").arg(position - 1);
}

// "a", "a and b", "a, b and c".
QString joinNames(const QStringList& names)
{
    // names.last() below needs at least one name.
    if (names.isEmpty())
        return QString();
    QString text = names.last();
    if (names.size() > 1)
        text = Tr::tr("%1 and %2", "the last two of a list of names").arg(names[names.size() - 2], text);
    // The text grows from its end: for three names it starts as the third, becomes "second and
    // third", and this loop then puts "first, " before it.
    for (qsizetype i = names.size() - 3; i >= 0; --i)
        text = Tr::tr("%1, %2", "the names before the last two of a list").arg(names[i], text);
    return text;
}

// One test of the catalogue as the trainer reads it.
struct CatalogueTest {
    int N = 0;
    QByteArray Title;
    QByteArray File;
    // Like Title and File, this is overwritten with what ReadCatalogueTest returns, which is a
    // default when the key is missing.
    int32_t Rating = 1;
    int Line = 0;         // the section's line, or the line of Count when the section is missing
    int FileLine = 0;     // the File key's line, or Line
    bool Missing = false; // no [TestN] section
};

// Tests is filled in order from 1, so Tests[i] has N equal to i + 1, while Read is indexed by the
// test number itself. Both stay empty when the catalogue could not be opened.
struct Catalogue {
    // The number after ReadCatalogueNumber has applied its range, not the raw text of the key.
    int32_t Count = 0;
    std::vector<CatalogueTest> Tests;
    TCatalogueTests Read; // as the trainer's LoadSettings reads them, for its loads
};

// Where the catalogue's sections and keys stand, for pointing at a line: every header, and
// every key line of a section that counts, each with the line of the entry of its name that
// the trainer reads.
struct CatalogueLayout {
    struct Section {
        QByteArrayView Name;
        int Line = 0;
        // Equal to Line for the first header of a name; a different value marks a repeat. The
        // checks rely on this comparison alone to tell the two apart.
        int FirstLine = 0;
    };
    struct Key {
        QByteArrayView Section;
        QByteArrayView Name;
        int Line = 0;
        // Works as in Section: differs from Line only when the name appeared earlier in the same
        // section.
        int FirstLine = 0;
        qsizetype ValueLength = 0; // before the cut to MaxValueLength
    };
    // Held by reference, as are the bytes behind the names, so the TIniFile must outlive the
    // layout.
    const TIniFile& Ini;
    std::vector<Section> Sections;
    std::vector<Key> Keys;

    explicit CatalogueLayout(const TIniFile& ini) : Ini(ini)
    {
        const std::vector<TIniEntry>& entries = ini.Entries();
        const std::vector<int> first = FirstOfEachName(entries);
        // Index of the header the current keys stand under, moved on at each header in the list.
        int section = -1;
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            const TIniEntry& e = entries[static_cast<std::size_t>(i)];
            const int firstLine = entries[static_cast<std::size_t>(first[static_cast<std::size_t>(i)])].Line;
            if (e.IsSection) {
                section = i;
                Sections.push_back({e.Name, e.Line, firstLine});
            } else if (first[static_cast<std::size_t>(section)] == section) {
                Keys.push_back({entries[static_cast<std::size_t>(section)].Name, e.Name, e.Line, firstLine,
                                TIniFile::UncutLength(e.Value)});
            }
        }
    }
    int SectionLine(QByteArrayView section) const
    {
        const TIniEntry* e = Ini.FindSection(section);
        return e ? e->Line : 0;
    }
    int KeyLine(QByteArrayView section, QByteArrayView key) const
    {
        const TIniEntry* e = Ini.FindKey(section, key);
        return e ? e->Line : 0;
    }
};

// What a text holds, for the checks of encodings.
struct TextCensus {
    // -1 stands for "none", because 0 is itself a byte that has to be reported.
    int ControlByte = -1;   // first byte below 0x20 other than TAB and LF
    int UndefinedByte = -1; // first byte Windows-1250 leaves undefined, in a text that is not UTF-8
    bool BrokenUtf8 = false;
    bool Utf8 = false;  // valid UTF-8 with characters beyond ASCII
    bool Other = false; // not valid UTF-8: shown as Windows-1250
};

// Counts well-formed multi-byte UTF-8 sequences and the bytes above 0x7F outside them.
void countUtf8(const QByteArray& s, int& sequences, int& stray)
{
    sequences = 0;
    stray = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The length comes from the first byte. Continuation bytes, 0xC0, 0xC1 and everything
        // above 0xF4 cannot start a sequence and give 0.
        const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        // A sequence cut off by the end of the text is not counted as one; its bytes become stray.
        bool ok = length > 0 && i + length <= n;
        for (int k = 1; ok && k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            // Only the general range of continuation bytes is tested. That is enough for a count;
            // whether the text is valid is decided by IsValidUtf8 in takeCensus.
            ok = c >= 0x80 && c <= 0xBF;
        }
        if (ok) {
            ++sequences;
            i += length;
        } else {
            ++stray;
            // Moves on by one byte only, so that a good sequence right behind a broken one is
            // still found: C5 C5 99 gives one stray byte and one sequence.
            ++i;
        }
    }
}

void takeCensus(const QByteArray& text, TextCensus& census)
{
    // A census can be fed several texts in turn, as is done with a question and its answers. The
    // byte fields keep the first hit and the flags stay set once raised, so one question line ends
    // up with one verdict.
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && census.ControlByte < 0)
            census.ControlByte = b;
    }
    if (IsValidUtf8(text)) {
        // A text of plain ASCII sets neither Utf8 nor Other, as it reads the same in both
        // encodings and says nothing about which one the file uses.
        census.Utf8 = census.Utf8 || std::any_of(text.begin(), text.end(),
                                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        return;
    }
    census.Other = true;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) && census.UndefinedByte < 0)
            census.UndefinedByte = b;
    }
    // The text is not valid UTF-8, so either it is Windows-1250 or it is UTF-8 with damage. The
    // balance of whole sequences against stray bytes tells which is more likely.
    int sequences = 0;
    int stray = 0;
    countUtf8(text, sequences, stray);
    // For example C4 8D C5 99 C5 has two sequences and one stray byte, so it counts as damaged
    // UTF-8. A Windows-1250 word whose only high byte is F8 has no sequence and one stray byte, so
    // it does not.
    if (sequences >= 1 && sequences >= stray)
        census.BrokenUtf8 = true;
}

// Findings about unreadable text; true when there was any.
bool reportText(const TextCensus& census, const QString& file, int line, std::vector<Finding>& out)
{
    bool any = false;
    // Independent of the encoding findings below: a text can get this one and one of those.
    if (census.ControlByte >= 0) {
        const QString byte = hexByte(static_cast<unsigned char>(census.ControlByte));
        out.push_back(
            {Severity::Error, file, line,
             census.ControlByte == 0
                 ? Tr::tr("control byte %1 in the text: this is neither UTF-8 nor Windows-1250 text (the "
                          "screen cuts the text at it)")
                       .arg(byte)
                 : Tr::tr("control byte %1 in the text: this is neither UTF-8 nor Windows-1250 text").arg(byte)});
        any = true;
    }
    // Damaged UTF-8 comes first because its loose bytes may also be ones that Windows-1250 leaves
    // undefined. Naming such a byte as well would report the same damage twice.
    if (census.BrokenUtf8) {
        out.push_back({Severity::Error, file, line,
                       Tr::tr("text holds UTF-8 characters but is not valid UTF-8 (a broken byte "
                              "sequence): the trainer shows it as Windows-1250, garbled")});
        any = true;
    } else if (census.UndefinedByte >= 0) {
        out.push_back({Severity::Error, file, line,
                       Tr::tr("byte %1 is neither valid UTF-8 nor a character of Windows-1250: the "
                              "trainer shows it as %2")
                           .arg(hexByte(static_cast<unsigned char>(census.UndefinedByte)),
                                quoted(QString(QChar::ReplacementCharacter)))});
        any = true;
    }
    return any;
}

// Reads a number of [Tests] as the trainer does and reports a value that is not a number or
// was clamped; returns the value the trainer uses.
int32_t readSetting(const CatalogueLayout& layout, const TCatalogueNumber& setting, std::vector<Finding>& out)
{
    const TIniFile& ini = layout.Ini;
    // The value comes from the trainer's own function; the code below only explains why it differs
    // from what the file says.
    const int32_t used = ReadCatalogueNumber(ini, setting);
    // A missing key is no finding here, since the default applies. For Count the caller reports
    // it.
    if (!ini.ValueExists(SettingsSection, setting.Key))
        return used;
    const char* key = setting.Key;
    const int32_t low = setting.Low;
    const int32_t high = setting.High;
    const int line = layout.KeyLine(SettingsSection, key);
    // Read again as raw text, because the number above no longer shows whether it was a default or
    // was moved into its range.
    const QByteArray raw = ini.ReadString(SettingsSection, key, QByteArray());
    const std::optional<int32_t> value = ParseInt(raw);
    if (!value) {
        out.push_back({Severity::Warning, CatalogueName, line,
                       Tr::tr("%1 value %2 is not a number: the trainer uses the default %3")
                           .arg(QLatin1String(key), quoted(raw))
                           .arg(used)});
    } else if (*value > high) {
        out.push_back({Severity::Warning, CatalogueName, line,
                       Tr::tr("%1 %2 is above the largest value %3: the trainer uses %4")
                           .arg(QLatin1String(key))
                           .arg(*value)
                           .arg(high)
                           .arg(used)});
    } else if (*value < low) {
        out.push_back({Severity::Warning, CatalogueName, line,
                       Tr::tr("%1 %2 is below the smallest value %3: the trainer uses %4")
                           .arg(QLatin1String(key))
                           .arg(*value)
                           .arg(low)
                           .arg(used)});
    }
    return used;
}

// titleKey tells whether the Title key was written at all. It is needed because test.Title holds
// the default when it was not, and a default must not be judged as the author's text.
void checkTitle(const CatalogueTest& test, bool titleKey, const CatalogueLayout& layout, std::vector<Finding>& out)
{
    const QByteArray section = TestSectionName(test.N);
    const int line = titleKey ? layout.KeyLine(section, TitleKey) : test.Line;
    if (!titleKey) {
        // When the whole section is missing nothing is said here: checkCatalogue reports such
        // tests itself, a run of them at a time.
        if (layout.SectionLine(section) != 0) {
            out.push_back({Severity::Warning, CatalogueName, line,
                           Tr::tr("[%1] has no Title: the menu shows \"%2\"")
                               .arg(QLatin1String(section), QLatin1String(DefaultTestTitle(test.N)))});
        }
        return;
    }
    const QByteArray& title = test.Title;
    if (title.isEmpty()) {
        out.push_back({Severity::Warning, CatalogueName, line,
                       Tr::tr("the Title of test %1 is empty: its menu item has no text").arg(test.N)});
        return;
    }
    if (title == "-") {
        out.push_back({Severity::Warning, CatalogueName, line,
                       Tr::tr("the title \"-\" of test %1 turns its menu item into a separator line: the "
                              "test cannot be chosen")
                           .arg(test.N)});
    }
    // Stops one short of the end because each "&" is judged by the character after it; a "&" that
    // ends the title gives no finding.
    for (qsizetype i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != '&')
            continue;
        if (title[i + 1] == '&') {
            // Steps over the second half of a pair, so that it is not taken for the start of
            // another. In "a&&&b" the first two form the pair and the third, before "b", is
            // reported.
            ++i;
            continue;
        }
        out.push_back({Severity::Warning, CatalogueName, line,
                       Tr::tr("the title %1 has a \"&\": the menu underlines the character after it "
                              "instead of showing \"&\"; write \"&&\" for a literal \"&\"")
                           .arg(quoted(title))});
        // One finding for each title is enough, however many single "&" it has.
        break;
    }
    TextCensus census;
    takeCensus(title, census);
    reportText(census, CatalogueName, line, out);
}

// Fills the catalogue and adds its findings. When the file cannot be opened it returns early with
// no tests, so CheckFolder goes on with nothing to load.
Catalogue checkCatalogue(const QByteArray& directory, std::vector<Finding>& out)
{
    Catalogue catalogue;
    const TIniFile ini(TFileFinder(directory).Find(CatalogueFileName));
    switch (ini.OpenFailure()) {
    case TOpenFailure::None:
        break;
    case TOpenFailure::Missing:
        out.push_back({Severity::Error, CatalogueName, 0,
                       Tr::tr("the catalogue Test.ini is missing: the trainer lists no tests")});
        return catalogue;
    case TOpenFailure::Directory:
        out.push_back({Severity::Error, CatalogueName, 0,
                       Tr::tr("Test.ini is a directory, not a catalogue: the trainer lists no tests")});
        return catalogue;
    case TOpenFailure::NotRegular:
        out.push_back({Severity::Error, CatalogueName, 0,
                       Tr::tr("Test.ini is not a regular file but a pipe, a device or the like: the "
                              "trainer lists no tests")});
        return catalogue;
    // These two carry the system's own error text, unlike the cases above, which have a wording of
    // their own.
    case TOpenFailure::NotReadable:
    case TOpenFailure::Other:
        out.push_back({Severity::Error, CatalogueName, 0,
                       Tr::tr("cannot open the catalogue (%1): the trainer lists no tests")
                           .arg(QString::fromLocal8Bit(std::strerror(ini.OpenError())))});
        return catalogue;
    }
    if (IsUtf16(ini.Mark())) {
        out.push_back({Severity::Note, CatalogueName, 0,
                       Tr::tr("the catalogue is saved as UTF-16 (%1, with a byte-order mark): the trainer "
                              "reads it converted to UTF-8")
                           .arg(ini.Mark() == TTextMark::Utf16LE ? Tr::tr("little-endian") : Tr::tr("big-endian"))});
    }

    // Not a reason to stop: everything below works on the lines that were read, just as the
    // trainer does.
    if (ini.FirstUnreadLine() > 0) {
        out.push_back({Severity::Error, CatalogueName, ini.FirstUnreadLine(),
                       Tr::tr("the catalogue is longer than %1 MiB: the trainer stops reading it here, and only the "
                              "lines before this one are read")
                           .arg(TIniFile::MaxTextBytes / (1024 * 1024))});
    }
    // Built once and used by every check below; it refers to ini, which lives until the end of
    // this function.
    const CatalogueLayout layout(ini);

    readSetting(layout, TimeoutSetting, out);
    readSetting(layout, LimitSetting, out);
    // Count is the only one of the three whose value is needed further on: it decides which
    // sections are read and how many tests are listed.
    catalogue.Count = readSetting(layout, CountSetting, out);
    // Missing sections have no line of their own, so their findings point here, at the number that
    // asks for them. It is 0 when Count is not written.
    const int countLine = layout.KeyLine(SettingsSection, CountSetting.Key);
    // Points at the [Tests] header when there is one. Without it the line is 0, which makes this a
    // finding about the whole file.
    if (!ini.ValueExists(SettingsSection, CountSetting.Key)) {
        out.push_back({Severity::Warning, CatalogueName, layout.SectionLine(SettingsSection),
                       layout.SectionLine(SettingsSection) == 0
                           ? Tr::tr("there is no [Tests] section with Count: the trainer lists no tests")
                           : Tr::tr("[Tests] has no Count: the trainer lists no tests")});
    } else if (ParseInt(ini.ReadString(SettingsSection, CountSetting.Key, QByteArray())) == 0) {
        // A value that is not a number parses to an empty optional, which does not equal 0, so it
        // gets only the finding from readSetting.
        out.push_back({Severity::Warning, CatalogueName, countLine, Tr::tr("Count is 0: the trainer lists no tests")});
    }

    // Sections and keys the trainer reads, and those it never reads.
    const auto readSection = [&](QByteArrayView name) { return IsReadSection(name, catalogue.Count); };
    for (const CatalogueLayout::Section& s : layout.Sections) {
        if (s.Line != s.FirstLine)
            continue; // a repeat: reported below
        // A negative N marks a name that is not of a test's form; such sections are passed over
        // without a finding.
        const TTestSectionName test = ParseTestSectionName(s.Name);
        const int n = test.N;
        if (n < 0 || readSection(s.Name))
            continue;
        // The first reason that fits wins. Zero is handled first, then a spelling that differs
        // from the trainer's own, then the fixed limit, and what is left can only be above Count:
        // [Test5] with a Count of 3 gets "Count is 3". An N of INT_MAX skips the spelling hint and
        // goes on to the limit.
        QString why;
        if (n == 0)
            why = Tr::tr("tests are numbered from 1");
        else if (!test.Canonical && n != INT_MAX)
            why = Tr::tr("the trainer looks for [%1]").arg(QLatin1String(TestSectionName(n)));
        else if (n > MaxTests)
            why = Tr::tr("the trainer reads at most %1 tests").arg(MaxTests);
        else
            why = Tr::tr("Count is %1").arg(catalogue.Count);
        out.push_back({Severity::Warning, CatalogueName, s.Line,
                       Tr::tr("section [%1] is never read: %2").arg(ToDisplay(s.Name), why)});
    }
    for (const CatalogueLayout::Section& r : layout.Sections) {
        // Repeats of a section that is not read are passed over: the loop above has already said
        // that the name is of no use.
        if (r.Line != r.FirstLine && readSection(r.Name)) {
            out.push_back({Severity::Warning, CatalogueName, r.Line,
                           Tr::tr("section [%1] appears again (first at line %2): the trainer reads only "
                                  "the first")
                               .arg(ToDisplay(r.Name))
                               .arg(r.FirstLine)});
        }
    }
    for (const CatalogueLayout::Key& r : layout.Keys) {
        // A repeat is found by its line, and the finding stands at the repeat while naming the
        // first, whose value is the one in use.
        if (r.Line != r.FirstLine && readSection(r.Section)) {
            out.push_back({Severity::Warning, CatalogueName, r.Line,
                           Tr::tr("key %1 appears again in its section (first at line %2): the trainer "
                                  "uses the first value")
                               .arg(ToDisplay(r.Name))
                               .arg(r.FirstLine)});
        }
    }
    for (const CatalogueLayout::Key& k : layout.Keys) {
        // Looks only at the first key of a name, so an unknown key written three times is called
        // unknown once; its two repeats were reported above.
        if (k.Line != k.FirstLine || !readSection(k.Section))
            continue;
        if (!IsReadKey(k.Section, k.Name)) {
            // Names that start with ";" or "#" are taken for lines commented out and ignored
            // silently.
            if (!k.Name.startsWith(';') && !k.Name.startsWith('#')) {
                out.push_back({Severity::Warning, CatalogueName, k.Line,
                               Tr::tr("unknown key %1: the trainer ignores it").arg(quoted(k.Name.toByteArray()))});
            }
            // The length of a value nobody reads does not matter, so unknown keys do not reach the
            // check below.
            continue;
        }
        // ValueLength was taken before the cut. The value as the lookup returns it is already
        // shortened and could not show this.
        if (k.ValueLength > TIniFile::MaxValueLength) {
            out.push_back({Severity::Warning, CatalogueName, k.Line,
                           Tr::tr("the value of %1 is %2 bytes long: the trainer cuts it to %3")
                               .arg(ToDisplay(k.Name))
                               .arg(k.ValueLength)
                               .arg(TIniFile::MaxValueLength)});
        }
    }

    // The tests, as LoadSettings reads them.
    for (int n = 1; n <= catalogue.Count; ++n) {
        const QByteArray section = TestSectionName(n);
        // Works for a missing section too, giving the defaults, so every number from 1 to Count
        // gets an entry.
        const TTest read = ReadCatalogueTest(ini, n);
        // Kept for stopOfLoad in CheckFolder, which passes this table to the loader.
        catalogue.Read[n] = read;
        CatalogueTest test;
        test.N = n;
        test.Title = read.Title;
        test.File = read.FileName;
        test.Rating = read.Rating;
        test.Line = layout.SectionLine(section);
        // A line of 0 from the lookup is what marks the section as missing. Such a test then
        // borrows the line of Count.
        if (test.Line == 0) {
            test.Line = countLine;
            test.Missing = true;
        }
        const int fileLine = layout.KeyLine(section, FileKey);
        // Findings about the file need some line to point at: the File key's, else the section's,
        // else that of Count.
        test.FileLine = fileLine != 0 ? fileLine : test.Line;

        checkTitle(test, ini.ValueExists(section, TitleKey), layout, out);

        // Asked first because test.Rating alone cannot tell a written 1 from the default.
        if (ini.ValueExists(section, RatingKey)) {
            const QByteArray raw = ini.ReadString(section, RatingKey, QByteArray());
            if (!ParseInt(raw)) {
                out.push_back({Severity::Warning, CatalogueName, layout.KeyLine(section, RatingKey),
                               Tr::tr("Rating %1 of test %2 is not a number: the trainer uses %3")
                                   .arg(quoted(raw))
                                   .arg(n)
                                   .arg(DefaultRating)});
            }
        }
        catalogue.Tests.push_back(test);
    }

    // Missing sections, a run of them at a time: the menu shows "Test n" items without a file.
    for (std::size_t i = 0; i < catalogue.Tests.size();) {
        if (!catalogue.Tests[i].Missing) {
            ++i;
            continue;
        }
        // i and j enclose one run of missing sections. With a Count of 5 and only tests 1 and 4
        // present, the runs are 2 to 3 and then 5 alone, giving two pairs of findings instead of
        // three.
        std::size_t j = i;
        while (j + 1 < catalogue.Tests.size() && catalogue.Tests[j + 1].Missing)
            ++j;
        const int first = catalogue.Tests[i].N;
        const int last = catalogue.Tests[j].N;
        if (first == last) {
            out.push_back({Severity::Warning, CatalogueName, countLine,
                           Tr::tr("Count is %1 but section [%2] is missing: the menu shows \"%3\"")
                               .arg(catalogue.Count)
                               .arg(QLatin1String(TestSectionName(first)), QLatin1String(DefaultTestTitle(first)))});
            // The missing File is reported here, together with the section, because CheckFolder
            // skips tests marked Missing.
            out.push_back({Severity::Error, CatalogueName, countLine,
                           Tr::tr("test %1 has no File: choosing it shows \"Nepodařilo se otevřít soubor \" "
                                  "(\"Vše\" skips it)")
                               .arg(first)});
        } else {
            out.push_back({Severity::Warning, CatalogueName, countLine,
                           Tr::tr("Count is %1 but sections [%2] to [%3] are missing: the menu shows \"%4\" to "
                                  "\"%5\"")
                               .arg(catalogue.Count)
                               .arg(QLatin1String(TestSectionName(first)), QLatin1String(TestSectionName(last)),
                                    QLatin1String(DefaultTestTitle(first)), QLatin1String(DefaultTestTitle(last)))});
            out.push_back({Severity::Error, CatalogueName, countLine,
                           Tr::tr("tests %1 to %2 have no File: choosing one shows \"Nepodařilo se otevřít "
                                  "soubor \" (\"Vše\" skips them)")
                               .arg(first)
                               .arg(last)});
        }
        // Continues after the run, so none of its tests starts a new one.
        i = j + 1;
    }

    // Tests the menu cannot tell apart.
    for (std::size_t i = 0; i < catalogue.Tests.size(); ++i) {
        const CatalogueTest& t = catalogue.Tests[i];
        // Compares with earlier tests only and stops at the first match, so each test gets at most
        // one finding. If tests 1, 2 and 3 share a title, both 2 and 3 are said to equal 1.
        for (std::size_t j = 0; j < i; ++j) {
            // Compares what the menu shows and not the bytes, so the same title in UTF-8 and in
            // Windows-1250 counts as equal. Separators are left out, as several of them are no
            // mix-up.
            if (ToDisplay(catalogue.Tests[j].Title) == ToDisplay(t.Title) && t.Title != "-") {
                // A default title can also match another one. It has no Title key, so the finding
                // falls back to the test's line.
                const int line = layout.KeyLine(TestSectionName(t.N), TitleKey);
                out.push_back({Severity::Warning, CatalogueName, line != 0 ? line : t.Line,
                               Tr::tr("test %1 has the same title as test %2 (%3): the menu shows two "
                                      "equal items")
                                   .arg(t.N)
                                   .arg(catalogue.Tests[j].N)
                                   .arg(quoted(t.Title))});
                break;
            }
        }
    }
    return catalogue;
}

// The fonts the window shows a question and its answers in: the memos' font, the question's
// in bold. Only a QGuiApplication can measure them; without one the texts are not measured.
struct BoxFonts {
    QFont Answer;
    QFont Question;
};

std::optional<BoxFonts> boxFonts()
{
    // Without an application object instance() is null and the cast gives null as well, so this
    // also covers a caller that never created one.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    BoxFonts fonts;
    fonts.Answer = QGuiApplication::font();
    fonts.Question = fonts.Answer;
    // fonts.Question is a copy by now, so making it bold leaves the font of the answers as it is.
    fonts.Question.setBold(true);
    return fonts;
}

// Measures a question line's texts, as the trainer shows them, against their boxes at the
// window's default width; one finding names every text that gets a scroll bar there.
void checkFit(const TQuestion& read, const BoxFonts& fonts, const QString& file, int line, std::vector<Finding>& out)
{
    const auto shown = [](const AnsiString& text) { return ToDisplay(text); };
    QStringList names;
    if (!TextFitsMemo(shown(read.Text), fonts.Question, QuestionBoxSize))
        names << Tr::tr("the question");
    // Position 0 of the array is not used; answers run from 1 to MaxAnswers. Empty ones need no
    // room and are not measured.
    for (int k = 1; k <= MaxAnswers; ++k) {
        if (!read.Answers[k].isEmpty() && !TextFitsMemo(shown(read.Answers[k]), fonts.Answer, AnswerBoxSize))
            names << answerName(k);
    }
    // Most checks report at once, but here the names are gathered first so that a line gets a
    // single finding, whose plural form follows from their number.
    if (names.isEmpty())
        return;
    out.push_back({Severity::Warning, file, line,
                   Tr::tr("%1 does not fit its box at the default window width: the trainer shows it with a "
                          "scroll bar",
                          "the count is the number of texts named", static_cast<int>(names.size()))
                       .arg(joinNames(names))});
}

// NotOpened means nothing was read. ReadFailed means reading broke off part way: the questions
// found until then stay in the result, and CheckFolder treats such a file like one that was read.
enum class FileState { Read, NotOpened, ReadFailed };

struct QuestionFile {
    FileState State = FileState::Read;
    TOpenFailure Failure = TOpenFailure::None; // why it was not opened
    // Counted from 1. The list may be longer than a load can hold; CheckFolder uses its size to
    // say how many questions the file really has.
    std::vector<int> QuestionLines;            // lines the trainer makes questions of, in order
};

// The LF bytes in `bytes` that have more than white space after them: each starts a line an
// editor shows, which the trainer's reader keeps inside the line. They are the LF bytes before
// the last byte that is more than white space.
int loneLineFeeds(QByteArrayView bytes)
{
    // First drops trailing bytes up to 32, line feeds among them. For "a", LF, "b", LF only the
    // first LF is left to count, because nothing follows the second.
    qsizetype end = bytes.size();
    while (end > 0 && static_cast<unsigned char>(bytes[end - 1]) <= 32)
        --end;
    return static_cast<int>(bytes.first(end).count('\n'));
}

// Reads a question file as a load of its test reads it (`load` has read nothing yet) and
// checks every line of it.
QuestionFile checkQuestionFile(const QString& shown, const AnsiString& name, TQuestionLoad& load,
                               std::vector<Finding>& out)
{
    QuestionFile result;
    const std::optional<BoxFonts> fonts = boxFonts();
    TTextReader reader;
    // No finding is added here, because the message needs the catalogue line and the number of the
    // test, which only CheckFolder has. It gets the reason in Failure.
    if (!load.Open(reader, name)) {
        result.State = FileState::NotOpened;
        result.Failure = reader.OpenFailure();
        return result;
    }
    // A mark is only worth a note, which does not make NeedsAttention true.
    switch (reader.Mark()) {
    case TTextReader::TMark::None:
        break;
    case TTextReader::TMark::Utf8:
        out.push_back(
            {Severity::Note, shown, 1, Tr::tr("the file starts with a UTF-8 byte-order mark: the trainer skips it")});
        break;
    case TTextReader::TMark::Utf16LE:
    case TTextReader::TMark::Utf16BE:
        out.push_back(
            {Severity::Note, shown, 0,
             Tr::tr("the file is saved as UTF-16 (%1, with a byte-order mark): the trainer reads "
                    "it converted to UTF-8, and the correction file keeps UTF-8")
                 .arg(reader.Mark() == TTextReader::TMark::Utf16LE ? Tr::tr("little-endian") : Tr::tr("big-endian"))});
        break;
    }

    // Counts the lines the trainer's reader returns. A lone LF stays inside its line, so after one
    // these numbers fall behind those of an editor that breaks at LF.
    int lineNo = 0;
    int firstUtf8 = 0;
    int firstOther = 0;
    bool stopped = false; // by a limit
    try {
        while (!reader.Eof()) {
            AnsiString line;
            const TReadStatus status = reader.ReadLine(line);
            ++lineNo;
            // Holds the outcome of the latest read, so after the loop it tells whether a limit
            // ended it or the text did.
            stopped = status != TReadStatus::Line;
            if (status == TReadStatus::LineTooLong) {
                out.push_back({Severity::Error, shown, lineNo,
                               Tr::tr("the line is longer than %1 MiB: the trainer stops loading here, and "
                                      "only the questions before it are loaded")
                                   .arg(MaxLineBytes / (1024 * 1024))});
                // The question lines found so far stay in the result, matching the questions the
                // trainer keeps.
                break;
            }
            if (status == TReadStatus::TooMuchText) {
                out.push_back({Severity::Error, shown, lineNo,
                               Tr::tr("the file holds more than %1 MiB of text: the trainer stops loading "
                                      "here, and only the questions before this line are loaded")
                                   .arg(MaxLoadBytes / (1024 * 1024))});
                break;
            }
            const int lfs = loneLineFeeds(line);
            TQuestion read;
            const bool isQuestion = ReadQuestionLine(line, 0, read);
            const AnsiString& question = read.Text;
            const TArray1<AnsiString, MaxAnswers>& answers = read.Answers;
            // Fields 2 and after, when the line is no question; fields 7 and after, when it is.
            QByteArrayView rest(line);
            // Takes fields off the front so that rest begins where the wanted ones start. A
            // question gives up MaxAnswers + 1 fields, its text and all its answers; any other
            // line gives up only the first.
            for (int k = 0; k <= (isQuestion ? MaxAnswers : 0); ++k)
                CutField(rest);
            // Only filled fields count. A question line with something in fields 7 and 9 but not
            // in 8 gives 2, and a row of empty fields at the end gives 0.
            int filledAfter = 0;
            while (!rest.isEmpty()) {
                if (!CutField(rest).isEmpty())
                    ++filledAfter;
            }
            // The one count means two things: on a question line the fields are surplus, on any
            // other line they are answers without a question.
            const int answerCount = isQuestion ? read.AnswerCount : filledAfter;
            const int ignored = isQuestion ? filledAfter : 0;
            if (isQuestion)
                result.QuestionLines.push_back(lineNo);

            // Checked before the empty-question exit below, so that swallowed line ends are
            // reported for lines that are no question, too. Two LF bytes mean three lines read as
            // one.
            if (lfs > 0) {
                out.push_back({Severity::Warning, shown, lineNo,
                               Tr::tr("lone LF byte inside the line (a line end without CR): the trainer "
                                      "reads %n line(s) as this one line; save the file with CR LF line ends",
                                      nullptr, lfs + 1)});
            }
            if (question.isEmpty()) {
                // A blank line is skipped without a word. Only one that has something in its later
                // fields looks like a question that lost its text.
                if (answerCount > 0 || ignored > 0) {
                    out.push_back({Severity::Warning, shown, lineNo,
                                   Tr::tr("the question (field 1) is empty: the trainer skips the line")});
                }
                // Nothing below has a meaning without a question text.
                continue;
            }

            // One census for the question and all its answers, so a damaged line gets one set of
            // findings and not one for each field.
            TextCensus census;
            takeCensus(question, census);
            for (int k = 1; k <= MaxAnswers; ++k)
                takeCensus(answers[k], census);
            reportText(census, shown, lineNo, out);
            // Remembers only the first line of each kind, for the check of mixed encodings after
            // the loop.
            if (census.Utf8 && firstUtf8 == 0)
                firstUtf8 = lineNo;
            if (census.Other && firstOther == 0)
                firstOther = lineNo;

            if (answers[1].isEmpty()) {
                out.push_back({Severity::Error, shown, lineNo,
                               Tr::tr("the question has no right answer (field 2 is empty): it never counts "
                                      "as answered right, so a learning run without a Limit never ends")});
            }
            // A question without any answer has no right one either, so it gets this finding in
            // addition to the error above.
            if (answerCount == 0) {
                // When the only answer is a wrong one, the missing right answer has been reported
                // and this second finding is left out.
                out.push_back({Severity::Warning, shown, lineNo,
                               Tr::tr("the question has no answers at all: nothing to choose")});
            } else if (answerCount == 1 && !answers[1].isEmpty()) {
                out.push_back({Severity::Warning, shown, lineNo,
                               Tr::tr("the question has only the right answer: nothing to choose")});
            }

            // An empty answer before a filled one: only positions 1..AnswerCount are shuffled and
            // written to the correction file.
            for (int k = 2; k <= MaxAnswers; ++k) {
                if (!answers[k].isEmpty())
                    continue;
                QStringList after;
                // Only filled answers beyond answerCount are affected. With positions 1, 3 and 4
                // filled and a count of 3, position 3 still takes part in the shuffle and only
                // position 4, "wrong answer 3", is named.
                for (int j = k + 1; j <= MaxAnswers; ++j) {
                    if (!answers[j].isEmpty() && j > answerCount)
                        after << answerName(j);
                }
                // Later gaps need no look: the answers after them are some of those just examined,
                // so they cannot have any to name.
                if (after.isEmpty())
                    break;
                // Two full sentences instead of one with swapped words, so that each can be
                // translated as a whole. Their places %1 and %2 are filled below.
                const QString gap =
                    after.size() == 1
                        ? Tr::tr("gap between answers: %1 is empty, so %2 after it is never shuffled: it always "
                                 "stands in the same row (the correction file keeps it)")
                        : Tr::tr("gap between answers: %1 is empty, so %2 after it are never shuffled: they always "
                                 "stand in the same rows (the correction file keeps them)");
                out.push_back({Severity::Warning, shown, lineNo, gap.arg(answerName(k), joinNames(after))});
                break;
            }

            for (int j = 2; j <= MaxAnswers; ++j) {
                if (answers[j].isEmpty())
                    continue;
                // Looks only at earlier answers and stops at the first equal one, so each copy is
                // reported once. When positions 1, 2 and 3 are the same, both wrong answers are
                // said to repeat the right one. The comparison is by bytes.
                for (int i = 1; i < j; ++i) {
                    if (answers[i] == answers[j]) {
                        out.push_back({Severity::Warning, shown, lineNo,
                                       i == 1 ? Tr::tr("%1 repeats the right answer").arg(answerName(j))
                                              : Tr::tr("%1 repeats %2").arg(answerName(j), answerName(i))});
                        break;
                    }
                }
            }

            // Cutting the surplus is no reason to skip the line: it is a question and stays in the
            // count.
            if (ignored > 0) {
                out.push_back({Severity::Warning, shown, lineNo,
                               Tr::tr("%n field(s) after the sixth are ignored: a question has at most 4 wrong answers",
                                      nullptr, ignored)});
            }
            // Only the questions a load can hold are ever shown.
            if (fonts && result.QuestionLines.size() <= static_cast<std::size_t>(MaxQuestions))
                checkFit(read, *fonts, shown, lineNo, out);
        }
        // What follows a Ctrl+Z is never read.
        if (const int line = reader.CtrlZLine(); line > 0 && !stopped) {
            // Reached only when no limit stopped the loop. After a limit the author has already
            // been told that the rest is left out.
            const TTextReader::TAfterCtrlZ after = reader.AfterCtrlZ(2 * MaxLoadBytes);
            if (after.Text) {
                out.push_back({Severity::Warning, shown, line,
                               Tr::tr("a Ctrl+Z byte (0x1A) ends the file for the trainer: the %n byte(s) "
                                      "after it are never read",
                                      nullptr, static_cast<int>(after.Bytes))});
            }
        }
    } catch (const EInOutError& e) {
        // The questions read before the error are kept, as in the trainer. When ReadLine throws,
        // lineNo has not yet moved on to the failing line, hence the 1 added below.
        result.State = FileState::ReadFailed;
        out.push_back(
            {Severity::Error, shown, lineNo + 1,
             Tr::tr("read error: %1; the trainer shows it and keeps only the questions before").arg(e.Message())});
    }

    if (firstUtf8 != 0 && firstOther != 0) {
        out.push_back({Severity::Warning, shown, std::max(firstUtf8, firstOther),
                       Tr::tr("the file mixes UTF-8 and Windows-1250 text (line %1 is UTF-8, line %2 is "
                              "not): keep one encoding per file")
                           .arg(firstUtf8)
                           .arg(firstOther)});
    }
    // After a read error the file may well hold questions further on, so the error stands alone.
    if (result.State == FileState::Read && result.QuestionLines.empty()) {
        out.push_back(
            {Severity::Warning, shown, 0, Tr::tr("the file holds no questions: choosing its test shows nothing")});
    }
    return result;
}

// Why a question file cannot be opened, for the author.
QString openFailure(TOpenFailure failure)
{
    // Has no default label, so a compiler that warns about unhandled values can point here when
    // TOpenFailure grows. None and Other share the general wording at the end.
    switch (failure) {
    case TOpenFailure::Missing:
        return Tr::tr("it does not exist");
    case TOpenFailure::Directory:
        return Tr::tr("it is a directory");
    case TOpenFailure::NotRegular:
        return Tr::tr("it is not a regular file but a pipe, a device or the like");
    case TOpenFailure::NotReadable:
        return Tr::tr("it is not readable");
    case TOpenFailure::None:
    case TOpenFailure::Other:
        break;
    }
    return Tr::tr("it cannot be opened");
}

} // namespace

std::vector<Finding> CheckFolder(const QString& folder)
{
    // Turns the name into the bytes the file system uses; the overload for bytes does the work,
    // and takes a path as the system gave it without converting it.
    return CheckFolder(QFile::encodeName(folder));
}

std::vector<Finding> CheckFolder(const QByteArray& folder)
{
    QByteArray directory = folder;
    // The names of files are looked up in this directory, so it is brought to one form, whether
    // the caller wrote the last slash or not.
    if (!directory.endsWith('/'))
        directory += '/';

    std::vector<Finding> out;
    // Must come first: the loads below use catalogue.Read, and its findings put the catalogue's
    // lines in out before those of the question files.
    const Catalogue catalogue = checkCatalogue(directory, out);

    // The trainer's loads, made by its own loader into a store of the checker's: where a load
    // of one test, and "Vše", stops.
    const auto store = std::make_unique<TQuestionStore>();
    // Declared before load, like the store, so that both are still there when load is destroyed.
    int32_t count = 0;
    TQuestionLoad load(*store, count, {}, directory);
    // Runs a real load and returns where it stopped. The index is a test number, or 0 for all
    // tests; Begin drops what an earlier load left behind.
    const auto stopOfLoad = [&](int index) {
        load.Begin();
        load.LoadTest(catalogue.Read, index);
        return load.Stop();
    };

    struct Loaded {
        QString Shown;
        int TestN = 0;
        // Every question line of the file, including those beyond MaxQuestions, so that the totals
        // in the messages are the true ones.
        std::size_t Questions = 0;
        TLoadStopFacts Stop; // of a load of this test alone
    };
    std::vector<Loaded> loaded;                             // the tests whose files "Vše" reads, in order
    QHash<QByteArray, std::pair<int, QuestionFile>> byPath; // a file named by two tests is read once

    for (const CatalogueTest& test : catalogue.Tests) {
        if (test.Missing)
            continue; // reported with the catalogue
        // A section without File, or with an empty one. There is nothing to open, so the test also
        // stays out of loaded.
        if (test.File.isEmpty()) {
            out.push_back({Severity::Error, CatalogueName, test.FileLine,
                           Tr::tr("test %1 has no File: choosing it shows \"Nepodařilo se otevřít soubor \" "
                                  "(\"Vše\" skips it)")
                               .arg(test.N)});
            continue;
        }
        const QString shown = ToDisplay(test.File);
        const QByteArray path = load.PathOf(test.File);
        // Resolves links and relative parts, so two spellings of one file get the same key. It
        // returns null when the path cannot be resolved, for instance for a missing file, and then
        // the path itself serves as the key. The buffer is from malloc and is released with free,
        // which accepts null.
        char* real = ::realpath(path.constData(), nullptr);
        const QByteArray key = real ? QByteArray(real) : path;
        std::free(real);
        QuestionFile file;
        const auto earlier = byPath.constFind(key);
        // Settled before the insert below, which would make the lookup succeed and may invalidate
        // the iterator.
        const bool fresh = earlier == byPath.constEnd();
        if (!fresh) {
            out.push_back({Severity::Warning, CatalogueName, test.FileLine,
                           Tr::tr("test %1 uses the same file as test %2: \"Vše\" loads its questions twice")
                               .arg(test.N)
                               .arg(earlier->first)});
            // The earlier result is reused, so the findings about the file's lines are not added a
            // second time.
            file = earlier->second;
            if (file.State == FileState::NotOpened)
                continue; // already reported
        } else {
            // checkQuestionFile needs a load that has read nothing yet, while this one may still
            // hold the previous test's.
            load.Begin();
            file = checkQuestionFile(shown, test.File, load, out);
            // Files that did not open are stored as well; otherwise a second test naming the same
            // one would report the failure again.
            byPath.insert(key, {test.N, file});
        }
        if (file.State == FileState::NotOpened) {
            out.push_back({Severity::Error, CatalogueName, test.FileLine,
                           Tr::tr("cannot open the file %1 of test %2 (%3): the trainer shows "
                                  "\"Nepodařilo se otevřít soubor %4\"")
                               .arg(quoted(test.File))
                               .arg(test.N)
                               .arg(openFailure(file.Failure), shown)});
            continue;
        }
        // Loads the test alone. The result is needed twice: for the finding just below and, after
        // the loop, to tell whether "Vše" stops for a reason of its own.
        const TLoadStopFacts stop = stopOfLoad(test.N);
        // The limit concerns the file and not the test, so a second test with the same file does
        // not repeat it.
        if (stop.Reason == TLoadStop::StoreFull && fresh) {
            out.push_back({Severity::Error, shown, stop.Line,
                           Tr::tr("the file holds %1 questions: the trainer loads only the first %2, the "
                                  "questions from this line on are left out")
                               .arg(file.QuestionLines.size())
                               .arg(MaxQuestions)});
        }
        // A file used by two tests is entered twice, which is right for the total below, since
        // "Vše" loads it twice.
        loaded.push_back({shown, test.N, file.QuestionLines.size(), stop});
    }

    // Where "Vše" stops, unless the test's own load stops there too (which is reported above,
    // or with its line).
    const TLoadStopFacts all = stopOfLoad(0);
    // Finds the test in whose file the load of everything stopped. There is no match when it did
    // not stop in one of these tests.
    const auto in = std::find_if(loaded.begin(), loaded.end(), [&](const Loaded& l) { return l.TestN == all.Test; });
    // If test 1 alone already overflows the store, both loads stop at the same line for the same
    // reason and nothing is added. If tests 1 and 2 fit singly but not together, test 2 has no
    // such stop of its own and the finding is made.
    if (in != loaded.end() && (in->Stop.Reason != all.Reason || in->Stop.Line != all.Line)) {
        if (all.Reason == TLoadStop::StoreFull) {
            // Sums all tests, also those after the stop, so the author sees how far the folder is
            // over the limit.
            std::size_t total = 0;
            for (const Loaded& l : loaded)
                total += l.Questions;
            out.push_back({Severity::Error, in->Shown, all.Line,
                           Tr::tr("all tests together hold %1 questions: \"Vše\" loads only the first "
                                  "%2, the questions from this line on (test %3) and of the tests "
                                  "after it are left out")
                               .arg(total)
                               .arg(MaxQuestions)
                               .arg(in->TestN)});
        } else if (all.Reason == TLoadStop::TooMuchText) {
            out.push_back({Severity::Error, in->Shown, 0,
                           Tr::tr("all tests together hold more than %1 MiB of text: \"Vše\" stops loading "
                                  "in this file (test %2), and the tests after it are left out")
                               .arg(MaxLoadBytes / (1024 * 1024))
                               .arg(in->TestN)});
        }
    }

    // Group by file, the catalogue first, then in the order the files came up; lines in order.
    QStringList order{CatalogueName};
    // Files are ranked by their first finding. The catalogue is put in front beforehand, so it
    // leads even when a question file's finding was added earlier.
    for (const Finding& f : out) {
        if (!order.contains(f.File))
            order << f.File;
    }
    std::stable_sort(out.begin(), out.end(), [&](const Finding& a, const Finding& b) {
        // Every file of out was entered in order above, so indexOf finds each of them.
        const qsizetype ga = order.indexOf(a.File);
        const qsizetype gb = order.indexOf(b.File);
        return ga != gb ? ga < gb : a.Line < b.Line;
    });
    return out;
}

QString FormatFinding(const Finding& finding)
{
    QString text = finding.File;
    if (finding.Line > 0)
        text += QLatin1Char(':') + QString::number(finding.Line);
    QString level;
    switch (finding.Level) {
    case Severity::Error:
        level = Tr::tr("error", "severity");
        break;
    case Severity::Warning:
        level = Tr::tr("warning", "severity");
        break;
    case Severity::Note:
        level = Tr::tr("note", "severity");
        break;
    }
    return text + QStringLiteral(": ") + level + QStringLiteral(": ") + finding.Message;
}

bool NeedsAttention(const std::vector<Finding>& findings)
{
    // Only errors and warnings count; a folder with nothing but notes, or with no findings, gives
    // false.
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.Level != Severity::Note; });
}

QString FormatSummary(const std::vector<Finding>& findings)
{
    // Walks the list once for each level asked for.
    const auto count = [&](Severity level) {
        return static_cast<int>(
            std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.Level == level; }));
    };
    const int notes = count(Severity::Note);
    QString summary = Tr::tr("%n error(s)", "summary", count(Severity::Error)) + QStringLiteral(", ") +
                      Tr::tr("%n warning(s)", "summary", count(Severity::Warning));
    // Zero errors and zero warnings are still written out, while notes are mentioned only when
    // there are some.
    if (notes > 0)
        summary += QStringLiteral(", ") + Tr::tr("%n note(s)", "summary", notes);
    return summary;
}

} // namespace QuizCheck
