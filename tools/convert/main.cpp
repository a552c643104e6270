// SPDX-License-Identifier: MIT
// quiz-convert: question banks of other programs (GIFT, Moodle XML, Aiken, CSV) into a
// program folder of the trainer, and back out. See Converter.h and quiz-convert(1).
//
// It speaks Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), English otherwise, and
// needs no display.

#include "Converter.h"

#include "CommandLine.h"
#include "Translations.h"

#include <QCoreApplication>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Application::LoadTranslations();

    // The arguments as the bytes given, so that a file name that is not valid UTF-8 works.
    std::vector<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    QString error;
    const std::optional<QuizConvert::TOptions> options = QuizConvert::ParseArguments(arguments, error);
    if (!options) {
        CommandLine::Print(stderr, QStringLiteral("quiz-convert: ") + error);
        CommandLine::Print(stderr, QuizConvert::Tr::tr("Try 'quiz-convert --help'."));
        return 2;
    }
    if (options->Help) {
        CommandLine::Print(stdout, QuizConvert::Usage());
        return 0;
    }
    if (options->Version) {
        CommandLine::Print(stdout, CommandLine::VersionText(QStringLiteral("quiz-convert")));
        return 0;
    }
    const QuizConvert::TRun run = QuizConvert::Run(*options);
    for (const QString& line : run.Report)
        CommandLine::Print(run.ReportToStandardError ? stderr : stdout, line);
    if (!run.Error.isEmpty())
        CommandLine::Print(stderr, QStringLiteral("quiz-convert: ") + run.Error);
    return run.ExitCode;
}
