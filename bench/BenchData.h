// SPDX-License-Identifier: MIT
#pragma once
// The material the benchmarks load: a catalogue of 30 tests whose question files hold 1000
// questions in all. Lines look like real ones (Czech words in UTF-8, 80 to 150 bytes, four or
// five answers, CR LF) and are the same on every run.

#include <QByteArray>
#include <QString>

namespace BenchData {

constexpr int Files = 30;
constexpr int Questions = 1000;

// The name of question file n (1..Files) as the catalogue gives it.
QByteArray FileName(int n);
// "Test.ini" listing the Files question files.
QByteArray Catalogue();
// The text of question file n (1..Files): its share of the Questions lines.
QByteArray QuestionFile(int n);
// One file holding all Questions lines of the question files, in their order, and its text.
inline constexpr char AllInOneFile[] = "vse.txt";
QByteArray AllQuestions();
// A file of LongQuestions questions, each with five answers of about `answerBytes` bytes.
constexpr int LongQuestions = 50;
QByteArray LongAnswersFileName(int answerBytes);
QByteArray LongAnswersFile(int answerBytes);
// The answer lengths the long files come in.
inline constexpr int LongAnswerBytes[] = {300, 2000};

// Writes the catalogue, every question file, the one file of all questions and the files of
// long answers into directory; false on a write failure.
bool WriteFolder(const QString& directory);

} // namespace BenchData
