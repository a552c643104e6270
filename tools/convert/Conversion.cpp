// SPDX-License-Identifier: MIT
#include "Conversion.h"

#include "Formats.h"
#include "IniFiles.h"
#include "Paths.h"
#include "QuestionFileFormat.h"
#include "RunFiles.h"
#include "RunMessages.h"
#include "TextCodec.h"
#include "uQuestions.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace QuizConvert {

using Formats::TBank;
using Formats::TBankTest;
using Formats::TFormat;
using Formats::TIssue;

namespace {

constexpr const char* CatalogueName = CatalogueFileName;

struct TInput {
    QByteArray Path;
    TBank Bank;
    bool Read = false;
};

struct TNewTest {
    const TInput* From;
    const TBankTest* Test;
    TTest Entry;      // its section in the catalogue, with the file name
    QByteArray Bytes; // the question file
    int Replaces = 0; // the number of the catalogue's test whose questions it replaces; 0: a new test
};

// A test the catalogue has: its number, its title as the menu shows it, its file.
struct TCatalogueTest {
    int N;
    QString Title;
    QByteArray FileName;
};

enum class TitleEncoding { Utf8, Windows1250 };

struct TConversion {
    explicit TConversion(const TOptions& options)
        : Options(options),
          Folder(withSlash(options.Output.isEmpty() ? QByteArray(".") : options.Output)),
          Finder(Folder)
    {
    }

    const TOptions& Options;
    const QByteArray Folder; // ends in "/"
    bool FolderExists = false;
    TFileFinder Finder;
    std::vector<TInput> Inputs;
    bool SomeUnread = false;
    QByteArray CataloguePath; // where the catalogue was looked for
    TIniEditor Catalogue{QByteArray()};
    TitleEncoding Titles = TitleEncoding::Utf8;
    std::vector<QByteArray> TakenNames; // folded: the files the catalogue names and the new ones
    std::vector<TCatalogueTest> CatalogueTests;
    std::vector<TNewTest> Tests;
    int CountBefore = 0; // the tests the catalogue had
    std::vector<QByteArray> MadeFolders;
    std::vector<QByteArray> WrittenFiles;
    std::vector<std::pair<QByteArray, QByteArray>> ReplacedFiles; // path, the bytes it had
    QByteArray WrittenCatalogue;
    TRun Run;
};

// A folder that is not there yet is made (with its parents) once there is something to write
// into it; anything else in its place stops the run.
bool checkOutputFolder(TConversion& c)
{
    struct stat info { };
    c.FolderExists = ::stat(c.Folder.constData(), &info) == 0;
    // With its "/" a file or a link to nothing is not found, but it stands in the folder's way.
    const bool inTheWay =
        c.FolderExists ? !S_ISDIR(info.st_mode) : ::lstat(c.Folder.chopped(1).constData(), &info) == 0;
    if (inTheWay)
        return nothingWritten(c.Run, Tr::tr("'%1' is not a folder: nothing was written").arg(shown(c.Options.Output)));
    return true;
}

void readInput(TConversion& c, TInput& input)
{
    const std::optional<TFormat> format = formatOf(c.Options, input.Path);
    if (!format) {
        c.Run.Report << Tr::tr("%1: error: the format is not known from the name or the content; name it with --from")
                            .arg(shown(input.Path));
        c.SomeUnread = true;
        return;
    }
    input.Read = Formats::ReadBankFile(*format, input.Path, input.Bank);
    if (!input.Read) {
        c.Run.Report << Tr::tr("%1: error: cannot open the file (%2)")
                            .arg(shown(input.Path), QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT)));
        c.SomeUnread = true;
    }
}

// The catalogue's test of this title, or nullptr.
const TCatalogueTest* catalogueTest(const TConversion& c, const QString& title)
{
    const auto same = std::find_if(c.CatalogueTests.begin(), c.CatalogueTests.end(),
                                   [&](const TCatalogueTest& test) { return test.Title == title; });
    return same == c.CatalogueTests.end() ? nullptr : &*same;
}

// Whether a test of this title takes a new section: not one that replaces a test's questions.
bool needsSection(const TConversion& c, const QString& title)
{
    return !c.Options.Replace || !catalogueTest(c, title);
}

// The sections the tests of the inputs read so far take.
int sectionsTaken(const TConversion& c)
{
    int taken = 0;
    for (const TInput& input : c.Inputs) {
        for (const TBankTest& test : input.Bank.Tests())
            taken += needsSection(c, test.Title) ? 1 : 0;
    }
    return taken;
}

// Every input is read; one that cannot be is reported, and the others go on. Each reading
// stops as soon as its tests would pass what the catalogue still holds.
void readInputs(TConversion& c)
{
    c.Inputs.reserve(c.Options.Inputs.size());
    for (const QByteArray& path : c.Options.Inputs) {
        Formats::TBankOptions options;
        options.KeepPictures = c.Options.KeepPictures;
        options.Categories = c.Options.Categories;
        options.TestLimit = std::max(0, MaxTests - c.CountBefore - sectionsTaken(c));
        options.NeedsRoom = [&c](const QString& title) { return needsSection(c, title); };
        c.Inputs.push_back({path, TBank(c.Options.Title.value_or(baseName(path)), options), false});
        readInput(c, c.Inputs.back());
    }
}

// How titles are written into the catalogue: as the text it has already, or as asked.
TitleEncoding catalogueEncoding(const TIniEditor& catalogue, bool windows1250)
{
    if (catalogue.IsUtf16())
        return TitleEncoding::Utf8;
    const QByteArray& text = catalogue.Text();
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return windows1250 ? TitleEncoding::Windows1250 : TitleEncoding::Utf8;
    return IsValidUtf8(text) ? TitleEncoding::Utf8 : TitleEncoding::Windows1250;
}

// The catalogue as it is (empty when there is none), and the file names its tests have.
bool readCatalogue(TConversion& c)
{
    c.CataloguePath = c.Finder.Find(CatalogueName);
    QByteArray bytes;
    if (PathExists(c.CataloguePath)) {
        QFile file(shown(c.CataloguePath));
        if (!file.open(QIODevice::ReadOnly))
            return nothingWritten(
                c.Run,
                Tr::tr("cannot read %1 (%2): nothing was written").arg(shown(c.CataloguePath), file.errorString()));
        bytes = file.readAll();
    }
    c.Catalogue = TIniEditor(bytes);
    c.Titles = catalogueEncoding(c.Catalogue, c.Options.Windows1250);
    const TIniFile values = c.Catalogue.Values();
    c.CountBefore = ReadCatalogueNumber(values, CountSetting);
    for (int n = 1; n <= c.CountBefore; ++n) {
        const TTest test = ReadCatalogueTest(values, n);
        c.TakenNames.push_back(FoldFileName(test.FileName));
        c.CatalogueTests.push_back({n, ShownTitle(ToDisplay(test.Title)), test.FileName});
    }
    return true;
}

// A file name from the title that no file in the folder, no test of the catalogue and no
// other new test has, without regard to case.
QByteArray newFileName(TConversion& c, const QString& title)
{
    const QByteArray name = freeName(FileNameForTitle(title).chopped(4), ".txt", [&c](const QByteArray& name) {
        return PathExists(c.Finder.Find(name)) ||
               std::find(c.TakenNames.begin(), c.TakenNames.end(), FoldFileName(name)) != c.TakenNames.end();
    });
    c.TakenNames.push_back(FoldFileName(name));
    return name;
}

// The question file's bytes: the lines as the bank has them, or in Windows-1250 when asked.
bool encodeQuestionFile(TConversion& c, TNewTest& test)
{
    if (!c.Options.Windows1250) {
        test.Bytes = test.Test->Lines;
        return true;
    }
    int index = 0;
    char32_t u = 0;
    if (Formats::LinesAsWindows1250(*test.Test, test.Bytes, &index, &u))
        return true;
    QByteArrayView line(test.Test->Lines);
    for (int i = 0; i < index; ++i)
        line = line.sliced(line.indexOf('\n') + 1);
    return nothingWritten(c.Run, Tr::tr("%1:%2: the question %3 has the character %4, which Windows-1250 cannot hold: "
                                        "nothing was written")
                                     .arg(shown(test.From->Path))
                                     .arg(test.Test->SourceLines[static_cast<std::size_t>(index)])
                                     .arg(quoted(Formats::Excerpt(line.first(line.indexOf(';')))), characterName(u)));
}

// The test's title as the catalogue holds it, in the catalogue's encoding.
bool encodeCatalogueTitle(TConversion& c, TNewTest& test)
{
    const QString title = CatalogueTitle(test.Test->Title);
    if (c.Titles == TitleEncoding::Utf8) {
        test.Entry.Title = title.toUtf8();
        return true;
    }
    char32_t u = 0;
    if (AppendUtf8AsWindows1250(title.toUtf8(), test.Entry.Title, &u))
        return true;
    return nothingWritten(c.Run, Tr::tr("the title \"%1\" has the character %2, which the Windows-1250 catalogue "
                                        "cannot hold: nothing was written")
                                     .arg(test.Test->Title, characterName(u)));
}

// The points of a test's questions: --rating, else the marks the input gives them when they
// share one (rounded to a whole number, said in the report), else the default.
int testRating(TConversion& c, const TInput& input, const TBankTest& test)
{
    if (c.Options.Rating)
        return *c.Options.Rating;
    if (!test.Mark)
        return DefaultRating;
    const QString where = shown(input.Path);
    if (test.MarksDiffer) {
        c.Run.Report << Tr::tr("%1: warning: the questions of \"%2\" have different marks: each gets %n point(s) "
                               "(--rating sets another number)",
                               nullptr, DefaultRating)
                            .arg(where, test.Title);
        return DefaultRating;
    }
    const double mark = *test.Mark;
    const double rounded = std::round(mark);
    const int rating = static_cast<int>(std::clamp(rounded, double(INT32_MIN), double(INT32_MAX)));
    if (rounded != mark)
        c.Run.Report << Tr::tr("%1: warning: the mark %2 of the questions of \"%3\" is rounded to %n point(s): the "
                               "catalogue holds whole numbers",
                               nullptr, rating)
                            .arg(where, QString::number(mark), test.Title);
    return rating;
}

// Each test of each input becomes a new test (its file name, its file and its section), or,
// with --replace, the new questions of a test the catalogue has; a test of a title the
// catalogue has is said either way.
bool planNewTests(TConversion& c)
{
    for (const TInput& input : c.Inputs) {
        for (const TBankTest& bankTest : input.Bank.Tests()) {
            TNewTest test{&input, &bankTest, {}, {}, 0};
            const TCatalogueTest* same = catalogueTest(c, bankTest.Title);
            if (same && c.Options.Replace) {
                test.Replaces = same->N;
                test.Entry.FileName = same->FileName;
            } else {
                test.Entry.FileName = newFileName(c, bankTest.Title);
            }
            if (same && !c.Options.Replace)
                c.Run.Report << Tr::tr(
                                    "%1: warning: the catalogue has a test \"%2\" already ([Test%3], %4): this one is "
                                    "added beside it; --replace gives that test the new questions instead")
                                    .arg(shown(input.Path), bankTest.Title)
                                    .arg(same->N)
                                    .arg(ToDisplay(same->FileName));
            if (!encodeQuestionFile(c, test) || !encodeCatalogueTitle(c, test))
                return false;
            test.Entry.Rating = testRating(c, input, bankTest);
            c.Tests.push_back(std::move(test));
        }
    }
    return true;
}

void reportIssues(TConversion& c)
{
    for (const TInput& input : c.Inputs) {
        for (const TIssue& issue : input.Bank.Issues())
            c.Run.Report << issueLine(shown(input.Path), issue);
    }
}

bool hasNewTests(TConversion& c)
{
    if (c.Tests.empty())
        return nothingWritten(c.Run, Tr::tr("no question to convert: nothing was written"));
    return true;
}

QString tooManyTests(const TConversion& c, int more)
{
    return Tr::tr("%1 has %2 tests, and %3 more would pass the trainer's %4: nothing was written")
        .arg(QString::fromLatin1(CatalogueName))
        .arg(c.CountBefore)
        .arg(more)
        .arg(MaxTests);
}

// A reading that stopped at a test the catalogue has no room for: nothing is written.
bool testsFit(TConversion& c)
{
    const bool stopped = std::any_of(c.Inputs.begin(), c.Inputs.end(), [](const TInput& input) {
        return std::any_of(input.Bank.Issues().begin(), input.Bank.Issues().end(),
                           [](const TIssue& issue) { return issue.Reason == Formats::TReason::TooManyTests; });
    });
    if (!stopped)
        return true;
    const int more = static_cast<int>(
        std::count_if(c.Tests.begin(), c.Tests.end(), [](const TNewTest& test) { return test.Replaces == 0; }));
    return nothingWritten(c.Run, tooManyTests(c, more + 1));
}

// The new sections go into the catalogue's text, which is written last.
bool addToCatalogue(TConversion& c)
{
    std::vector<TTest> entries;
    for (const TNewTest& test : c.Tests) {
        if (test.Replaces == 0)
            entries.push_back(test.Entry);
    }
    const TAddedTests added = AddCatalogueTests(c.Catalogue, entries);
    if (added.Outcome == TAddedTests::Result::TooMany)
        return nothingWritten(c.Run, tooManyTests(c, static_cast<int>(entries.size())));
    if (added.Outcome == TAddedTests::Result::SectionInTheWay)
        return nothingWritten(c.Run,
                              Tr::tr("%1 already has a section [Test%2], which its Count leaves unread; remove it "
                                     "or mend Count: nothing was written")
                                  .arg(QString::fromLatin1(CatalogueName))
                                  .arg(added.InTheWay));
    return true;
}

bool makeOutputFolder(TConversion& c)
{
    QString error;
    if (c.FolderExists || makeFolders(c.Folder, c.MadeFolders, error))
        return true;
    return nothingWritten(
        c.Run, Tr::tr("cannot create the folder '%1' (%2): nothing was written").arg(shown(c.Options.Output), error));
}

// The new files, then the files of tests whose questions are replaced, where the trainer finds
// them (their old bytes kept, to be put back should a later write fail).
bool writeQuestionFiles(TConversion& c)
{
    for (const TNewTest& test : c.Tests) {
        if (test.Replaces > 0)
            continue;
        const QByteArray path = c.Folder + test.Entry.FileName;
        if (!writeWholeFile(c.Run, path, test.Bytes))
            return false;
        c.WrittenFiles.push_back(path);
    }
    for (const TNewTest& test : c.Tests) {
        if (test.Replaces == 0)
            continue;
        const QByteArray path = c.Finder.Find(test.Entry.FileName);
        QFile old(shown(path));
        const QByteArray before = old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
        if (!writeWholeFile(c.Run, path, test.Bytes))
            return false;
        c.ReplacedFiles.emplace_back(path, before);
    }
    return true;
}

// The catalogue where it was found, or a new one in the folder.
bool writeCatalogue(TConversion& c)
{
    c.WrittenCatalogue = PathExists(c.CataloguePath) ? c.CataloguePath : c.Folder + CatalogueName;
    return writeWholeFile(c.Run, c.WrittenCatalogue, c.Catalogue.Content());
}

// After a failed write: the new files and folders go again, and replaced files get their old
// bytes back.
void removeWhatWasWritten(const TConversion& c)
{
    for (const auto& [path, before] : c.ReplacedFiles) {
        QString error;
        writeFile(path, before, error);
    }
    for (const QByteArray& path : c.WrittenFiles)
        ::unlink(path.constData());
    for (auto folder = c.MadeFolders.rbegin(); folder != c.MadeFolders.rend(); ++folder)
        ::rmdir(folder->constData());
}

// Per input that was read, its questions and its new tests with their section numbers.
QStringList newTestsReport(const TConversion& c)
{
    QStringList report;
    int n = c.CountBefore;
    for (const TInput& input : c.Inputs) {
        if (!input.Read)
            continue;
        report << Tr::tr("%1: %n question(s)", nullptr, input.Bank.QuestionCount()).arg(shown(input.Path));
        for (const TNewTest& test : c.Tests) {
            if (test.From != &input)
                continue;
            if (test.Replaces > 0)
                report << Tr::tr("  [Test%1] \"%2\" -> %3: %n question(s), in place of its questions", nullptr,
                                 test.Test->Count())
                              .arg(test.Replaces)
                              .arg(test.Test->Title, ToDisplay(test.Entry.FileName));
            else
                report << Tr::tr("  [Test%1] \"%2\" -> %3: %n question(s)", nullptr, test.Test->Count())
                              .arg(++n)
                              .arg(test.Test->Title, QString::fromUtf8(test.Entry.FileName));
            if (test.Test->Count() > MaxQuestions)
                report
                    << Tr::tr("  warning: the trainer loads only the first %1 questions of a test").arg(MaxQuestions);
        }
    }
    return report;
}

int skippedQuestions(const TConversion& c)
{
    int skipped = 0;
    for (const TInput& input : c.Inputs)
        skipped += input.Bank.SkippedCount();
    return skipped;
}

// Something was left out: a question skipped, an input not read, or one read only in part.
bool somethingLeftOut(const TConversion& c)
{
    return skippedQuestions(c) > 0 || c.SomeUnread ||
           std::any_of(c.Inputs.begin(), c.Inputs.end(), [](const TInput& input) {
               return std::any_of(input.Bank.Issues().begin(), input.Bank.Issues().end(), [](const TIssue& issue) {
                   return stoppedReading(issue) || issue.Reason == Formats::TReason::ExternalEntity ||
                          issue.Reason == Formats::TReason::MissingMember;
               });
           });
}

// The report: the folder when it is new, per input its tests, then what was left out or
// changed, then the sums.
void finishReport(TConversion& c)
{
    QStringList report;
    if (!c.MadeFolders.empty())
        report << Tr::tr("%1: folder created").arg(shown(c.Options.Output));
    c.Run.Report = report + newTestsReport(c) + c.Run.Report;

    // The catalogue of the current folder by its name alone.
    const QByteArray catalogue = c.Options.Output.isEmpty() && c.WrittenCatalogue.startsWith("./")
                                     ? c.WrittenCatalogue.sliced(2)
                                     : c.WrittenCatalogue;
    int questions = 0;
    for (const TNewTest& test : c.Tests)
        questions += test.Test->Count();
    const int replaced = static_cast<int>(
        std::count_if(c.Tests.begin(), c.Tests.end(), [](const TNewTest& test) { return test.Replaces > 0; }));
    const int added = static_cast<int>(c.Tests.size()) - replaced;
    if (replaced == 0)
        c.Run.Report << Tr::tr("%1: %n test(s) added", nullptr, added).arg(shown(catalogue));
    else
        c.Run.Report << Tr::tr("%1: %n test(s) added, ", nullptr, added).arg(shown(catalogue)) +
                            Tr::tr("%n test(s) with new questions", nullptr, replaced);
    c.Run.Report << Tr::tr("%n question(s) written, ", nullptr, questions) +
                        Tr::tr("%n skipped", nullptr, skippedQuestions(c));
}

// Nothing is written until every test has its file and its section; then the folder when it
// is new, the question files, and the catalogue last.
} // namespace

TRun ConvertIntoFolder(const TOptions& options)
{
    TConversion c(options);
    if (!checkOutputFolder(c) || !readCatalogue(c))
        return c.Run;
    readInputs(c);
    if (!planNewTests(c))
        return c.Run;
    reportIssues(c);
    if (!testsFit(c) || !hasNewTests(c) || !addToCatalogue(c) || !makeOutputFolder(c))
        return c.Run;
    if (!writeQuestionFiles(c) || !writeCatalogue(c)) {
        removeWhatWasWritten(c);
        return c.Run;
    }
    finishReport(c);
    c.Run.ExitCode = somethingLeftOut(c) ? 1 : 0;
    return c.Run;
}

} // namespace QuizConvert
