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
    std::vector<TNewTest> Tests;
    int CountBefore = 0; // the tests the catalogue had
    std::vector<QByteArray> MadeFolders;
    std::vector<QByteArray> WrittenFiles;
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

// Every input is read; one that cannot be is reported, and the others go on.
void readInputs(TConversion& c)
{
    c.Inputs.reserve(c.Options.Inputs.size());
    for (const QByteArray& path : c.Options.Inputs) {
        c.Inputs.push_back({path, TBank(c.Options.Title.value_or(baseName(path))), false});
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
    for (int n = 1; n <= ReadCatalogueNumber(values, CountSetting); ++n)
        c.TakenNames.push_back(FoldFileName(ReadCatalogueTest(values, n).FileName));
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

// Each test of each input becomes a new test: its file name, its file and its section.
bool planNewTests(TConversion& c)
{
    for (const TInput& input : c.Inputs) {
        for (const TBankTest& bankTest : input.Bank.Tests()) {
            TNewTest test{&input, &bankTest, {}, {}};
            test.Entry.FileName = newFileName(c, bankTest.Title);
            if (!encodeQuestionFile(c, test) || !encodeCatalogueTitle(c, test))
                return false;
            test.Entry.Rating = c.Options.Rating.value_or(DefaultRating);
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

// The new sections go into the catalogue's text, which is written last.
bool addToCatalogue(TConversion& c)
{
    std::vector<TTest> entries;
    for (const TNewTest& test : c.Tests)
        entries.push_back(test.Entry);
    const TAddedTests added = AddCatalogueTests(c.Catalogue, entries);
    c.CountBefore = added.CountBefore;
    if (added.Outcome == TAddedTests::Result::TooMany)
        return nothingWritten(c.Run,
                              Tr::tr("%1 has %2 tests, and %3 more would pass the trainer's %4: nothing was written")
                                  .arg(QString::fromLatin1(CatalogueName))
                                  .arg(added.CountBefore)
                                  .arg(entries.size())
                                  .arg(MaxTests));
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

bool writeQuestionFiles(TConversion& c)
{
    for (const TNewTest& test : c.Tests) {
        const QByteArray path = c.Folder + test.Entry.FileName;
        if (!writeWholeFile(c.Run, path, test.Bytes))
            return false;
        c.WrittenFiles.push_back(path);
    }
    return true;
}

// The catalogue where it was found, or a new one in the folder.
bool writeCatalogue(TConversion& c)
{
    c.WrittenCatalogue = PathExists(c.CataloguePath) ? c.CataloguePath : c.Folder + CatalogueName;
    return writeWholeFile(c.Run, c.WrittenCatalogue, c.Catalogue.Content());
}

// After a failed write: the new files and folders go again.
void removeWhatWasWritten(const TConversion& c)
{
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
            ++n;
            report << Tr::tr("  [Test%1] \"%2\" -> %3: %n question(s)", nullptr, test.Test->Count())
                          .arg(n)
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
               return std::any_of(input.Bank.Issues().begin(), input.Bank.Issues().end(), stoppedReading);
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
    c.Run.Report << Tr::tr("%1: %n test(s) added", nullptr, static_cast<int>(c.Tests.size())).arg(shown(catalogue));
    c.Run.Report << Tr::tr("%n question(s) written, ", nullptr, questions) +
                        Tr::tr("%n skipped", nullptr, skippedQuestions(c));
}

// Nothing is written until every test has its file and its section; then the folder when it
// is new, the question files, and the catalogue last.
} // namespace

TRun ConvertIntoFolder(const TOptions& options)
{
    TConversion c(options);
    if (!checkOutputFolder(c))
        return c.Run;
    readInputs(c);
    if (!readCatalogue(c) || !planNewTests(c))
        return c.Run;
    reportIssues(c);
    if (!hasNewTests(c) || !addToCatalogue(c) || !makeOutputFolder(c))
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
