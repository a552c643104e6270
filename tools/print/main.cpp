// SPDX-License-Identifier: MIT
// quiz-print: a program folder's tests, or one question file, as a test on paper (PDF or ODT)
// with variants and an answer key. See Printer.h and quiz-print(1).
//
// It speaks Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), English otherwise, and
// needs no display.

#include "Printer.h"
#include "PrintTexts.h"

#include "CommandLine.h"
#include "HeadlessApplication.h"
#include "Translations.h"

#include <vector>

int main(int argc, char** argv)
{
    // Fonts and painting need a QGuiApplication.
    const auto application = MakeHeadlessApplication(argv[0]);
    Application::LoadTranslations();

    // The arguments as the bytes given, so that a file name that is not valid UTF-8 works.
    std::vector<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    QString error;
    const std::optional<QuizPrint::TOptions> options = QuizPrint::ParseArguments(arguments, error);
    if (!options) {
        CommandLine::Print(stderr, QStringLiteral("quiz-print: ") + error);
        CommandLine::Print(stderr, QuizPrint::Tr::tr("Try 'quiz-print --help'."));
        return 2;
    }
    if (options->Help) {
        CommandLine::Print(stdout, QuizPrint::Usage());
        return 0;
    }
    if (options->Version) {
        CommandLine::Print(stdout, CommandLine::VersionText(QStringLiteral("quiz-print")));
        return 0;
    }
    const QuizPrint::TRun run = QuizPrint::Run(*options);
    for (const QString& line : run.Report)
        CommandLine::Print(stdout, line);
    if (!run.Error.isEmpty())
        CommandLine::Print(stderr, QStringLiteral("quiz-print: ") + run.Error);
    return run.ExitCode;
}
