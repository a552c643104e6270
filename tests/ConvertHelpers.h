// SPDX-License-Identifier: MIT
#pragma once
// What the converter's tests share: a conversion into a test's folder, a run's report for a
// failure message, question lines, a bank's issues as "line:reason" for a table of cases, and
// the English texts the reports are compared in. Included by one source per test program.

#include "Converter.h"
#include "TestSupport.h"

#include "Application.h"
#include "Bank.h"

#include <QFile>
#include <QStringList>
#include <string>
#include <vector>

namespace ConvertTests {

inline const QString DataDir = QStringLiteral(QUIZ_CONVERT_DATA_DIR "/");

class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override { Application::LoadTranslations(QLocale(QLocale::English)); }
};

// Converts the inputs (a bare name: one of the sample banks) into the folder.
inline QuizConvert::TRun Convert(const ProgramFolder& folder, const QStringList& inputs,
                                 QuizConvert::TOptions options = {})
{
    options.Output = QFile::encodeName(folder.Path());
    for (const QString& input : inputs)
        options.Inputs.push_back(QFile::encodeName(input.contains(QLatin1Char('/')) ? input : DataDir + input));
    return QuizConvert::Run(options);
}

inline std::string Describe(const QuizConvert::TRun& run)
{
    return Str(run.Report.join(QLatin1Char('\n')) + QStringLiteral("\nerror: ") + run.Error);
}

inline QByteArray Lines(const std::vector<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

// The issues of a bank, each as "line:reason" with "s" (skipped) or "w", joined by spaces.
inline QString IssueList(const Formats::TBank& bank)
{
    QStringList list;
    for (const Formats::TIssue& issue : bank.Issues())
        list << QStringLiteral("%1:%2%3").arg(issue.Line).arg(int(issue.Reason)).arg(issue.Skipped ? "s" : "w");
    return list.join(QLatin1Char(' '));
}

inline QString Issue(int line, Formats::TReason reason, bool skipped = true)
{
    return QStringLiteral("%1:%2%3").arg(line).arg(int(reason)).arg(skipped ? "s" : "w");
}

// All question lines of a bank, test after test.
inline QByteArray AllLines(const Formats::TBank& bank)
{
    QByteArray lines;
    for (const Formats::TBankTest& test : bank.Tests())
        lines += test.Lines;
    return lines;
}

} // namespace ConvertTests
