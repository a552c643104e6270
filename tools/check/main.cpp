// quiz-check: checks a program folder's catalogue and question files for authors.
//
// Usage: quiz-check [FOLDER]   (default: the current directory)
// Exit status: 0 nothing (or only notes) found, 1 findings, 2 usage error.

#include "Checker.h"

#include <QCoreApplication>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

const char* const Usage = R"(Usage: quiz-check [FOLDER]

Checks a program folder of the trainer (default: the current directory): the catalogue
Test.ini and every question file it names, read the way the trainer reads them. Each
finding is printed as FILE:LINE: error|warning: MESSAGE, followed by a summary line.
Nothing is written: the folder stays as it is.

Errors (a run breaks):
  - Test.ini missing; a question file missing, a directory, not readable, or an empty File
  - a question without a right answer (field 2 empty)
  - more than 1000 questions in a test, or in all tests together ("Vše")
  - text that is neither UTF-8 nor Windows-1250: control bytes, bytes undefined in
    Windows-1250 (0x81 0x83 0x88 0x90 0x98), broken UTF-8
  - a line longer than 1 MiB, or more than 16 MiB of text in one load; a read error
Warnings:
  - gaps between answers, repeated answers, a question with no or only one answer
  - fields after the sixth, an empty question field, lone LF bytes inside a line
  - a Ctrl+Z byte before the end of a file, a file mixing UTF-8 and Windows-1250
  - Timeout, Count, Limit or Rating not a number or out of range, and what the trainer uses
  - [TestN] sections missing or never read, repeated sections and keys, unknown keys
  - titles missing, empty, repeated, "-" (a separator) or with "&" (an accelerator)
  - files named by two tests, files without questions
Notes (nothing to mend):
  - a UTF-8 byte-order mark, which the trainer skips; a file saved as UTF-16, which the
    trainer converts to UTF-8

Options:
  -h, --help   show this help and exit

Exit status: 0 when nothing but notes was found, 1 when anything else was, 2 on a usage
error.
)";

void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
}

int usageError(const QString& message)
{
    print(stderr, QStringLiteral("quiz-check: ") + message);
    print(stderr, QStringLiteral("Try 'quiz-check --help'."));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The folder is taken as the bytes given, so that a name that is not valid UTF-8 works.
    std::vector<QByteArray> folders;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && (argument == "--help" || argument == "-h")) {
            std::fputs(Usage, stdout);
            return 0;
        } else if (!optionsEnd && argument.startsWith('-') && argument != "-") {
            return usageError(QStringLiteral("unknown option '%1'").arg(QString::fromLocal8Bit(argument)));
        } else {
            folders.push_back(argument);
        }
    }
    if (folders.size() > 1)
        return usageError(QStringLiteral("give at most one folder"));
    const QByteArray folder = folders.empty() ? QByteArray(".") : folders.front();
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0)
        return usageError(QStringLiteral("'%1' does not exist").arg(QString::fromLocal8Bit(folder)));
    if (!S_ISDIR(info.st_mode))
        return usageError(QStringLiteral("'%1' is not a directory").arg(QString::fromLocal8Bit(folder)));

    const std::vector<QuizCheck::Finding> findings = QuizCheck::CheckFolder(folder);
    for (const QuizCheck::Finding& f : findings)
        print(stdout, QuizCheck::FormatFinding(f));
    print(stdout, QuizCheck::FormatSummary(findings));
    return QuizCheck::NeedsAttention(findings) ? 1 : 0;
}
