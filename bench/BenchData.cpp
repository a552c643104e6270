// SPDX-License-Identifier: MIT
#include "BenchData.h"

#include <QFile>
#include <array>
#include <cstdint>

namespace BenchData {

namespace {

// Czech words with and without diacritics, as questions and answers use them.
constexpr std::array<const char*, 48> kWords = {
    "který",   "město",  "řeka",     "hora",    "nejvyšší", "leží",  "kraj",        "republika", "století", "král",
    "založil", "bitva",  "rok",      "hlavní",  "sloh",     "slovo", "vyjmenovaná", "pravopis",  "číslo",   "součet",
    "rovnice", "délka",  "plocha",   "obvod",   "Praha",    "Brno",  "Ostrava",     "Vltava",    "Labe",    "Morava",
    "Sněžka",  "Šumava", "Karel",    "Václav",  "Přemysl",  "Jiří",  "Masaryk",     "husitský",  "gotický", "barokní",
    "zlatý",   "český",  "moravský", "slezský", "kolik",    "kde",   "kdy",         "proč",
};

// A small linear congruential generator with a fixed start, so every run writes the same files.
class Numbers {
public:
    // Advances the state modulo 2^64 and takes its top 31 bits, so the cast to int never turns
    // negative. The result lies in 0..n-1; n must be positive, as zero would divide by zero.
    int Next(int n)
    {
        FState = FState * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((FState >> 33) % static_cast<uint64_t>(n));
    }

private:
    // Each new object starts from this same state, so a function that makes its own generator
    // returns the same bytes on every call.
    uint64_t FState = 0x2545F4914F6CDD1Dull;
};

// Joins random words with single spaces until the text has minBytes bytes or maxWords words,
// whichever comes first. Sizes count UTF-8 bytes, not letters, and the last word may overshoot
// minBytes.
QByteArray words(Numbers& numbers, int minBytes, int maxWords)
{
    QByteArray text;
    for (int w = 0; w < maxWords && (w == 0 || text.size() < minBytes); ++w) {
        if (!text.isEmpty())
            text += ' ';
        text += kWords[static_cast<std::size_t>(numbers.Next(static_cast<int>(kWords.size())))];
    }
    return text;
}

QByteArray questionLine(Numbers& numbers, int index)
{
    // Draws whole lines until one has a fitting length. A rejected line has already moved the
    // generator on, so the next try gets other words.
    for (;;) {
        QByteArray line = QByteArray::number(index) + ". " + words(numbers, 30 + numbers.Next(40), 12) + '?';
        const int answers = 4 + numbers.Next(2);
        for (int a = 0; a < answers; ++a)
            line += ';' + words(numbers, 6 + numbers.Next(10), 3);
        // The size includes the number and the separators, but not the CR LF that the caller
        // appends.
        if (line.size() >= 80 && line.size() <= 150)
            return line;
    }
}

// Zero-based index of file n's first question. Multiplying before dividing spreads the remainder:
// files 1 to 4 start at 0, 33, 66 and 100, and n = Files + 1 gives Questions, the end of the last
// file.
int firstQuestion(int n)
{
    return (n - 1) * Questions / Files;
}

} // namespace

QByteArray FileName(int n)
{
    return "okruh" + QByteArray::number(n).rightJustified(2, '0') + ".txt";
}

QByteArray Catalogue()
{
    QByteArray ini = "[Tests]\r\nTimeout=1\r\nCount=" + QByteArray::number(Files) + "\r\nLimit=0\r\n";
    for (int n = 1; n <= Files; ++n) {
        ini += "[Test" + QByteArray::number(n) + "]\r\nTitle=Okruh " + QByteArray::number(n) +
               "\r\nFile=" + FileName(n) + "\r\nRating=" + QByteArray::number(1 + n % 3) + "\r\n";
    }
    return ini;
}

QByteArray QuestionFile(int n)
{
    Numbers numbers;
    // Each file draws its own stretch of numbers, so a file's text does not depend on the others.
    for (int skip = 0; skip < n * 97; ++skip)
        numbers.Next(2);
    QByteArray text;
    // Numbering runs on across the files: file 2 starts at q = 33, written as question 34.
    for (int q = firstQuestion(n); q < firstQuestion(n + 1); ++q)
        text += questionLine(numbers, q + 1) + "\r\n";
    return text;
}

QByteArray AllQuestions()
{
    QByteArray all;
    for (int n = 1; n <= Files; ++n)
        all += QuestionFile(n);
    return all;
}

QByteArray LongAnswersFileName(int answerBytes)
{
    return "long" + QByteArray::number(answerBytes) + ".txt";
}

QByteArray LongAnswersFile(int answerBytes)
{
    Numbers numbers;
    QByteArray text;
    for (int q = 1; q <= LongQuestions; ++q) {
        text += QByteArray::number(q) + ". " + words(numbers, 60, 12) + '?';
        // A word adds at least one byte, so the word limit never ends an answer before it has
        // answerBytes bytes.
        for (int a = 0; a < 5; ++a)
            text += ';' + words(numbers, answerBytes, answerBytes);
        text += "\r\n";
    }
    return text;
}

// Stops at the first failure and leaves the files already written. The directory must exist, since
// opening a file does not create it.
bool WriteFolder(const QString& directory)
{
    const QString dir = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    auto write = [&dir](const QByteArray& name, const QByteArray& bytes) {
        QFile file(dir + QString::fromLatin1(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    };
    if (!write("Test.ini", Catalogue()))
        return false;
    for (int n = 1; n <= Files; ++n) {
        if (!write(FileName(n), QuestionFile(n)))
            return false;
    }
    if (!write(AllInOneFile, AllQuestions()))
        return false;
    for (const int bytes : LongAnswerBytes) {
        if (!write(LongAnswersFileName(bytes), LongAnswersFile(bytes)))
            return false;
    }
    return true;
}

} // namespace BenchData
