// quiz-check: checks a program folder's catalogue and question files for authors.
//
// Usage: quiz-check [FOLDER]   (default: the current directory)
// Exit status: 0 nothing found, 1 findings, 2 usage error.

#include "Checker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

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
  - a file with LF line ends only (the trainer reads it as one line); a read error
Warnings:
  - gaps between answers, repeated answers, a question with no or only one answer
  - fields after the sixth, an empty question field, lone LF bytes inside a line
  - a Ctrl+Z byte before the end of a file, a file mixing UTF-8 and Windows-1250
  - Timeout, Count, Limit or Rating not a number or out of range, and what the trainer uses
  - [TestN] sections missing or never read, repeated sections and keys, unknown keys
  - titles missing, empty, repeated, "-" (a separator) or with "&" (an accelerator)
  - files named by two tests, files without questions

Options:
  -h, --help   show this help and exit

Exit status: 0 when nothing was found, 1 when anything was, 2 on a usage error.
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
    QStringList folders;
    bool optionsEnd = false;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString& argument : arguments) {
        if (!optionsEnd && argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            std::fputs(Usage, stdout);
            return 0;
        } else if (!optionsEnd && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            return usageError(QStringLiteral("unknown option '%1'").arg(argument));
        } else {
            folders << argument;
        }
    }
    if (folders.size() > 1)
        return usageError(QStringLiteral("give at most one folder"));
    const QString folder = folders.isEmpty() ? QDir::currentPath() : folders.first();
    const QFileInfo info(folder);
    if (!info.exists())
        return usageError(QStringLiteral("'%1' does not exist").arg(folder));
    if (!info.isDir())
        return usageError(QStringLiteral("'%1' is not a directory").arg(folder));

    const std::vector<QuizCheck::Finding> findings = QuizCheck::CheckFolder(folder);
    for (const QuizCheck::Finding& f : findings)
        print(stdout, QuizCheck::FormatFinding(f));
    print(stdout, QuizCheck::FormatSummary(findings));
    return findings.empty() ? 0 : 1;
}
