// SPDX-License-Identifier: MIT
// quiz-convert against a plain read of the same bank: a bank of 10,000 and of 20,000 questions
// in each format is read into question lines (read, checked, cleaned: BM_Read) and converted
// into a fresh program folder (that, and the question files and Test.ini written: BM_Convert),
// each against the same file read and split into lines with std::getline (for Moodle XML: a
// bare QXmlStreamReader pass), measured in the same run.
//
// The machine is shared, and its speed changes from second to second with what others run:
// two medians taken apart would compare two moments. So subject and reference run in pairs,
// back to back, taking turns at going first, and each pair gives the ratio of their times;
// the counter "ratio" is the median of a repetition's pairs (BM_Read's target: 3 at most).
// "ms" and "plain_ms" are the medians of the two times; the benchmark's own time is the
// subject's. The two sizes show how the time grows with the bank.
//
// Run:  quiz-bench-convert --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//       quiz-bench-convert --write-banks DIR N   writes the banks of N questions into DIR
//                                                 (bench/convert-bench.sh measures their memory)

#include "BenchMachine.h"
#include "Converter.h"

#include "Formats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Czech words for texts of realistic length (80 to 150 bytes a question with its answers).
const char* const kWords[] = {"řeka",     "hora",     "město",   "který",   "kolik",     "proč",  "žije",
                              "největší", "nejdelší", "leží",    "protéká", "hlavní",    "Čech",  "Moravy",
                              "kraj",     "rok",      "století", "král",    "bitva",     "zákon", "číslo",
                              "součet",   "rovnice",  "buňka",   "prvek",   "sloučenina"};

QByteArray words(int seed, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += kWords[(seed * 7 + i * 13) % int(std::size(kWords))];
    }
    return text;
}

QByteArray question(int i)
{
    return "Otázka " + QByteArray::number(i) + ": " + words(i, 6) + "?";
}
QByteArray answer(int i, int k)
{
    return words(i + k, 2) + ' ' + QByteArray::number(k);
}

// A bank as the programs that write each format write it.
QByteArray bank(const QString& format, int n)
{
    QByteArray out;
    if (format == QLatin1String("gift")) {
        for (int i = 1; i <= n; ++i) {
            if (i % 1000 == 1)
                out += "$CATEGORY: $course$/top/Výchozí/Kapitola " + QByteArray::number(i / 1000 + 1) + "\n\n";
            out += "// question: " + QByteArray::number(i) + "  name: Q" + QByteArray::number(i) + "\n";
            if (i % 5 == 0)
                out += "::Q" + QByteArray::number(i) + "::[html]<p>" + question(i) + "</p>{\n";
            else
                out += "::Q" + QByteArray::number(i) + "::" + question(i) + "{\n";
            out += "\t=" + answer(i, 1) + "#Správně.\n";
            for (int k = 2; k <= 4; ++k)
                out += "\t~" + answer(i, k) + "\n";
            out += "}\n\n";
        }
    } else if (format == QLatin1String("xml")) {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
        for (int i = 1; i <= n; ++i) {
            if (i % 1000 == 1)
                out += "  <question type=\"category\">\n    <category>\n      <text>$course$/top/Výchozí/Kapitola " +
                       QByteArray::number(i / 1000 + 1) + "</text>\n    </category>\n  </question>\n";
            out += "  <question type=\"multichoice\">\n    <name>\n      <text>Q" + QByteArray::number(i) +
                   "</text>\n    </name>\n    <questiontext format=\"html\">\n      <text><![CDATA[<p>" + question(i) +
                   "</p>]]></text>\n    </questiontext>\n    <generalfeedback format=\"html\">\n      <text></text>\n"
                   "    </generalfeedback>\n    <defaultgrade>1.0000000</defaultgrade>\n    <single>true</single>\n"
                   "    <shuffleanswers>true</shuffleanswers>\n";
            for (int k = 1; k <= 4; ++k)
                out += "    <answer fraction=\"" + QByteArray(k == 1 ? "100" : "0") +
                       "\" format=\"html\">\n      <text><![CDATA[<p>" + answer(i, k) +
                       "</p>]]></text>\n      <feedback format=\"html\">\n        <text></text>\n"
                       "      </feedback>\n    </answer>\n";
            out += "  </question>\n";
        }
        out += "</quiz>\n";
    } else if (format == QLatin1String("aiken")) {
        for (int i = 1; i <= n; ++i) {
            out += question(i) + "\r\n";
            for (int k = 1; k <= 4; ++k)
                out += char('A' + k - 1) + QByteArray(". ") + answer(i, k) + "\r\n";
            out += "ANSWER: A\r\n\r\n";
        }
    } else {
        out += "Otázka;Správná odpověď;Chybná 1;Chybná 2;Chybná 3\r\n";
        for (int i = 1; i <= n; ++i) {
            out += (i % 10 == 0 ? "\"" + question(i) + " \"\"v uvozovkách\"\"\"" : question(i));
            for (int k = 1; k <= 4; ++k)
                out += ';' + answer(i, k);
            out += "\r\n";
        }
    }
    return out;
}

const char* const kFormats[] = {"gift", "xml", "aiken", "csv"};
const char* const kExtensions[] = {".gift", ".xml", ".txt", ".csv"};
constexpr int kSizes[] = {10000, 20000};

QString bankPath(const QString& directory, int format, int n)
{
    return directory + QStringLiteral("/bank-%1-%2%3").arg(kFormats[format]).arg(n).arg(kExtensions[format]);
}

bool writeBanks(const QString& directory, int n)
{
    for (int f = 0; f < 4; ++f) {
        QFile file(bankPath(directory, f, n));
        if (!file.open(QIODevice::WriteOnly) || file.write(bank(QLatin1String(kFormats[f]), n)) < 0)
            return false;
    }
    return true;
}

// The banks, written once; the folders converted into go to memory where there is one.
struct Banks {
    QTemporaryDir Dir;
    QTemporaryDir Out{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/quiz-bench-XXXXXX") : QString()};
    Banks()
    {
        for (const int n : kSizes)
            writeBanks(Dir.path(), n);
    }
};

Banks& banks()
{
    static Banks b;
    return b;
}

const Formats::TFormat kReaders[] = {Formats::TFormat::Gift, Formats::TFormat::MoodleXml, Formats::TFormat::Aiken,
                                     Formats::TFormat::Csv};

// The reference: the file read and split into lines, each line's length summed.
void plainLines(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string line;
    std::size_t bytes = 0;
    while (std::getline(file, line))
        bytes += line.size();
    benchmark::DoNotOptimize(bytes);
}

// The reference for Moodle XML: a bare pass of Qt's XML reader over the file.
bool plainXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    std::size_t tokens = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
    return !xml.hasError();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Runs the subject and the reference of a bank in pairs (see the top of the file). subject()
// and reference() return false when they failed; prepare() runs untimed before each subject.
template <class Subject, class Reference, class Prepare>
void runPaired(benchmark::State& state, Subject subject, Reference reference, Prepare prepare)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto& f, bool& ok) {
        const Clock::time_point start = Clock::now();
        ok = f() && ok;
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> subjectTimes, referenceTimes, ratios;
    bool subjectFirst = false;
    bool ok = true;
    for (auto _ : state) {
        double s, r;
        if (subjectFirst) {
            prepare();
            s = timed(subject, ok);
            r = timed(reference, ok);
        } else {
            r = timed(reference, ok);
            prepare();
            s = timed(subject, ok);
        }
        subjectFirst = !subjectFirst;
        state.SetIterationTime(s);
        subjectTimes.push_back(s);
        referenceTimes.push_back(r);
        ratios.push_back(s / r);
    }
    if (!ok)
        state.SkipWithError("the bank does not convert as its questions, or the reference failed");
    state.counters["ratio"] = median(ratios); // every run has the same counters, as the CSV output needs
    state.counters["ms"] = 1000 * median(subjectTimes);
    state.counters["plain_ms"] = 1000 * median(referenceTimes);
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// The reference of a bank in its format.
auto referenceOf(int format, int n)
{
    const QString path = bankPath(banks().Dir.path(), format, n);
    const std::string local = QFile::encodeName(path).toStdString();
    return [format, path, local] {
        if (format == 1)
            return plainXml(path);
        plainLines(local);
        return true;
    };
}

// The conversion itself, without the files written: the bank read, checked and cleaned into
// question lines.
void BM_Read(benchmark::State& state)
{
    const int format = int(state.range(0));
    const int n = int(state.range(1));
    const QByteArray input = QFile::encodeName(bankPath(banks().Dir.path(), format, n));
    const auto read = [&] {
        Formats::TBank bank(QStringLiteral("bank"));
        return Formats::ReadBankFile(kReaders[format], input, bank) && bank.QuestionCount() == n;
    };
    runPaired(state, read, referenceOf(format, n), [] {});
}

// The whole run of the converter into a fresh folder: the above, the question files and
// Test.ini written. (The folder is emptied between runs, outside the time.)
void BM_Convert(benchmark::State& state)
{
    const int format = int(state.range(0));
    const int n = int(state.range(1));
    const QByteArray input = QFile::encodeName(bankPath(banks().Dir.path(), format, n));
    const QString folder = banks().Out.path() + QStringLiteral("/folder");
    QString error;
    const auto empty = [&] {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    };
    const auto convert = [&] {
        QuizConvert::TOptions options;
        options.Output = QFile::encodeName(folder);
        options.Inputs = {input};
        const QuizConvert::TRun run = QuizConvert::Run(options);
        if (run.ExitCode != 0)
            error = run.Error + run.Report.join(QLatin1Char('\n'));
        return run.ExitCode == 0;
    };
    runPaired(state, convert, referenceOf(format, n), empty);
    if (!error.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(error));
}

void formatsAndSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"format", "questions"});
    for (int f = 0; f < 4; ++f) {
        for (const int n : kSizes)
            b->Args({f, n});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Read)->Apply(formatsAndSizes)->UseManualTime();
BENCHMARK(BM_Convert)->Apply(formatsAndSizes)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--write-banks") {
        if (!writeBanks(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]))) {
            std::fprintf(stderr, "cannot write the banks into %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BenchMachine::AddToContext();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
