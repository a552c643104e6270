// SPDX-License-Identifier: MIT
#include "BankTransfer.h"

#include "EditorTexts.h"
#include "FolderDocument.h"

#include "BankInput.h"
#include "Converter.h"
#include "Exceptions.h"
#include "Formats.h"
#include "QuestionFileFormat.h"
#include "RunMessages.h"
#include "TextCodec.h"
#include "TextReader.h"
#include "TextWriter.h"

#include <QFileInfo>

namespace QuizEditor {

namespace {

// The most of a bank that is read: far beyond any bank of a school.
constexpr qint64 kMaxBankBytes = qint64(256) * 1024 * 1024;

// Takes what follows the last slash: "/home/a/bank.gift" gives "bank.gift". Without a slash
// lastIndexOf returns -1, so the cut starts at 0 and the whole path is kept.
QString shownName(const QByteArray& path)
{
    return ToDisplay(path.mid(path.lastIndexOf('/') + 1));
}

} // namespace

// The name decides first, and the bytes are looked at only when it tells nothing. An empty result
// means that neither did, which ImportBank turns into an error.
std::optional<Formats::TFormat> FormatOfBank(const QByteArray& path, const QByteArray& bytes)
{
    if (const std::optional<Formats::TFormat> format = Formats::FormatFromName(path))
        return format;
    // Only the first 64 KiB are examined. The min is needed because first() must not be asked for
    // more bytes than the array holds.
    return Formats::FormatFromContent(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 64 * 1024)));
}

// Every failure up to the macro returns with the document untouched. Lines and Skipped are filled
// as soon as the bank is read, so a report with an Error can still carry them.
TransferReport ImportBank(FolderDocument& document, const QByteArray& path)
{
    TransferReport report;
    const TFileBytes read = ReadFileBytes(path, kMaxBankBytes);
    if (read.Failure != TOpenFailure::None || !read.Whole) {
        // Whole picks the message. The limit is shown in MiB: 268435456 / 1048576 = 256.
        report.Error =
            read.Whole
                ? Tr::tr("The file %1 cannot be read.").arg(shownName(path))
                : Tr::tr("The file %1 is larger than %2 MiB.").arg(shownName(path)).arg(kMaxBankBytes / (1024 * 1024));
        return report;
    }
    const std::optional<Formats::TFormat> format = FormatOfBank(path, read.Bytes);
    if (!format) {
        report.Error = Tr::tr("The format of %1 is known neither from its name nor from its content (GIFT, Moodle "
                              "XML, Aiken, CSV).")
                           .arg(shownName(path));
        return report;
    }
    // completeBaseName drops only the last suffix, so "history.part1.gift" names the bank
    // "history.part1".
    Formats::TBank bank(QFileInfo(QFile::decodeName(path)).completeBaseName());
    Formats::ReadBank(*format, read.Bytes, bank);
    // The issues are copied before the count is checked, so that a bank without one usable
    // question still tells why each was left out.
    for (const Formats::TIssue& issue : bank.Issues())
        report.Lines << QuizConvert::issueLine(shownName(path), issue);
    report.Skipped = bank.SkippedCount();
    if (bank.QuestionCount() == 0) {
        report.Error = Tr::tr("The file %1 holds no question the trainer can ask.").arg(shownName(path));
        return report;
    }
    QUndoStack* stack = document.UndoStack();
    // What is pushed on the stack up to endMacro becomes one undo step. Both calls have to stay
    // paired, so nothing between them may return.
    stack->beginMacro(Tr::tr("import of %1").arg(shownName(path)));
    for (const Formats::TBankTest& test : bank.Tests()) {
        // A test left without questions gets no entry and no file, and is not counted.
        if (test.Count() == 0)
            continue;
        const int n = document.AddTestWithLines(QuizConvert::CatalogueTitle(test.Title), test.Lines,
                                                Tr::tr("new test %1").arg(test.Title));
        // 0 means that no test was added. The loop is left by break, not return, so that endMacro
        // still runs; the tests added before stay and are counted.
        if (n == 0)
            break;
        // Tests are numbered from 1, so 0 can stand for "none yet" and only the first number is
        // kept.
        if (report.FirstTest == 0)
            report.FirstTest = n;
        ++report.Tests;
        report.Questions += test.Count();
    }
    stack->endMacro();
    if (report.Tests == 0)
        report.Error = Tr::tr("No test could be added to the catalogue.");
    return report;
}

TransferReport ExportBank(const FolderDocument& document, int test, Formats::TFormat format, const QByteArray& path)
{
    TransferReport report;
    Formats::TBank bank;
    // Test 3 gives the range 3 to 3, and test 0 gives 1 to TestCount. An empty catalogue gives 1
    // to 0: the loop does not run and the check for questions below reports it.
    const int first = test > 0 ? test : 1;
    const int last = test > 0 ? test : document.TestCount();
    for (int n = first; n <= last; ++n) {
        const int file = document.FileOfTest(n);
        const QString title = QuizConvert::ShownTitle(ToDisplay(document.Test(n).Title));
        // A test without a file is told in the report and passed over; the other tests are still
        // written.
        if (file < 0) {
            report.Lines << Tr::tr("test %1 (%2) has no file").arg(n).arg(title);
            continue;
        }
        const QByteArray bytes = document.File(file).State.Text.Bytes();
        TTextReader reader;
        reader.OpenBytes(bytes);
        bank.StartTest(title);
        // One bank collects the issues of all the tests, so those of this file begin at the count
        // from before its reading. If earlier files left 2 issues, this one's start at index 2 and
        // are shown under its own name.
        const std::size_t before = bank.Issues().size();
        Formats::ReadQuestionFile(reader, bank);
        for (std::size_t i = before; i < bank.Issues().size(); ++i)
            report.Lines << QuizConvert::issueLine(document.ShownName(file), bank.Issues()[i]);
    }
    report.Questions = bank.QuestionCount();
    report.Skipped = bank.SkippedCount();
    // Checked before the target is opened, so that an export with nothing in it does not touch a
    // file already at the path.
    if (report.Questions == 0) {
        report.Error = Tr::tr("There is no question to write out.");
        return report;
    }
    // Failure comes in two ways: Open returns false, while later errors arrive as EInOutError. An
    // exception in Write skips Commit. Questions and Skipped are already set by then, so a caller
    // has to look at Error before believing the counts.
    try {
        TTextWriter writer;
        if (!writer.Open(path)) {
            report.Error = Tr::tr("The file %1 cannot be written.").arg(shownName(path));
            return report;
        }
        writer.Write(Formats::WriteBank(format, bank.Tests()));
        writer.Commit();
    } catch (const EInOutError& e) {
        report.Error = Tr::tr("The file %1 could not be written (%2).").arg(shownName(path), e.Message());
    }
    return report;
}

} // namespace QuizEditor
