// SPDX-License-Identifier: MIT
// quiz-convert against a plain read of the same bank: a bank of 10,000 and of 20,000 questions
// in each format is read into question lines (read, checked, cleaned: BM_Read) and converted
// into a fresh program folder (that, and the question files and Test.ini written: BM_Convert),
// beside the same file read line by line with std::getline (for Moodle XML: a bare
// QXmlStreamReader pass), measured in the same run. The two sizes show how the time grows with
// the bank (the time per question is a counter).
//
// Run:  quiz-bench-convert --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//       quiz-bench-convert --write-banks DIR N   writes the banks of N questions into DIR
//                                                 (bench/convert-memory.sh measures them)

#include "Converter.h"

#include "formats/Formats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace {

// Czech words for texts of realistic length (80 to 150 bytes a question with its answers).
const char* const kWords[] = {"řeka", "hora", "město", "který", "kolik", "proč", "žije", "největší", "nejdelší",
                              "leží", "protéká", "hlavní", "Čech", "Moravy", "kraj", "rok", "století", "král",
                              "bitva", "zákon", "číslo", "součet", "rovnice", "buňka", "prvek", "sloučenina"};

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

QByteArray question(int i) { return "Otázka " + QByteArray::number(i) + ": " + words(i, 6) + "?"; }
QByteArray answer(int i, int k) { return words(i + k, 2) + ' ' + QByteArray::number(k); }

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
                out += "    <answer fraction=\"" + QByteArray(k == 1 ? "100" : "0") + "\" format=\"html\">\n      <text><![CDATA[<p>" +
                       answer(i, k) + "</p>]]></text>\n      <feedback format=\"html\">\n        <text></text>\n"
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

void BM_Convert(benchmark::State& state)
{
    const int format = int(state.range(0));
    const int n = int(state.range(1));
    const QByteArray input = QFile::encodeName(bankPath(banks().Dir.path(), format, n));
    const QString folder = banks().Out.path() + QStringLiteral("/folder");
    for (auto _ : state) {
        state.PauseTiming();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        state.ResumeTiming();
        QuizConvert::TOptions options;
        options.Output = QFile::encodeName(folder);
        options.Inputs = {input};
        const QuizConvert::TRun run = QuizConvert::Run(options);
        if (run.ExitCode != 0)
            state.SkipWithError(qPrintable(run.Error + run.Report.join(QLatin1Char('\n'))));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The conversion itself, without the files written: the bank read, checked and cleaned into
// question lines.
void BM_Read(benchmark::State& state)
{
    const int format = int(state.range(0));
    const int n = int(state.range(1));
    const QByteArray input = QFile::encodeName(bankPath(banks().Dir.path(), format, n));
    const Formats::TFormat formats[] = {Formats::TFormat::Gift, Formats::TFormat::MoodleXml, Formats::TFormat::Aiken,
                                        Formats::TFormat::Csv};
    for (auto _ : state) {
        Formats::TBank bank(QStringLiteral("bank"));
        if (!Formats::ReadBankFile(formats[format], input, bank) || bank.QuestionCount() != n)
            state.SkipWithError("the bank does not read as its questions");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The reference: the same file read line by line, each line's length summed.
void BM_PlainLines(benchmark::State& state)
{
    const int format = int(state.range(0));
    const int n = int(state.range(1));
    const std::string path = QFile::encodeName(bankPath(banks().Dir.path(), format, n)).toStdString();
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        std::string line;
        std::size_t bytes = 0;
        while (std::getline(file, line))
            bytes += line.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The reference for Moodle XML: a bare pass of Qt's XML reader over the file.
void BM_PlainXml(benchmark::State& state)
{
    const int n = int(state.range(1));
    const QString path = bankPath(banks().Dir.path(), 1, n);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        std::size_t tokens = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
        if (xml.hasError())
            state.SkipWithError("the XML bank is not well-formed");
        benchmark::DoNotOptimize(tokens);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void formatsAndSizes(benchmark::internal::Benchmark* b, bool xmlOnly)
{
    b->ArgNames({"format", "questions"});
    for (int f = 0; f < 4; ++f) {
        if (xmlOnly && f != 1)
            continue;
        for (const int n : kSizes)
            b->Args({f, n});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Read)->Apply([](auto* b) { formatsAndSizes(b, false); });
BENCHMARK(BM_Convert)->Apply([](auto* b) { formatsAndSizes(b, false); });
BENCHMARK(BM_PlainLines)->Apply([](auto* b) { formatsAndSizes(b, false); });
BENCHMARK(BM_PlainXml)->Apply([](auto* b) { formatsAndSizes(b, true); });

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
