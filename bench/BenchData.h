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
// Writes the catalogue and every question file into directory; false on a write failure.
bool WriteFolder(const QString& directory);

} // namespace BenchData
