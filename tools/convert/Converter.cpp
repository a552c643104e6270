// SPDX-License-Identifier: MIT
#include "Converter.h"

#include "BankInput.h"
#include "Formats.h"
#include "QuestionFileFormat.h"
#include "CommandLine.h"
#include "Exceptions.h"
#include "IniFiles.h"
#include "Paths.h"
#include "TextCodec.h"
#include "TextFiles.h"
#include "uQuestions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace QuizConvert {

using Formats::TBank;
using Formats::TBankTest;
using Formats::TFormat;
using Formats::TIssue;
using Formats::TReason;

namespace {

constexpr char CatalogueName[] = "Test.ini";

QString shown(const QByteArray& path)
{
    return QFile::decodeName(path);
}

QString quoted(const QByteArray& utf8)
{
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(utf8));
}

QString reasonText(const TIssue& issue)
{
    switch (issue.Reason) {
    case TReason::Numerical:
        return Tr::tr("a numerical question");
    case TReason::ShortAnswer:
        return Tr::tr("a short-answer question (no wrong answer to choose)");
    case TReason::Matching:
        return Tr::tr("a matching question");
    case TReason::Essay:
        return Tr::tr("an essay question");
    case TReason::OtherType:
        return Tr::tr("a question of the type \"%1\"").arg(issue.Detail);
    case TReason::Description:
        return Tr::tr("text without answers");
    case TReason::SeveralRight:
        return Tr::tr("more than one right answer");
    case TReason::PartialCredit:
        return Tr::tr("answers worth part of the points (more than one right answer)");
    case TReason::MultipleAnswers:
        return Tr::tr("a question with several right answers to choose (<single>false</single>)");
    case TReason::TooManyAnswers:
        return Tr::tr("%1 answers, more than the trainer's 5").arg(issue.Detail);
    case TReason::NoWrongAnswer:
        return Tr::tr("no wrong answer");
    case TReason::NoQuestion:
        return Tr::tr("no question text");
    case TReason::NoRightAnswer:
        return Tr::tr("no right answer");
    case TReason::NoAnswerLine:
        return Tr::tr("no ANSWER line after the options");
    case TReason::WrongAnswerLine:
        return Tr::tr("the line \"%1\" names no single option").arg(issue.Detail);
    case TReason::UnclosedAnswers:
        return Tr::tr("the answers' \"{\" is never closed by \"}\"");
    case TReason::TwoAnswerBlocks:
        return Tr::tr("two answer blocks: separate the questions by a blank line");
    case TReason::UnknownAnswers:
        return Tr::tr("an answer block with no \"=\" or \"~\" answers");
    case TReason::SemicolonReplaced:
        return Tr::tr("\";\" replaced by \",\" (the question file's separator cannot be part of a text)");
    case TReason::PictureLeftOut:
        return Tr::tr("a picture is left out: the trainer shows text only");
    case TReason::LineTooLong:
        return Tr::tr("the line is longer than %1 MiB: reading stopped here, the rest is not converted")
            .arg(issue.Detail);
    case TReason::NotWellFormed:
        return Tr::tr("the XML is not well-formed (%1): reading stopped here, the rest is not converted")
            .arg(issue.Detail);
    }
    return {};
}

// An issue that stopped the reading of an input: what came after it is not converted.
bool stoppedReading(const TIssue& issue)
{
    return issue.Reason == TReason::LineTooLong || issue.Reason == TReason::NotWellFormed;
}

QString issueLine(const QString& input, const TIssue& issue)
{
    const QString where = issue.Line > 0 ? QStringLiteral("%1:%2").arg(input).arg(issue.Line) : input;
    const QString kind = issue.Skipped           ? Tr::tr("skipped")
                         : stoppedReading(issue) ? Tr::tr("error")
                                                 : Tr::tr("warning");
    QString line = QStringLiteral("%1: %2: %3").arg(where, kind, reasonText(issue));
    if (!issue.Question.isEmpty())
        line += QStringLiteral(": ") + quoted(issue.Question);
    return line;
}

QString characterName(char32_t u)
{
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&u, 1), QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// The base name of a path without its extension.
QString baseName(const QByteArray& path)
{
    QString name = QFileInfo(shown(path)).fileName();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        name = QDir(shown(path)).absolutePath().section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

std::optional<TFormat> formatOf(const TOptions& options, const QByteArray& path)
{
    if (options.From)
        return options.From;
    if (auto format = Formats::FormatFromName(path))
        return format;
    QFile file(shown(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Formats::FormatFromContent(file.read(64 * 1024));
}

QByteArray withSlash(QByteArray folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

// Writes a file whole or not at all; false with errno's text.
bool writeFile(const QByteArray& path, const QByteArray& bytes, QString& error)
{
    TTextWriter writer;
    if (!writer.Open(path)) {
        error = QString::fromLocal8Bit(std::strerror(errno ? errno : EACCES));
        return false;
    }
    try {
        writer.Write(bytes);
        writer.Commit();
    } catch (const Exception& e) {
        error = e.Message();
        return false;
    }
    return true;
}

// Makes the folder (which ends in "/") and those above it that are missing, and adds each one
// it made to made, the outermost first; false with errno's text.
bool makeFolders(const QByteArray& folder, std::vector<QByteArray>& made, QString& error)
{
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray path = folder.first(slash);
        if (::mkdir(path.constData(), 0777) == 0) {
            made.push_back(path);
            continue;
        }
        const int cause = errno;
        struct stat info { };
        if (cause == EEXIST && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        error = QString::fromLocal8Bit(std::strerror(cause == EEXIST ? ENOTDIR : cause));
        for (auto m = made.rbegin(); m != made.rend(); ++m)
            ::rmdir(m->constData());
        made.clear();
        return false;
    }
    return true;
}

// The bytes of an export to standard output, all of them; false with errno's text.
bool writeStandardOutput(const QByteArray& bytes, QString& error)
{
    std::fflush(stdout); // whatever the stream holds goes first
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO));
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Ends a run that wrote nothing, with the message that says why; false, for the step to return.
bool nothingWritten(TRun& run, const QString& error)
{
    run.ExitCode = 2;
    run.Error = error;
    return false;
}

// Writes the file whole, or ends the run: nothing was written.
bool writeWholeFile(TRun& run, const QByteArray& path, const QByteArray& bytes)
{
    QString error;
    if (!writeFile(path, bytes, error))
        return nothingWritten(run, Tr::tr("cannot write %1 (%2): nothing was written").arg(shown(path), error));
    return true;
}

// stem + extension, or stem-2, stem-3… + extension, the first that taken(name) does not refuse.
template <class Taken>
QByteArray freeName(const QByteArray& stem, const QByteArray& extension, Taken taken)
{
    QByteArray name = stem + extension;
    for (int k = 2; taken(name); ++k)
        name = stem + '-' + QByteArray::number(k) + extension;
    return name;
}

// ---- Conversion into a program folder -------------------------------------------------------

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
TRun convert(const TOptions& options)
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

// ---- Export -------------------------------------------------------------------------------

struct TExport {
    explicit TExport(const TOptions& options) : Options(options), Input(options.Inputs.front()), Bank(baseName(Input))
    {
    }

    const TOptions& Options;
    const QByteArray Input;
    TBank Bank;
    QString Written; // where the export went, for the report
    TRun Run;
};

// Test n of the folder's catalogue into the bank, under its title; one without its file is
// reported.
void readFolderTest(TExport& e, TFileFinder& finder, const TIniFile& catalogue, int n)
{
    const TTest test = ReadCatalogueTest(catalogue, n);
    if (test.FileName.isEmpty()) {
        e.Run.Report << Tr::tr("%1: warning: test %2 has no File").arg(QString::fromLatin1(CatalogueName)).arg(n);
        return;
    }
    TTextReader reader;
    if (!reader.Open(finder.Find(test.FileName))) {
        e.Run.Report << Tr::tr("%1: error: cannot open the file of test %2 (%3)")
                            .arg(ToDisplay(test.FileName))
                            .arg(n)
                            .arg(QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT)));
        e.Run.ExitCode = 1;
        return;
    }
    e.Bank.StartTest(ShownTitle(ToDisplay(test.Title)));
    const std::size_t before = e.Bank.Issues().size();
    Formats::ReadQuestionFile(reader, e.Bank);
    for (std::size_t i = before; i < e.Bank.Issues().size(); ++i)
        e.Run.Report << issueLine(ToDisplay(test.FileName), e.Bank.Issues()[i]);
}

// Every test of the folder's catalogue.
bool readFolder(TExport& e)
{
    TFileFinder finder(withSlash(e.Input));
    const TIniFile catalogue(finder.Find(CatalogueName));
    if (catalogue.OpenFailure() != TOpenFailure::None)
        return nothingWritten(e.Run,
                              Tr::tr("%1 has no catalogue %2").arg(shown(e.Input), QString::fromLatin1(CatalogueName)));
    const int count = ReadCatalogueNumber(catalogue, CountSetting);
    for (int n = 1; n <= count; ++n)
        readFolderTest(e, finder, catalogue, n);
    return true;
}

bool readQuestionFile(TExport& e)
{
    TTextReader reader;
    if (!reader.Open(e.Input))
        return nothingWritten(
            e.Run, Tr::tr("cannot open %1 (%2)").arg(shown(e.Input), QString::fromLocal8Bit(std::strerror(errno))));
    Formats::ReadQuestionFile(reader, e.Bank);
    for (const TIssue& issue : e.Bank.Issues())
        e.Run.Report << issueLine(shown(e.Input), issue);
    return true;
}

// The input is a program folder or a question file.
bool readExportInput(TExport& e)
{
    struct stat info { };
    if (::stat(e.Input.constData(), &info) != 0)
        return nothingWritten(e.Run, Tr::tr("'%1' does not exist").arg(shown(e.Input)));
    return S_ISDIR(info.st_mode) ? readFolder(e) : readQuestionFile(e);
}

bool hasQuestionsToExport(TExport& e)
{
    if (e.Bank.QuestionCount() == 0)
        return nothingWritten(e.Run, Tr::tr("no question to export: nothing was written"));
    return true;
}

bool exportToStandardOutput(TExport& e, const QByteArray& bytes)
{
    QString error;
    if (!writeStandardOutput(bytes, error))
        return nothingWritten(e.Run, Tr::tr("cannot write to standard output (%1)").arg(error));
    e.Run.ReportToStandardError = true;
    e.Written = Tr::tr("standard output");
    return true;
}

// -o's file, or the input's name with the format's extension beside any file of that name.
QByteArray exportFileName(const TExport& e)
{
    if (!e.Options.Output.isEmpty())
        return e.Options.Output;
    return freeName(QFile::encodeName(baseName(e.Input)), Formats::FormatExtension(*e.Options.To).toLatin1(),
                    [](const QByteArray& name) { return PathExists(name); });
}

bool exportToFile(TExport& e, const QByteArray& bytes)
{
    const QByteArray output = exportFileName(e);
    if (!writeWholeFile(e.Run, output, bytes))
        return false;
    e.Written = shown(output);
    return true;
}

bool writeExport(TExport& e)
{
    const QByteArray bytes = Formats::WriteBank(*e.Options.To, e.Bank.Tests());
    return e.Options.Output == StandardOutput ? exportToStandardOutput(e, bytes) : exportToFile(e, bytes);
}

void finishExportReport(TExport& e)
{
    e.Run.Report << Tr::tr("%1: %n question(s)", nullptr, e.Bank.QuestionCount()).arg(e.Written) +
                        QStringLiteral(" (%1)").arg(Formats::FormatName(*e.Options.To));
    e.Run.Report << Tr::tr("%n question(s) written, ", nullptr, e.Bank.QuestionCount()) +
                        Tr::tr("%n skipped", nullptr, e.Bank.SkippedCount());
    if (e.Bank.SkippedCount() > 0)
        e.Run.ExitCode = 1;
}

TRun exportBank(const TOptions& options)
{
    TExport e(options);
    if (readExportInput(e) && hasQuestionsToExport(e) && writeExport(e))
        finishExportReport(e);
    return e.Run;
}

} // namespace

QByteArray FileNameForTitle(const QString& title)
{
    const QString decomposed = title.normalized(QString::NormalizationForm_KD);
    QByteArray name;
    bool gap = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.toLower().unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            if (gap && !name.isEmpty())
                name.append('-');
            gap = false;
            name.append(char(u));
        } else {
            gap = true;
        }
        if (name.size() >= 60)
            break;
    }
    if (name.isEmpty())
        name = "test";
    return name + ".txt";
}

QString ShownTitle(const QString& catalogueTitle)
{
    QString title;
    for (qsizetype i = 0; i < catalogueTitle.size(); ++i) {
        if (catalogueTitle[i] == QLatin1Char('&')) {
            if (i + 1 < catalogueTitle.size() && catalogueTitle[i + 1] == QLatin1Char('&'))
                title += QLatin1Char('&');
            ++i;
            if (i < catalogueTitle.size() && catalogueTitle[i] != QLatin1Char('&'))
                title += catalogueTitle[i];
            continue;
        }
        title += catalogueTitle[i];
    }
    return title;
}

QString CatalogueTitle(const QString& shownTitle)
{
    return QString(shownTitle).replace(QStringLiteral("&"), QStringLiteral("&&"));
}

namespace {

// ---- Arguments ------------------------------------------------------------------------------

// An option with a value: its names and what its value sets. value is as given, text the
// same in the locale's encoding; false with the message of a wrong value.
struct TValueOption {
    const char* Name;
    const char* ShortName; // nullptr: none
    bool (*Set)(TOptions& options, const QByteArray& value, const QString& text, QString& error);
};

bool setOutput(TOptions& options, const QByteArray& value, const QString&, QString&)
{
    options.Output = value;
    return true;
}

bool setTitle(TOptions& options, const QByteArray&, const QString& text, QString&)
{
    options.Title = text.trimmed();
    return true;
}

bool setRating(TOptions& options, const QByteArray&, const QString& text, QString& error)
{
    bool ok = false;
    const int rating = text.toInt(&ok);
    if (!ok) {
        error = Tr::tr("the rating '%1' is not a whole number").arg(text);
        return false;
    }
    options.Rating = rating;
    return true;
}

bool setEncoding(TOptions& options, const QByteArray&, const QString& text, QString& error)
{
    const QString encoding = text.toLower();
    if (encoding == QStringLiteral("windows-1250") || encoding == QStringLiteral("cp1250")) {
        options.Windows1250 = true;
        return true;
    }
    if (encoding == QStringLiteral("utf-8") || encoding == QStringLiteral("utf8"))
        return true;
    error = Tr::tr("the encoding '%1' is neither utf-8 nor windows-1250").arg(text);
    return false;
}

bool setFormat(std::optional<TFormat>& option, const QString& text, QString& error)
{
    TFormat format;
    if (!Formats::FormatFromArgument(text, format)) {
        error = Tr::tr("the format '%1' is none of gift, moodle-xml, aiken, csv").arg(text);
        return false;
    }
    option = format;
    return true;
}

bool setFrom(TOptions& options, const QByteArray&, const QString& text, QString& error)
{
    return setFormat(options.From, text, error);
}

bool setTo(TOptions& options, const QByteArray&, const QString& text, QString& error)
{
    return setFormat(options.To, text, error);
}

constexpr TValueOption ValueOptions[] = {
    {"--output", "-o", setOutput},        {"--title", nullptr, setTitle}, {"--rating", nullptr, setRating},
    {"--encoding", nullptr, setEncoding}, {"--from", nullptr, setFrom},   {"--to", nullptr, setTo},
};

const TValueOption* findValueOption(const QByteArray& name)
{
    for (const TValueOption& option : ValueOptions) {
        if (name == option.Name || (option.ShortName && name == option.ShortName))
            return &option;
    }
    return nullptr;
}

// An option's name, and its value when the argument holds it: "--name=value", "-oFOLDER".
std::pair<QByteArray, std::optional<QByteArray>> splitOption(const QByteArray& argument)
{
    if (argument.startsWith("--") && argument.contains('='))
        return {argument.left(argument.indexOf('=')), argument.mid(argument.indexOf('=') + 1)};
    if (argument.startsWith("-o") && argument.size() > 2)
        return {"-o", argument.mid(2)};
    return {argument, std::nullopt};
}

// Reads the option at arguments[i] and its value, from the argument itself or from the next
// one, which i then moves to.
bool readValueOption(const std::vector<QByteArray>& arguments, std::size_t& i, TOptions& options, QString& error)
{
    const QByteArray& argument = arguments[i];
    auto [name, value] = splitOption(argument);
    const TValueOption* option = findValueOption(name);
    if (!option) {
        error = Tr::tr("unknown option '%1'").arg(QString::fromLocal8Bit(argument));
        return false;
    }
    if (!value) {
        if (i + 1 >= arguments.size()) {
            error = Tr::tr("the option '%1' needs a value").arg(QString::fromLocal8Bit(name));
            return false;
        }
        value = arguments[++i];
    }
    return option->Set(options, *value, QString::fromLocal8Bit(*value), error);
}

// What the options cannot be together; empty when they can.
QString combinationError(const TOptions& options)
{
    if (options.Inputs.empty())
        return Tr::tr("no input file given");
    if (!options.To && options.Output == StandardOutput)
        return Tr::tr("-o - (standard output) is for an export with --to: a conversion writes a folder "
                      "(name a folder called \"-\" as ./-)");
    if (options.To && options.Inputs.size() > 1)
        return Tr::tr("--to exports one question file or folder");
    if (options.To && (options.From || options.Title || options.Rating || options.Windows1250))
        return Tr::tr("--to takes no --from, --title, --rating or --encoding: it reads the trainer's files and "
                      "writes UTF-8");
    return QString();
}

} // namespace

std::optional<TOptions> ParseArguments(const std::vector<QByteArray>& arguments, QString& error)
{
    TOptions options;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (optionsEnd || !argument.startsWith('-') || argument == "-") {
            options.Inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "-h" || argument == "--help") {
            options.Help = true;
            return options;
        } else if (argument == "-v" || argument == "--version") {
            options.Version = true;
            return options;
        } else if (!readValueOption(arguments, i, options, error)) {
            return std::nullopt;
        }
    }
    if (const QString problem = combinationError(options); !problem.isEmpty()) {
        error = problem;
        return std::nullopt;
    }
    return options;
}

QString Usage()
{
    return Tr::tr("Usage: quiz-convert [-o FOLDER] [--title TITLE] [--rating N] [--encoding utf-8|windows-1250]\n"
                  "                    [--from gift|moodle-xml|aiken|csv] INPUT...\n"
                  "       quiz-convert --to gift|moodle-xml|aiken|csv [-o FILE] QUESTION-FILE|FOLDER\n"
                  "\n"
                  "Converts question banks of other programs into a program folder of the trainer: each\n"
                  "input into question files in FOLDER (default: the current folder; made with its parents\n"
                  "when missing), one test per file, added to FOLDER/Test.ini (made when missing; an\n"
                  "existing one keeps what it has).\n"
                  "The format comes from the extension (.gift, .xml, .csv, .tsv) or the content.\n"
                  "With --to, writes a question file, or every test of a folder's catalogue, in that\n"
                  "format (UTF-8), into FILE (default: the input's name with the format's extension;\n"
                  "\"-\": standard output, and the report goes to standard error).\n"
                  "\n"
                  "Only multiple-choice questions with one right answer and 1 to 4 wrong ones, and\n"
                  "true/false questions, can be converted; the others are skipped and reported with their\n"
                  "file and line. A \";\" in a text becomes \",\".\n"
                  "\n"
                  "Options:\n"
                  "  -o, --output PATH  the folder to convert into, or the file to export to (- for\n"
                  "                     standard output)\n"
                  "  --title TITLE      the title of the test of questions outside any category\n"
                  "                     (default: the input's file name without its extension)\n"
                  "  --rating N         the points per question of the new tests (default 1)\n"
                  "  --encoding ENC     utf-8 (default) or windows-1250 for the question files\n"
                  "  --from FORMAT      the format of the inputs, whatever their names say\n"
                  "  --to FORMAT        export instead of convert\n"
                  "  -h, --help         show this help and exit\n"
                  "  -v, --version      show the version and exit\n"
                  "\n"
                  "Exit status: 0 when everything was converted, 1 when some questions were skipped,\n"
                  "2 when nothing was written (an unreadable input, no question at all, a usage error).\n"
                  "\n"
                  "The messages are in Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), in English\n"
                  "otherwise.");
}

TRun Run(const TOptions& options)
{
    return options.To ? exportBank(options) : convert(options);
}

} // namespace QuizConvert
