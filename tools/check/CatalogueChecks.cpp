// SPDX-License-Identifier: MIT
#include "CatalogueChecks.h"

#include "IntParse.h"
#include "TextChecks.h"
#include "TextCodec.h"

#include <QLatin1String>
#include <climits>
#include <cstring>
#include <optional>

namespace QuizCheck {

// Both values are worked out once and shared by the checks. FCount is the number the catalogue
// reader arrives at, not the raw text of Count, so the checks walk the same tests as the reader.
CatalogueView::CatalogueView(const TIniFile& ini)
    : FIni(ini), FFirst(FirstOfEachName(ini.Entries())), FCount(ReadCatalogueNumber(ini, CountSetting))
{
}

int CatalogueView::SectionLine(QByteArrayView section) const
{
    const TIniEntry* e = FIni.FindSection(section);
    return e ? e->Line : 0;
}

// Gives 0 when the key is absent, just as SectionLine does for a section.
int CatalogueView::KeyLine(QByteArrayView section, QByteArrayView key) const
{
    const TIniEntry* e = FIni.FindKey(section, key);
    return e ? e->Line : 0;
}

// Makes one record for each number from 1 to Count, whether or not its section exists. With a
// Count of 3 and no section for test 2 there are still three records, and the second is marked
// Missing and placed at the line of Count. Later checks rely on this unbroken numbering.
Catalogue ReadTests(const CatalogueView& catalogue)
{
    Catalogue result;
    result.Count = catalogue.Count();
    const int countLine = catalogue.KeyLine(SettingsSection, CountSetting.Key);
    for (int n = 1; n <= result.Count; ++n) {
        const QByteArray section = TestSectionName(n);
        CatalogueTest test;
        test.N = n;
        test.Read = ReadCatalogueTest(catalogue.Ini(), n);
        test.Line = catalogue.SectionLine(section);
        // A missing section has no line of its own, so its findings point at the Count that asks
        // for it. This has to come before FileLine is set, which falls back on Line.
        if (test.Line == 0) {
            test.Line = countLine;
            test.Missing = true;
        }
        // Stays 0 without a Title key. CheckTitle looks up the key itself before it uses this
        // line.
        test.TitleLine = catalogue.KeyLine(section, TitleKey);
        const TIniEntry* file = catalogue.Ini().FindKey(section, FileKey);
        // Without a File key the findings go to the section's line, or to Count's if the section
        // is missing as well. FileKey is then empty.
        test.FileLine = file ? file->Line : test.Line;
        test.FileKey = file ? file->Name.toByteArray() : QByteArray();
        // The same data is kept twice: by number in Read, and together with its lines in Tests.
        result.Read[n] = test.Read;
        result.Tests.push_back(test);
    }
    return result;
}

// ---- The file ------------------------------------------------------------------------------

namespace {

// Why the trainer could not read a catalogue that is there.
QString unreadable(const TIniFile& ini)
{
    // A directory and a pipe or device get a sentence of their own that names the real obstacle.
    // The rest share the system's error text. They are listed without a default, so a compiler
    // that checks switches can point out a value added later.
    switch (ini.OpenFailure()) {
    case TOpenFailure::Directory:
        return Tr::tr("Test.ini is a directory, not a catalogue: the trainer lists no tests");
    case TOpenFailure::NotRegular:
        return Tr::tr("Test.ini is not a regular file but a pipe, a device or the like: the "
                      "trainer lists no tests");
    case TOpenFailure::None:
    case TOpenFailure::Missing:
    case TOpenFailure::NotReadable:
    case TOpenFailure::Other:
        break;
    }
    return Tr::tr("cannot open the catalogue (%1): the trainer lists no tests")
        .arg(QString::fromLocal8Bit(std::strerror(ini.OpenError())));
}

} // namespace

// Returns false only if nothing could be read, which makes CheckCatalogue stop. A catalogue
// without a Count or without tests is still readable, so it passes here and CheckTestsListed
// reports it.
bool CheckCatalogueOpened(const TIniFile& ini, FileReport& report)
{
    switch (CatalogueState(ini)) {
    case TCatalogueState::Missing:
        report.Add(Severity::Error, 0, Tr::tr("the catalogue Test.ini is missing: the trainer lists no tests"));
        return false;
    case TCatalogueState::Unreadable:
        report.Add(Severity::Error, 0, unreadable(ini));
        return false;
    case TCatalogueState::HasTests:
    case TCatalogueState::NoCount:
    case TCatalogueState::NoTests:
        break;
    }
    return true;
}

void CheckCatalogueEncoding(const TIniFile& ini, FileReport& report)
{
    // Only the two UTF-16 marks lead to a note; a file with another mark or with none passes
    // silently.
    if (!IsUtf16(ini.Mark()))
        return;
    report.Add(Severity::Note, 0,
               Tr::tr("the catalogue is saved as UTF-16 (%1, with a byte-order mark): the trainer "
                      "reads it converted to UTF-8")
                   .arg(ini.Mark() == TTextMark::Utf16LE ? Tr::tr("little-endian") : Tr::tr("big-endian")));
}

void CheckCatalogueLength(const TIniFile& ini, FileReport& report)
{
    if (ini.FirstUnreadLine() == 0)
        return;
    report.Add(Severity::Error, ini.FirstUnreadLine(),
               Tr::tr("the catalogue is longer than %1 MiB: the trainer stops reading it here, and only the "
                      "lines before this one are read")
                   .arg(TIniFile::MaxTextBytes / (1024 * 1024)));
}

// ---- [Tests] -------------------------------------------------------------------------------

void CheckSetting(const CatalogueView& catalogue, const TCatalogueNumber& setting, FileReport& report)
{
    // An absent setting is no finding here. For Count, CheckTestsListed reports the absence.
    const TIniEntry* entry = catalogue.Ini().FindKey(SettingsSection, setting.Key);
    if (!entry)
        return;
    // The value in use is taken from the reader itself, so the messages state what the trainer
    // really gets. The raw text is parsed separately only to find out why the two differ.
    const int32_t used = ReadCatalogueNumber(catalogue.Ini(), setting);
    const QByteArray raw = TIniFile::FinishValue(entry->Value);
    const std::optional<int32_t> value = ParseInt(raw);
    const QLatin1String key(setting.Key);
    // This must come first, because the comparisons after it dereference the parsed value. Both
    // bounds are inclusive: with a High of 10, a value of 10 passes and 11 is reported.
    if (!value) {
        report.AddAtKey(
            Severity::Warning, entry->Line, entry->Name,
            Tr::tr("%1 value %2 is not a number: the trainer uses the default %3").arg(key, Quoted(raw)).arg(used));
    } else if (*value > setting.High) {
        report.AddAtKey(Severity::Warning, entry->Line, entry->Name,
                        Tr::tr("%1 %2 is above the largest value %3: the trainer uses %4")
                            .arg(key)
                            .arg(*value)
                            .arg(setting.High)
                            .arg(used));
    } else if (*value < setting.Low) {
        report.AddAtKey(Severity::Warning, entry->Line, entry->Name,
                        Tr::tr("%1 %2 is below the smallest value %3: the trainer uses %4")
                            .arg(key)
                            .arg(*value)
                            .arg(setting.Low)
                            .arg(used));
    }
}

void CheckTestsListed(const CatalogueView& catalogue, FileReport& report)
{
    // Null when the key is absent. The NoCount case uses that to tell a missing Count from one
    // that is not a number.
    const TIniEntry* count = catalogue.Ini().FindKey(SettingsSection, CountSetting.Key);
    switch (CatalogueState(catalogue.Ini())) {
    case TCatalogueState::NoCount:
        // A Count that is no number is CheckSetting's to report.
        if (!count) {
            const int line = catalogue.SectionLine(SettingsSection);
            report.Add(Severity::Warning, line,
                       line == 0 ? Tr::tr("there is no [Tests] section with Count: the trainer lists no tests")
                                 : Tr::tr("[Tests] has no Count: the trainer lists no tests"));
        }
        break;
    // The key is dereferenced without a check, which relies on this state being given only when a
    // Count exists. Comparing the optional with 0 is true only for a parsed 0, not for a failed
    // parse.
    case TCatalogueState::NoTests:
        // A Count below 0 is CheckSetting's to report.
        if (ParseInt(TIniFile::FinishValue(count->Value)) == 0)
            report.AddAtKey(Severity::Warning, count->Line, count->Name,
                            Tr::tr("Count is 0: the trainer lists no tests"));
        break;
    case TCatalogueState::HasTests:
    case TCatalogueState::Missing:
    case TCatalogueState::Unreadable:
        break;
    }
}

// ---- Sections and keys ---------------------------------------------------------------------

namespace {

// Why the trainer never reads a section named as a test's (test.N >= 0) that it does not read.
QString whyNeverRead(const TTestSectionName& test, int32_t count)
{
    // The first reason that fits is the one shown, so the order matters. With a Count of 3, a
    // properly written section for test 5 reaches the last line and gets "Count is 3". A number
    // above MaxTests is explained by the limit first, since raising Count would not help there.
    if (test.N == 0)
        return Tr::tr("tests are numbered from 1");
    // INT_MAX is kept out of the spelling hint, so no section name is suggested for it, and it
    // goes on to the limit below.
    if (!test.Canonical && test.N != INT_MAX)
        return Tr::tr("the trainer looks for [%1]").arg(QLatin1String(TestSectionName(test.N)));
    if (test.N > MaxTests)
        return Tr::tr("the trainer reads at most %1 tests").arg(MaxTests);
    return Tr::tr("Count is %1").arg(count);
}

} // namespace

void CheckSectionsNeverRead(const CatalogueView& catalogue, FileReport& report)
{
    const std::vector<TIniEntry>& entries = catalogue.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TIniEntry& e = entries[i];
        if (!e.IsSection || !catalogue.IsFirst(i))
            continue; // a repeat is CheckRepeatedSections' to report
        // A negative N marks a name that is not a test's at all. Such sections are passed over
        // without a finding.
        const TTestSectionName test = ParseTestSectionName(e.Name);
        if (test.N < 0 || catalogue.IsRead(e.Name))
            continue;
        // Both texts go in with a single arg() call, so a "%2" inside the section's name is not
        // taken for the second placeholder.
        report.Add(
            Severity::Warning, e.Line,
            Tr::tr("section [%1] is never read: %2").arg(ToDisplay(e.Name), whyNeverRead(test, catalogue.Count())));
    }
}

void CheckRepeatedSections(const CatalogueView& catalogue, FileReport& report)
{
    const std::vector<TIniEntry>& entries = catalogue.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TIniEntry& e = entries[i];
        // Takes over where CheckSectionsNeverRead leaves off: only repeats, and only of sections
        // that are read. A section that appears three times gives two findings, and both name the
        // line of the first.
        if (!e.IsSection || catalogue.IsFirst(i) || !catalogue.IsRead(e.Name))
            continue;
        report.Add(Severity::Warning, e.Line,
                   Tr::tr("section [%1] appears again (first at line %2): the trainer reads only "
                          "the first")
                       .arg(ToDisplay(e.Name))
                       .arg(catalogue.FirstOf(i).Line));
    }
}

void CheckRepeatedKeys(const CatalogueView& catalogue, FileReport& report)
{
    // For each key the callback gets its section's header and the first key of the same name in
    // that section.
    catalogue.ForEachKey([&](const TIniEntry& header, const TIniEntry& key, const TIniEntry& first) {
        // Comparing addresses asks whether this is the very same entry, not one with an equal
        // name. It works only because the callback receives references to stored entries and not
        // copies.
        if (&key == &first || !catalogue.IsRead(header.Name))
            return;
        report.AddAtKey(Severity::Warning, key.Line, key.Name,
                        Tr::tr("key %1 appears again in its section (first at line %2): the trainer "
                               "uses the first value")
                            .arg(ToDisplay(key.Name))
                            .arg(first.Line));
    });
}

void CheckUnknownKeys(const CatalogueView& catalogue, FileReport& report)
{
    catalogue.ForEachKey([&](const TIniEntry& header, const TIniEntry& key, const TIniEntry& first) {
        // Only the first of equal keys is judged, so an unknown key written twice is called
        // unknown once and its repeat is left to CheckRepeatedKeys.
        if (&key != &first || !catalogue.IsRead(header.Name) || IsReadKey(header.Name, key.Name))
            return;
        // A line an author turned into a comment is no key for the author.
        if (key.Name.startsWith(';') || key.Name.startsWith('#'))
            return;
        report.AddAtKey(Severity::Warning, key.Line, key.Name,
                        Tr::tr("unknown key %1: the trainer ignores it").arg(Quoted(key.Name.toByteArray())));
    });
}

void CheckLongValues(const CatalogueView& catalogue, FileReport& report)
{
    catalogue.ForEachKey([&](const TIniEntry& header, const TIniEntry& key, const TIniEntry& first) {
        // Limited to values the trainer really uses: the first key of its name, in a section that
        // is read, with a name that is read.
        if (&key != &first || !catalogue.IsRead(header.Name) || !IsReadKey(header.Name, key.Name))
            return;
        // Measures the value before it is cut; after cutting, the excess could no longer be seen.
        // A value of exactly MaxValueLength bytes passes.
        const qsizetype length = TIniFile::UncutLength(key.Value);
        if (length <= TIniFile::MaxValueLength)
            return;
        report.AddAtKey(Severity::Warning, key.Line, key.Name,
                        Tr::tr("the value of %1 is %2 bytes long: the trainer cuts it to %3")
                            .arg(ToDisplay(key.Name))
                            .arg(length)
                            .arg(TIniFile::MaxValueLength));
    });
}

// ---- The tests -----------------------------------------------------------------------------

namespace {

// The first "&" that is not doubled: the menu underlines the character after it.
bool hasAccelerator(const QByteArray& title)
{
    // Stops one short of the end, since a marker needs a character after it: "a&" has none. "A&B"
    // is found at once and "A&&B" is not.
    for (qsizetype i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != '&')
            continue;
        if (title[i + 1] != '&')
            return true;
        // Together with the loop's own step this passes both halves of a pair. In "a&&&b" the
        // third "&" is then looked at afresh and counts as a marker.
        ++i;
    }
    return false;
}

void checkTitleText(const CatalogueTest& test, QByteArrayView key, FileReport& report)
{
    const QByteArray& title = test.Read.Title;
    const int line = test.TitleLine;
    // An empty title has no text left to examine, so this is its only finding.
    if (title.isEmpty()) {
        report.AddAtKey(Severity::Warning, line, key,
                        Tr::tr("the Title of test %1 is empty: its menu item has no text").arg(test.N));
        return;
    }
    if (title == "-") {
        report.AddAtKey(Severity::Warning, line, key,
                        Tr::tr("the title \"-\" of test %1 turns its menu item into a separator line: the "
                               "test cannot be chosen")
                            .arg(test.N));
    }
    if (hasAccelerator(title)) {
        report.AddAtKey(Severity::Warning, line, key,
                        Tr::tr("the title %1 has a \"&\": the menu underlines the character after it "
                               "instead of showing \"&\"; write \"&&\" for a literal \"&\"")
                            .arg(Quoted(title)));
    }
    // The encoding is judged on this title alone, and what is found is placed at the Title key and
    // not at the top of the file.
    TextCensus census;
    TakeCensus(title, 0, census);
    CheckTextEncoding(census, line, report, key);
}

} // namespace

void CheckTitle(const CatalogueView& catalogue, const CatalogueTest& test, FileReport& report)
{
    const QByteArray section = TestSectionName(test.N);
    // Three outcomes: a Title that exists has its text checked, a section without one is told
    // which default the menu shows, and a test whose section is missing is left to
    // CheckMissingSections, so that it is not reported twice.
    if (const TIniEntry* title = catalogue.Ini().FindKey(section, TitleKey)) {
        checkTitleText(test, title->Name, report);
    } else if (!test.Missing) {
        report.Add(Severity::Warning, test.Line,
                   Tr::tr("[%1] has no Title: the menu shows \"%2\"")
                       .arg(QLatin1String(section), QLatin1String(DefaultTestTitle(test.N))));
    }
}

void CheckRating(const CatalogueView& catalogue, const CatalogueTest& test, FileReport& report)
{
    // A test without a Rating key is no finding.
    const TIniEntry* rating = catalogue.Ini().FindKey(TestSectionName(test.N), RatingKey);
    if (!rating)
        return;
    const QByteArray raw = TIniFile::FinishValue(rating->Value);
    // Any number passes, whatever its size. Only text that does not parse is reported, together
    // with the default used in its place.
    if (ParseInt(raw))
        return;
    report.AddAtKey(Severity::Warning, rating->Line, rating->Name,
                    Tr::tr("Rating %1 of test %2 is not a number: the trainer uses %3")
                        .arg(Quoted(raw))
                        .arg(test.N)
                        .arg(DefaultRating));
}

namespace {

// Reports one run of missing tests, given by its first and last numbers. Each run gives two
// findings: a warning about the titles the menu shows, and an error because there is no file to
// open. Both are placed at Count, the only line that mentions these tests.
void reportMissingSections(int count, int first, int last, const TIniEntry& countKey, FileReport& report)
{
    const int countLine = countKey.Line;
    const QByteArrayView key = countKey.Name;
    // A run of one gets its own wording, as "tests 4 to 4" would read badly.
    if (first == last) {
        report.AddAtKey(Severity::Warning, countLine, key,
                        Tr::tr("Count is %1 but section [%2] is missing: the menu shows \"%3\"")
                            .arg(count)
                            .arg(QLatin1String(TestSectionName(first)), QLatin1String(DefaultTestTitle(first))));
        report.AddAtKey(Severity::Error, countLine, key,
                        Tr::tr("test %1 has no File: choosing it shows \"Nepodařilo se otevřít soubor \" "
                               "(\"Vše\" skips it)")
                            .arg(first));
        return;
    }
    report.AddAtKey(Severity::Warning, countLine, key,
                    Tr::tr("Count is %1 but sections [%2] to [%3] are missing: the menu shows \"%4\" to "
                           "\"%5\"")
                        .arg(count)
                        .arg(QLatin1String(TestSectionName(first)), QLatin1String(TestSectionName(last)),
                             QLatin1String(DefaultTestTitle(first)), QLatin1String(DefaultTestTitle(last))));
    report.AddAtKey(Severity::Error, countLine, key,
                    Tr::tr("tests %1 to %2 have no File: choosing one shows \"Nepodařilo se otevřít "
                           "soubor \" (\"Vše\" skips them)")
                        .arg(first)
                        .arg(last));
}

} // namespace

void CheckMissingSections(const CatalogueView& catalogue, const Catalogue& tests, FileReport& report)
{
    // Tests are listed only by a Count.
    const TIniEntry* count = catalogue.Ini().FindKey(SettingsSection, CountSetting.Key);
    const std::vector<CatalogueTest>& all = tests.Tests;
    // Joins neighbouring gaps so that a Count set far too high gives one pair of findings and not
    // one pair per test. With tests 2 and 3 missing out of 5, i stops at index 1, j runs on to
    // index 2, "2 to 3" is reported and the search goes on from index 3.
    for (std::size_t i = 0; i < all.size();) {
        if (!all[i].Missing) {
            ++i;
            continue;
        }
        std::size_t j = i;
        // The bound is tested before the element is read, so a run that reaches the last test ends
        // there.
        while (j + 1 < all.size() && all[j + 1].Missing)
            ++j;
        reportMissingSections(tests.Count, all[i].N, all[j].N, *count, report);
        i = j + 1;
    }
}

void CheckEqualTitles(const CatalogueView& catalogue, const Catalogue& tests, FileReport& report)
{
    const std::vector<CatalogueTest>& all = tests.Tests;
    QStringList shown;
    // Compares titles as they are displayed, so two that differ in their bytes but look alike in
    // the menu count as equal. They are converted once here, not again for every pair.
    for (const CatalogueTest& t : all)
        shown << ToDisplay(t.Read.Title);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const CatalogueTest& t = all[i];
        if (t.Read.Title == "-")
            continue; // a separator, reported as such
        // Looks only at earlier tests and stops at the first match. Three equal titles give two
        // findings, for the second and the third test, and both name the first.
        for (std::size_t j = 0; j < i; ++j) {
            if (shown[qsizetype(j)] != shown[qsizetype(i)])
                continue;
            const TIniEntry* title = catalogue.Ini().FindKey(TestSectionName(t.N), TitleKey);
            // A test can share a title without having a Title key. The finding then goes to the
            // test's own line with no key to point at.
            report.AddAtKey(Severity::Warning, title ? title->Line : t.Line, title ? title->Name : QByteArrayView(),
                            Tr::tr("test %1 has the same title as test %2 (%3): the menu shows two "
                                   "equal items")
                                .arg(t.N)
                                .arg(all[j].N)
                                .arg(Quoted(t.Read.Title)));
            break;
        }
    }
}

Catalogue CheckCatalogue(const TIniFile& ini, std::vector<Finding>& out)
{
    FileReport report(QString::fromLatin1(CatalogueFileName), out);
    // The findings already reported stay in out. The caller gets an empty Catalogue, so it has no
    // tests to go on with.
    if (!CheckCatalogueOpened(ini, report))
        return Catalogue();
    CheckCatalogueEncoding(ini, report);
    CheckCatalogueLength(ini, report);

    // Built only once the file is known to have been read, since all the later checks go through
    // this view.
    const CatalogueView catalogue(ini);
    CheckSetting(catalogue, TimeoutSetting, report);
    CheckSetting(catalogue, LimitSetting, report);
    // CheckTestsListed leaves a Count that is no number or is below 0 to this call, so the two
    // belong together.
    CheckSetting(catalogue, CountSetting, report);
    CheckTestsListed(catalogue, report);

    CheckSectionsNeverRead(catalogue, report);
    CheckRepeatedSections(catalogue, report);
    CheckRepeatedKeys(catalogue, report);
    CheckUnknownKeys(catalogue, report);
    CheckLongValues(catalogue, report);

    // The list is read once, serves the checks of single tests and those that compare tests, and
    // is then handed to the caller.
    Catalogue tests = ReadTests(catalogue);
    for (const CatalogueTest& test : tests.Tests) {
        CheckTitle(catalogue, test, report);
        CheckRating(catalogue, test, report);
    }
    CheckMissingSections(catalogue, tests, report);
    CheckEqualTitles(catalogue, tests, report);
    return tests;
}

} // namespace QuizCheck
