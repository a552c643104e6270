// SPDX-License-Identifier: MIT
#pragma once
// The run of quiz-print: a program folder's tests (or one question file) as a test on paper,
// written as a PDF or an ODT document. The command (main.cpp) parses its arguments and prints
// what a run reports; the tests call the same functions.

#include "Sheet.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace QuizPrint {

enum class TOutputFormat { Pdf, Odt };

struct TOptions {
    bool Help = false;
    bool Version = false;
    QByteArray Output;                         // -o, as the file system names it
    TOutputFormat Format = TOutputFormat::Pdf; // from -o's extension
    TSheetOptions Sheet;                       // Seed is drawn when none was given
    bool SeedGiven = false;
    std::optional<QPageSize::PageSizeId> PageSize; // none: the locale's
    QByteArray Input;                              // a program folder or a question file
    QStringList Tests;                             // the tests of a folder to print, by number or title
};

// Reads the arguments (without the program's name). On a usage error the result is empty and
// error says what is wrong.
std::optional<TOptions> ParseArguments(const std::vector<QByteArray>& arguments, QString& error);

QString Usage();

struct TRun {
    int ExitCode = 0; // 0 all printed, 1 some questions or tests left out, 2 nothing written
    QStringList Report;
    QString Error; // why nothing was written; empty when the file was
};

TRun Run(const TOptions& options);

} // namespace QuizPrint
