// SPDX-License-Identifier: MIT
#include "Export.h"

#include "Formats.h"
#include "IniFiles.h"
#include "Paths.h"
#include "QuestionFileFormat.h"
#include "RunFiles.h"
#include "RunMessages.h"
#include "TextCodec.h"
#include "TextReader.h"
#include "uQuestions.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace QuizConvert {

using Formats::TBank;
using Formats::TIssue;

namespace {

constexpr const char* CatalogueName = CatalogueFileName;

// The state that the steps of one export share. Options is a reference, so the caller's options
// must outlive it, and Inputs must hold at least one entry for front(). Input is declared before
// Bank because members are initialised in that order and Bank is built from Input.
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
        // Only a warning: the exit code stays as it is, unlike for a file that cannot be opened.
        e.Run.Report << Tr::tr("%1: warning: test %2 has no File").arg(QString::fromLatin1(CatalogueName)).arg(n);
        return;
    }
    TTextReader reader;
    if (!reader.Open(finder.Find(test.FileName))) {
        e.Run.Report << Tr::tr("%1: error: cannot open the file of test %2 (%3)")
                            .arg(ToDisplay(test.FileName))
                            .arg(n)
                            .arg(QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT)));
        // The other tests are still exported; the run ends with 1 unless a later step ends it with
        // 2.
        e.Run.ExitCode = 1;
        return;
    }
    // The catalogue doubles a "&" for the menu, so the title is turned back before it goes into
    // the bank.
    e.Bank.StartTest(ShownTitle(ToDisplay(test.Title)));
    // The bank gathers the issues of all tests read so far. With 3 there before this file and 5
    // after it, only numbers 3 and 4 are reported under this file's name.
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
    // Tests are numbered from 1. A count of 0 or less reads none, and hasQuestionsToExport then
    // ends the run.
    for (int n = 1; n <= count; ++n)
        readFolderTest(e, finder, catalogue, n);
    return true;
}

bool readQuestionFile(TExport& e)
{
    // Unlike a folder's tests, a single file gets no StartTest call: the bank has just the base
    // name given to its constructor.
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
    // stat follows symbolic links, so a link to a folder is read as a folder.
    return S_ISDIR(info.st_mode) ? readFolder(e) : readQuestionFile(e);
}

bool hasQuestionsToExport(TExport& e)
{
    // Checked before writeExport, so that an input without questions neither creates nor replaces
    // an output file.
    if (e.Bank.QuestionCount() == 0)
        return nothingWritten(e.Run, Tr::tr("no question to export: nothing was written"));
    return true;
}

bool exportToStandardOutput(TExport& e, const QByteArray& bytes)
{
    QString error;
    if (!writeStandardOutput(bytes, error))
        return nothingWritten(e.Run, Tr::tr("cannot write to standard output (%1)").arg(error));
    // The report must not mix with the exported bytes, so it moves to standard error.
    e.Run.ReportToStandardError = true;
    e.Written = Tr::tr("standard output");
    return true;
}

// -o's file, or the input's name with the format's extension beside any file of that name.
QByteArray exportFileName(const TExport& e)
{
    // A name given with -o is taken as it is, even if such a file exists; only a derived name
    // avoids existing files.
    if (!e.Options.Output.isEmpty())
        return e.Options.Output;
    // baseName drops the folders, so the file lands in the current folder, not beside the input.
    // For quiz/bank.txt the stem is "bank", and if that name with the extension is taken, "bank-2"
    // is tried next.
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
    // The whole export is built in memory before any output is opened.
    const QByteArray bytes = Formats::WriteBank(*e.Options.To, e.Bank.Tests());
    return e.Options.Output == StandardOutput ? exportToStandardOutput(e, bytes) : exportToFile(e, bytes);
}

void finishExportReport(TExport& e)
{
    e.Run.Report << Tr::tr("%1: %n question(s)", nullptr, e.Bank.QuestionCount()).arg(e.Written) +
                        QStringLiteral(" (%1)").arg(Formats::FormatName(*e.Options.To));
    // Two texts joined, because one tr call can choose the plural form for only one number.
    e.Run.Report << Tr::tr("%n question(s) written, ", nullptr, e.Bank.QuestionCount()) +
                        Tr::tr("%n skipped", nullptr, e.Bank.SkippedCount());
    // Only ever raises the code: a 1 set by readFolderTest for a file that did not open stays when
    // nothing was skipped.
    if (e.Bank.SkippedCount() > 0)
        e.Run.ExitCode = 1;
}

} // namespace

TRun ExportBank(const TOptions& options)
{
    TExport e(options);
    // The order matters: each step needs the one before it, and a step that fails has already set
    // Error and exit code 2 through nothingWritten. The report lines gathered until then are still
    // returned.
    if (readExportInput(e) && hasQuestionsToExport(e) && writeExport(e))
        finishExportReport(e);
    return e.Run;
}

} // namespace QuizConvert
