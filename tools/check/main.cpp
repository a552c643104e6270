// SPDX-License-Identifier: MIT
// quiz-check: checks a program folder's catalogue and question files for authors.
//
// Usage: quiz-check [FOLDER]   (default: the current directory); --help, --version
// Exit status: 0 nothing (or only notes) found, 1 findings, 2 usage error.
// It speaks Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), English otherwise.

#include "Checker.h"

#include "CommandLine.h"
#include "Graphics.h"
#include "HeadlessApplication.h"
#include "Translations.h"

#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

using QuizCheck::Tr;

// The whole help is one translatable string, so a translation can lay out its lines anew. It ends
// without a line break because print adds one.
QString usage()
{
    return Tr::tr("Usage: quiz-check [FOLDER]\n"
                  "\n"
                  "Checks a program folder of the trainer (default: the current directory): the catalogue\n"
                  "Test.ini and every question file it names, read the way the trainer reads them. Each\n"
                  "finding is printed as FILE:LINE: error|warning|note: MESSAGE, followed by a summary line.\n"
                  "Nothing is written: the folder stays as it is.\n"
                  "\n"
                  "Errors (a run breaks):\n"
                  "  - Test.ini missing or longer than 16 MiB; a question file missing, a directory, not\n"
                  "    readable, or an empty File\n"
                  "  - a question without a right answer (field 2 empty)\n"
                  "  - more than 1000 questions in a test, or in all tests together (\"Vše\")\n"
                  "  - text that is neither UTF-8 nor Windows-1250: control bytes, bytes undefined in\n"
                  "    Windows-1250 (0x81 0x83 0x88 0x90 0x98), broken UTF-8\n"
                  "  - a line longer than 1 MiB, or more than 16 MiB of text in one load; a read error\n"
                  "Warnings:\n"
                  "  - gaps between answers, repeated answers, a question with no or only one answer\n"
                  "  - fields after the sixth, an empty question field, lone LF bytes inside a line\n"
                  "  - a Ctrl+Z byte before the end of a file, a file mixing UTF-8 and Windows-1250\n"
                  "  - Timeout, Count, Limit or Rating not a number or out of range, and what the trainer uses\n"
                  "  - [TestN] sections missing or never read, repeated sections and keys, unknown keys\n"
                  "  - titles missing, empty, repeated, \"-\" (a separator) or with \"&\" (an accelerator)\n"
                  "  - files named by two tests, files without questions\n"
                  "  - a question or answer too long for its box at the default window width (the trainer\n"
                  "    shows it with a scroll bar)\n"
                  "Notes (nothing to mend):\n"
                  "  - a UTF-8 byte-order mark, which the trainer skips; a file saved as UTF-16, which the\n"
                  "    trainer converts to UTF-8\n"
                  "  - a correction file Test.fix left incomplete by a save that was cut short, while a copy\n"
                  "    of its earlier content waits for the trainer to put it back when it starts\n"
                  "\n"
                  "Options:\n"
                  "  -h, --help      show this help and exit\n"
                  "  -v, --version   show the version and exit\n"
                  "\n"
                  "Exit status: 0 when nothing but notes was found, 1 when anything else was, 2 on a usage\n"
                  "error.\n"
                  "\n"
                  "The messages are in Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), in English\n"
                  "otherwise.");
}

// Writes UTF-8 whatever the locale's encoding is, by byte count rather than as a C string, and
// ends the text with a line break.
void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
}

// Returns the exit status 2, so main can report and leave in one statement. The message goes to
// stderr, which keeps stdout for findings, help and version.
int usageError(const QString& message)
{
    // The program's name stays outside the translated text, so translators get the bare message.
    print(stderr, QStringLiteral("quiz-check: ") + message);
    print(stderr, Tr::tr("Try 'quiz-check --help'."));
    return 2;
}

} // namespace

// Reads all arguments, settles on one folder, makes sure it is a directory, and only then runs the
// check. Statuses 0 and 1 are thus left to a check that ran; every earlier failure gives 2.
int main(int argc, char** argv)
{
    // The fit of a text in its box is measured in the window's font, which needs a
    // QGuiApplication.
    const auto application = MakeHeadlessApplication(argv[0]);
    Application::InitFont();
    // Comes before the arguments are read, because the help and the usage errors are translated
    // texts too.
    Application::LoadTranslations();

    // The folder is taken as the bytes given, so that a name that is not valid UTF-8 works.
    std::vector<QByteArray> folders;
    // Set by the first "--". From then on each argument is a folder, so a folder whose name starts
    // with "-" can be given as "-- -name".
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && (argument == "--help" || argument == "-h")) {
            // Acts at once, so arguments after it are not looked at. An unknown option before it
            // still wins: "--bad --help" ends with status 2.
            print(stdout, usage());
            return 0;
        } else if (!optionsEnd && (argument == "--version" || argument == "-v")) {
            print(stdout, CommandLine::VersionText(QStringLiteral("quiz-check")));
            // A lone "-" is not an option here: it falls through and is taken as a folder of that
            // name.
            return 0;
        } else if (!optionsEnd && argument.startsWith('-') && argument != "-") {
            // The conversion from the locale's encoding is for the message alone; the folder
            // itself is passed on as raw bytes.
            return usageError(Tr::tr("unknown option '%1'").arg(QString::fromLocal8Bit(argument)));
        } else {
            folders.push_back(argument);
        }
    }
    // Tested after the loop, not while folders are collected, so "a b --help" still shows the help
    // instead of this error.
    if (folders.size() > 1)
        return usageError(Tr::tr("give at most one folder"));
    // No argument means the current directory. An empty argument is not the same: it is kept as a
    // folder name, and stat fails on it.
    const QByteArray folder = folders.empty() ? QByteArray(".") : folders.front();
    struct stat info { };
    // stat follows symbolic links, so a link to a directory passes this test and the next one.
    if (::stat(folder.constData(), &info) != 0)
        return usageError(Tr::tr("'%1' does not exist").arg(QString::fromLocal8Bit(folder)));
    if (!S_ISDIR(info.st_mode))
        return usageError(Tr::tr("'%1' is not a directory").arg(QString::fromLocal8Bit(folder)));

    const std::vector<QuizCheck::Finding> findings = QuizCheck::CheckFolder(folder);
    for (const QuizCheck::Finding& f : findings)
        print(stdout, QuizCheck::FormatFinding(f));
    // Printed even when there are no findings, so a run over a faultless folder still gives a line
    // of output.
    print(stdout, QuizCheck::FormatSummary(findings));
    // The status depends on the kind of findings, not on their number: as the help promises, a run
    // that found only notes ends with 0.
    return QuizCheck::NeedsAttention(findings) ? 1 : 0;
}
