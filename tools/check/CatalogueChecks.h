// SPDX-License-Identifier: MIT
#pragma once
// The checks of the catalogue Test.ini, one function each, over the trainer's own reading of
// it (TIniFile's entries and lookups, uQuestions' names, keys and ranges). CheckCatalogue runs
// them all in the order quiz-check reports them; an editor may run any of them on its own.

#include "CheckTexts.h"

#include "IniFiles.h"
#include "uLoad.h"
#include "uQuestions.h"

#include <QByteArrayView>
#include <vector>

namespace QuizCheck {

// The catalogue as its checks read it: its entries, each with the entry of its name that the
// lookup finds in its place (FirstOfEachName), and the number of tests the trainer lists.
class CatalogueView {
public:
    explicit CatalogueView(const TIniFile& ini);

    const TIniFile& Ini() const { return FIni; }
    const std::vector<TIniEntry>& Entries() const { return FIni.Entries(); }
    // The entry a lookup of entry i's name finds: i itself for the first of its name.
    const TIniEntry& FirstOf(std::size_t i) const { return Entries()[static_cast<std::size_t>(FFirst[i])]; }
    bool IsFirst(std::size_t i) const { return FFirst[i] == static_cast<int>(i); }
    // Count as the trainer uses it.
    int32_t Count() const { return FCount; }
    // Whether the trainer reads a section of this name.
    bool IsRead(QByteArrayView section) const { return IsReadSection(section, FCount); }

    // The line of the section or key that the lookup finds; 0 when there is none.
    int SectionLine(QByteArrayView section) const;
    int KeyLine(QByteArrayView section, QByteArrayView key) const;

    // Calls visit(header, key, first) for each key line of a section whose header counts (the
    // first header of its name), in text order; `first` is the key of its name that the lookup
    // finds in that section.
    template <typename Visit>
    void ForEachKey(Visit&& visit) const
    {
        const std::vector<TIniEntry>& entries = Entries();
        const TIniEntry* header = nullptr;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].IsSection)
                header = IsFirst(i) ? &entries[i] : nullptr;
            else if (header)
                visit(*header, entries[i], FirstOf(i));
        }
    }

private:
    const TIniFile& FIni;
    std::vector<int> FFirst;
    int32_t FCount = 0;
};

// One test of the catalogue as the trainer reads it.
struct CatalogueTest {
    int N = 0;
    TTest Read;           // its Title, File and Rating, each with its default
    int Line = 0;         // the section's line, or the line of Count when the section is missing
    int TitleLine = 0;    // the Title key's line; 0 without one
    int FileLine = 0;     // the File key's line, or Line
    QByteArray FileKey;   // the File key's name as its line writes it; empty without one
    bool Missing = false; // no [TestN] section
};

struct Catalogue {
    int32_t Count = 0;
    std::vector<CatalogueTest> Tests; // tests 1 to Count
    TCatalogueTests Read;             // as the trainer's LoadSettings reads them, for its loads
};

// The tests the trainer lists.
Catalogue ReadTests(const CatalogueView& catalogue);

// ---- The file ----
// Whether the trainer could read the catalogue; an error when it could not. The checks below
// need a catalogue that was read.
bool CheckCatalogueOpened(const TIniFile& ini, FileReport& report);
// A note for a catalogue saved as UTF-16.
void CheckCatalogueEncoding(const TIniFile& ini, FileReport& report);
// An error where a catalogue longer than the trainer reads is cut.
void CheckCatalogueLength(const TIniFile& ini, FileReport& report);

// ---- [Tests] ----
// A value of Timeout, Count or Limit that is not a number or lies outside its range.
void CheckSetting(const CatalogueView& catalogue, const TCatalogueNumber& setting, FileReport& report);
// A catalogue whose Count gives no tests.
void CheckTestsListed(const CatalogueView& catalogue, FileReport& report);

// ---- Sections and keys ----
// Sections of a test's name that the trainer never reads, and why.
void CheckSectionsNeverRead(const CatalogueView& catalogue, FileReport& report);
// A read section's name again: the trainer reads only the first.
void CheckRepeatedSections(const CatalogueView& catalogue, FileReport& report);
// A key's name again in a read section: the trainer uses the first value.
void CheckRepeatedKeys(const CatalogueView& catalogue, FileReport& report);
// Keys of a read section that the trainer does not know.
void CheckUnknownKeys(const CatalogueView& catalogue, FileReport& report);
// Values the trainer cuts to TIniFile::MaxValueLength.
void CheckLongValues(const CatalogueView& catalogue, FileReport& report);

// ---- The tests ----
// A test's title: missing, empty, "-" (a separator), with an accelerator "&", or in neither
// encoding.
void CheckTitle(const CatalogueView& catalogue, const CatalogueTest& test, FileReport& report);
// A test's Rating that is not a number.
void CheckRating(const CatalogueView& catalogue, const CatalogueTest& test, FileReport& report);
// Tests below Count without a section, a run of them at a time.
void CheckMissingSections(const CatalogueView& catalogue, const Catalogue& tests, FileReport& report);
// Tests whose titles the menu shows alike.
void CheckEqualTitles(const CatalogueView& catalogue, const Catalogue& tests, FileReport& report);

// Every check above, in order; the tests as the trainer reads them.
Catalogue CheckCatalogue(const TIniFile& ini, std::vector<Finding>& out);

} // namespace QuizCheck
