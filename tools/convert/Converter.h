// SPDX-License-Identifier: MIT
#pragma once
// The run of quiz-convert: question banks of other programs (GIFT, Moodle XML, Aiken, CSV, QTI, spreadsheets)
// into a program folder of the trainer (question files and their tests in Test.ini), and a
// question file or a whole folder out into those formats. The command (main.cpp) parses its
// arguments and prints what a run reports; the tests call the same functions.
//
// The texts are English in the source and go through Qt's translation system (context
// "QuizConvert"): translations/quiz_cs.ts holds the Czech ones.

#include "Bank.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace QuizConvert {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(QuizConvert)
};

// -o's name for standard output, where an export can go.
inline constexpr char StandardOutput[] = "-";

struct TOptions {
    bool Help = false;
    bool Version = false;
    QByteArray Output; // -o: the folder of a conversion, the file of an export ("-": standard output)
    std::optional<QString> Title;
    std::optional<int32_t> Rating;
    bool Windows1250 = false;
    bool KeepPictures = false; // --keep-pictures
    bool Replace = false;      // --replace: a test of the same title gets the new questions
    Formats::TCategories Categories = Formats::TCategories::Each; // --tests
    std::optional<Formats::TFormat> From;
    std::optional<Formats::TFormat> To; // set: an export
    std::vector<QByteArray> Inputs;     // as the file system names them
};

// Reads the arguments (without the program's name). On a usage error the result is empty and
// error says what is wrong.
std::optional<TOptions> ParseArguments(const std::vector<QByteArray>& arguments, QString& error);

QString Usage();

// What a run tells: the report (standard output) and the message of an error that stopped it
// (standard error, empty when none).
struct TRun {
    int ExitCode = 0; // 0 all converted, 1 some questions left out, 2 nothing written
    QStringList Report;
    QString Error;
    bool ReportToStandardError = false; // the export itself went to standard output
};

// A conversion into a program folder (options.To unset) or an export (set).
TRun Run(const TOptions& options);

// The file name a test's questions get, from its title: ASCII letters (accents dropped) and
// digits in lower case, any other run of characters a "-"; "test" when nothing is left. The
// extension ".txt" is added.
QByteArray FileNameForTitle(const QString& title);

// A catalogue title as the menu shows it: "&&" a "&", a single "&" (an accelerator) dropped;
// and back: every "&" doubled.
QString ShownTitle(const QString& catalogueTitle);
QString CatalogueTitle(const QString& shownTitle);

} // namespace QuizConvert
