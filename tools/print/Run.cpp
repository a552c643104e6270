// SPDX-License-Identifier: MIT
// A run of quiz-print: the questions read, the variants made, the file written whole or not at all.
#include "Printer.h"

#include "OdtWriter.h"
#include "PrintTexts.h"
#include "SheetPainter.h"
#include "SheetSource.h"

#include "CommandLine.h"

#include <QFile>
#include <QPdfWriter>
#include <QSaveFile>
#include <sys/stat.h>

namespace QuizPrint {

namespace {

// Turns parsed options into one output file and a report. Run reads the input, keeps the printable
// questions, settles the seed, makes the sheet once and hands it to the PDF or the ODT writer.
// Failures end in nothingWritten, which keeps the report gathered so far and sets exit code 2.
// Both writers use QSaveFile, so a file already at the output path is replaced only by a
// successful commit.
QString shown(const QByteArray& path)
{
    return QFile::decodeName(path);
}

TRun nothingWritten(TRun run, const QString& error)
{
    run.ExitCode = 2;
    run.Error = error;
    return run;
}

TReading readInput(const TOptions& options)
{
    struct stat info { };
    // stat follows symbolic links, so a link to a folder is read as a folder.
    if (::stat(options.Input.constData(), &info) != 0) {
        TReading reading;
        reading.Error = Tr::tr("'%1' does not exist").arg(shown(options.Input));
        return reading;
    }
    if (S_ISDIR(info.st_mode))
        return ReadFolderTests(options.Input, options.Tests);
    if (!options.Tests.isEmpty()) {
        TReading reading;
        reading.Error =
            Tr::tr("'%1' is a question file: tests are named only in a program folder").arg(shown(options.Input));
        return reading;
    }
    return ReadQuestionFileTest(options.Input);
}

bool writePdf(const TSheet& sheet, const TOptions& options, QPageSize::PageSizeId size, int& pages, QString& error)
{
    QSaveFile file(QFile::decodeName(options.Output));
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        // The writer keeps a pointer to the file, so this block ends its life before the file is
        // committed or cancelled. The title needs at least one test, which Run has checked by
        // then.
        QPdfWriter writer(&file);
        writer.setPageLayout(SheetPageLayout(size));
        writer.setTitle(sheet.Tests.front().Test.Title);
        writer.setCreator(CommandLine::VersionText(QStringLiteral("quiz-print")));
        pages = PaintSheet(sheet, writer);
    }
    // No pages means the painting failed: cancelling drops the temporary file and leaves an
    // earlier output as it was.
    if (pages == 0) {
        file.cancelWriting();
        error = Tr::tr("the PDF could not be made");
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool writeOdt(const TSheet& sheet, const TOptions& options, QPageSize::PageSizeId size, QString& error)
{
    const QByteArray bytes = OdtDocument(sheet, size);
    if (bytes.isEmpty()) {
        error = Tr::tr("the document could not be packed");
        return false;
    }
    QSaveFile file(QFile::decodeName(options.Output));
    // The order matters: commit is reached only when the file opened and took every byte. After a
    // short write the file goes out of scope uncommitted, and its temporary data is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// Counts the first variant only, since all variants of a test ask the same questions: two tests of
// 10 questions in 3 variants give 20, not 60. MakeSheet makes at least one variant, so front()
// exists.
int questionCount(const TSheet& sheet)
{
    int count = 0;
    for (const TSheetTest& test : sheet.Tests)
        count += static_cast<int>(test.Variants.front().Questions.size());
    return count;
}

} // namespace

TRun Run(const TOptions& options)
{
    TRun run;
    TReading reading = readInput(options);
    if (!reading.Error.isEmpty())
        return nothingWritten(run, reading.Error);
    std::vector<TPaperTest> tests = PrintableTests(reading, options.Sheet.Questions);
    // Taken before the check for empty tests, so the report also reaches the caller when nothing
    // is written.
    run.Report = reading.Report;
    if (tests.empty())
        return nothingWritten(run, Tr::tr("no question to print: nothing was written"));
    if (!SheetFontInstalled())
        run.Report << Tr::tr("warning: the font %1 is not installed (package fonts-liberation): another font is used")
                          .arg(QString::fromLatin1(SheetFontFamily));

    TSheetOptions sheetOptions = options.Sheet;
    if (!options.SeedGiven)
        sheetOptions.Seed = NewSeed();
    const TSheet sheet = MakeSheet(std::move(tests), sheetOptions);
    const QPageSize::PageSizeId size = options.PageSize.value_or(LocalePageSize());

    QString error;
    int pages = 0;
    const bool written = options.Format == TOutputFormat::Pdf ? writePdf(sheet, options, size, pages, error)
                                                              : writeOdt(sheet, options, size, error);
    if (!written)
        return nothingWritten(run,
                              Tr::tr("cannot write %1 (%2): nothing was written").arg(shown(options.Output), error));

    QString summary =
        Tr::tr("%1: %n test(s)", nullptr, static_cast<int>(sheet.Tests.size())).arg(shown(options.Output));
    summary += QStringLiteral(", ") + Tr::tr("%n question(s)", nullptr, questionCount(sheet));
    summary += QStringLiteral(", ") + Tr::tr("%n variant(s)", nullptr, sheet.Options.Variants);
    // pages stays 0 for an ODT, whose summary then has no page count.
    if (pages > 0)
        summary += QStringLiteral(", ") + Tr::tr("%n page(s)", nullptr, pages);
    run.Report << summary;
    run.Report << Tr::tr("seed: %1").arg(sheet.Options.Seed);
    run.ExitCode = reading.LeftOut ? 1 : 0;
    return run;
}

} // namespace QuizPrint
