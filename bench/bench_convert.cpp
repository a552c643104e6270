// SPDX-License-Identifier: MIT
// The reading of a bank by quiz-convert, in the process, against a plain read of the same file:
// a bank of 10,000 and of 100,000 questions in each format is read into question lines (read,
// checked, cleaned: BM_Read), against the same file read and split into lines with
// std::getline (for Moodle XML: a bare QXmlStreamReader pass; for the formats in a ZIP archive,
// QTI, .xlsx and .ods: a bare QXmlStreamReader pass over the archive's XML members, held
// uncompressed in memory beforehand), measured in the same run. What a
// user waits for, the whole conversion as a process, is measured by bench/convert-bench.sh
// against bench/convert_floor.cpp; this row shows how the reading alone grows with the bank.
//
// The machine is shared, and its speed changes from second to second with what others run:
// two medians taken apart would compare two moments. So subject and reference run in pairs,
// back to back, taking turns at going first, and each pair gives the ratio of their times;
// the counter "ratio" is the median of a repetition's pairs. "ms" and "plain_ms" are the
// medians of the two times; the benchmark's own time is the subject's.
//
// Run:  quiz-bench-convert --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//       quiz-bench-convert --write-banks DIR N [QUESTION_FILE...]
//           writes the banks of N questions into DIR (bench/convert-bench.sh converts them);
//           with question files, the texts are their questions and answers, taken in turn,
//           instead of the generated ones

#include "BenchMachine.h"

#include "Formats.h"
#include "QuestionFileFormat.h"
#include "TextFiles.h"
#include "ZipArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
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

// The texts of a bank: generated from the words above, or the questions of sample question
// files, taken in turn. Answers()[0] is the right one.
class TTexts {
public:
    bool ReadSamples(const std::vector<QByteArray>& files)
    {
        for (const QByteArray& path : files) {
            TTextReader reader;
            if (!reader.Open(path))
                return false;
            Formats::TBank bank;
            Formats::ReadQuestionFile(reader, bank);
            for (const Formats::TBankTest& test : bank.Tests()) {
                Formats::ForEachQuestion(test, [this](const Formats::TBankQuestion& q, int) {
                    std::vector<QByteArray> texts{q.Text.toByteArray()};
                    for (int k = 0; k < q.AnswerCount; ++k)
                        texts.push_back(q.Answers[k].toByteArray());
                    FSamples.push_back(texts);
                });
            }
        }
        return !FSamples.empty();
    }

    QByteArray Question(int i) const
    {
        if (!FSamples.empty())
            return sample(i).front();
        return "Otázka " + QByteArray::number(i) + ": " + words(i, 6) + "?";
    }

    std::vector<QByteArray> Answers(int i) const
    {
        if (!FSamples.empty())
            return {sample(i).begin() + 1, sample(i).end()};
        std::vector<QByteArray> answers;
        for (int k = 1; k <= 4; ++k)
            answers.push_back(words(i + k, 2) + ' ' + QByteArray::number(k));
        return answers;
    }

private:
    const std::vector<QByteArray>& sample(int i) const
    {
        return FSamples[static_cast<std::size_t>(i) % FSamples.size()];
    }

    std::vector<std::vector<QByteArray>> FSamples;
};

// A text as a program writing GIFT writes it: the bytes that mark answers escaped (the
// generated texts have none of them).
QByteArray giftText(QByteArray text)
{
    for (const char* c : {"\\", "~", "=", "#", "{", "}"})
        text.replace(c, QByteArray("\\") + c);
    return text;
}

// A text in HTML (the generated texts need no entities).
QByteArray htmlText(QByteArray text)
{
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
}

// A CSV cell, quoted when it must be.
QByteArray csvCell(const QByteArray& text)
{
    if (!text.contains('"') && !text.contains(';'))
        return text;
    return '"' + QByteArray(text).replace("\"", "\"\"") + '"';
}

// A bank as the programs that write each format write it. GIFT and Moodle XML put the
// questions into ten categories (the trainer takes 30 tests at most).
QByteArray bank(const QString& format, int n, const TTexts& texts)
{
    const int perCategory = std::max(1, n / 10);
    QByteArray out;
    if (format == QLatin1String("gift")) {
        for (int i = 1; i <= n; ++i) {
            if ((i - 1) % perCategory == 0)
                out += "$CATEGORY: $course$/top/Výchozí/Kapitola " + QByteArray::number((i - 1) / perCategory + 1) +
                       "\n\n";
            out += "// question: " + QByteArray::number(i) + "  name: Q" + QByteArray::number(i) + "\n";
            const QByteArray question = giftText(texts.Question(i));
            if (i % 5 == 0)
                out += "::Q" + QByteArray::number(i) + "::[html]<p>" + htmlText(question) + "</p>{\n";
            else
                out += "::Q" + QByteArray::number(i) + "::" + question + "{\n";
            const std::vector<QByteArray> answers = texts.Answers(i);
            for (std::size_t k = 0; k < answers.size(); ++k) {
                const QByteArray answer = i % 5 == 0 ? htmlText(giftText(answers[k])) : giftText(answers[k]);
                out += k == 0 ? "\t=" + answer + "#Správně.\n" : "\t~" + answer + "\n";
            }
            out += "}\n\n";
        }
    } else if (format == QLatin1String("xml")) {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
        for (int i = 1; i <= n; ++i) {
            if ((i - 1) % perCategory == 0)
                out += "  <question type=\"category\">\n    <category>\n      <text>$course$/top/Výchozí/Kapitola " +
                       QByteArray::number((i - 1) / perCategory + 1) + "</text>\n    </category>\n  </question>\n";
            out += "  <question type=\"multichoice\">\n    <name>\n      <text>Q" + QByteArray::number(i) +
                   "</text>\n    </name>\n    <questiontext format=\"html\">\n      <text><![CDATA[<p>" +
                   htmlText(texts.Question(i)) +
                   "</p>]]></text>\n    </questiontext>\n    <generalfeedback format=\"html\">\n      <text></text>\n"
                   "    </generalfeedback>\n    <defaultgrade>1.0000000</defaultgrade>\n    <single>true</single>\n"
                   "    <shuffleanswers>true</shuffleanswers>\n";
            const std::vector<QByteArray> answers = texts.Answers(i);
            for (std::size_t k = 0; k < answers.size(); ++k)
                out += "    <answer fraction=\"" + QByteArray(k == 0 ? "100" : "0") +
                       "\" format=\"html\">\n      <text><![CDATA[<p>" + htmlText(answers[k]) +
                       "</p>]]></text>\n      <feedback format=\"html\">\n        <text></text>\n"
                       "      </feedback>\n    </answer>\n";
            out += "  </question>\n";
        }
        out += "</quiz>\n";
    } else if (format == QLatin1String("aiken")) {
        for (int i = 1; i <= n; ++i) {
            out += texts.Question(i) + "\r\n";
            const std::vector<QByteArray> answers = texts.Answers(i);
            for (std::size_t k = 0; k < answers.size(); ++k)
                out += char('A' + k) + QByteArray(". ") + answers[k] + "\r\n";
            out += "ANSWER: A\r\n\r\n";
        }
    } else {
        out += "Otázka;Správná odpověď;Chybná 1;Chybná 2;Chybná 3\r\n";
        for (int i = 1; i <= n; ++i) {
            const QByteArray question = texts.Question(i);
            out += (i % 10 == 0 ? "\"" + QByteArray(question).replace("\"", "\"\"") + " \"\"v uvozovkách\"\"\""
                                : csvCell(question));
            for (const QByteArray& answer : texts.Answers(i))
                out += ';' + csvCell(answer);
            out += "\r\n";
        }
    }
    return out;
}

// An XML text escaped.
QByteArray xmlText(QByteArray text)
{
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
}

// The members of a bank in a ZIP archive, as the programs that write each format write them:
// QTI as the converter exports it (a QTI 2.1 package, ten tests), a workbook of one sheet with
// shared strings, an OpenDocument spreadsheet.
std::vector<std::pair<QString, QByteArray>> archiveMembers(const QString& format, int n, const TTexts& texts)
{
    if (format == QLatin1String("qti")) {
        std::vector<Formats::TBankTest> tests;
        const int perCategory = std::max(1, n / 10);
        for (int i = 1; i <= n; ++i) {
            if ((i - 1) % perCategory == 0)
                tests.push_back({QStringLiteral("Kapitola %1").arg(tests.size() + 1), {}, {}, {}, false});
            QByteArray line = texts.Question(i);
            for (const QByteArray& answer : texts.Answers(i))
                line += ';' + answer;
            tests.back().Lines += line + "\r\n";
            tests.back().SourceLines.push_back(i);
        }
        QByteArray zip = Formats::WriteBank(Formats::TFormat::Qti, tests);
        return {{QStringLiteral("package.zip"), zip}};
    }
    if (format == QLatin1String("xlsx")) {
        QByteArray strings =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"http://schemas.openxmlformats.org/"
            "spreadsheetml/2006/main\">";
        QByteArray sheet =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"http://schemas.openxmlformats."
            "org/spreadsheetml/2006/main\"><sheetData>";
        int index = 0;
        for (int i = 1; i <= n; ++i) {
            std::vector<QByteArray> cells{texts.Question(i)};
            for (const QByteArray& answer : texts.Answers(i))
                cells.push_back(answer);
            sheet += "<row r=\"" + QByteArray::number(i) + "\">";
            for (std::size_t k = 0; k < cells.size(); ++k) {
                strings += "<si><t>" + xmlText(cells[k]) + "</t></si>";
                sheet += "<c r=\"" + QByteArray(1, char('A' + k)) + QByteArray::number(i) + "\" t=\"s\"><v>" +
                         QByteArray::number(index++) + "</v></c>";
            }
            sheet += "</row>";
        }
        return {{QStringLiteral("xl/sharedStrings.xml"), strings + "</sst>"},
                {QStringLiteral("xl/worksheets/sheet1.xml"), sheet + "</sheetData></worksheet>"}};
    }
    QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"Otázky\">";
    for (int i = 1; i <= n; ++i) {
        content += "<table:table-row>";
        std::vector<QByteArray> cells{texts.Question(i)};
        for (const QByteArray& answer : texts.Answers(i))
            cells.push_back(answer);
        for (const QByteArray& cell : cells)
            content += "<table:table-cell office:value-type=\"string\"><text:p>" + xmlText(cell) +
                       "</text:p></table:table-cell>";
        content += "</table:table-row>";
    }
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";
    return {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
            {QStringLiteral("content.xml"), content}};
}

QByteArray archiveBank(const QString& format, int n, const TTexts& texts)
{
    std::vector<std::pair<QString, QByteArray>> members = archiveMembers(format, n, texts);
    if (format == QLatin1String("qti"))
        return members.front().second;
    QByteArray zip;
    Formats::WriteZip(members, zip);
    return zip;
}

const char* const kFormats[] = {"gift", "xml", "aiken", "csv", "qti", "xlsx", "ods"};
const char* const kExtensions[] = {".gift", ".xml", ".txt", ".csv", ".zip", ".xlsx", ".ods"};
constexpr int kFormatCount = 7;
constexpr int kFirstArchive = 4;
constexpr int kSizes[] = {10000, 100000};

QString bankPath(const QString& directory, int format, int n)
{
    return directory + QStringLiteral("/bank-%1-%2%3").arg(kFormats[format]).arg(n).arg(kExtensions[format]);
}

bool writeBanks(const QString& directory, int n, const TTexts& texts = TTexts())
{
    for (int f = 0; f < kFormatCount; ++f) {
        const QString format = QLatin1String(kFormats[f]);
        QFile file(bankPath(directory, f, n));
        const QByteArray bytes = f >= kFirstArchive ? archiveBank(format, n, texts) : bank(format, n, texts);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0)
            return false;
    }
    return true;
}

// The banks, written once.
struct Banks {
    QTemporaryDir Dir;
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
                                     Formats::TFormat::Csv,  Formats::TFormat::Qti,       Formats::TFormat::Xlsx,
                                     Formats::TFormat::Ods};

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

// A bare pass of Qt's XML reader: every token read, none looked at.
bool bareXmlPass(QXmlStreamReader& xml)
{
    std::size_t tokens = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
    return !xml.hasError();
}

// The pass over a text in memory.
bool plainXmlText(const QByteArray& text)
{
    QXmlStreamReader xml(text);
    return bareXmlPass(xml);
}

// The XML members of an archive, uncompressed, in order.
std::vector<QByteArray> xmlMembers(const QString& path)
{
    QFile file(path);
    std::vector<QByteArray> texts;
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    Formats::TZipArchive zip(file);
    Formats::TBank bank;
    if (!zip.Open(bank))
        return texts;
    for (int i = 0; i < static_cast<int>(zip.Names().size()); ++i) {
        QByteArray text;
        if (zip.Names()[static_cast<std::size_t>(i)].endsWith(QStringLiteral(".xml")) && zip.Read(i, text, bank))
            texts.push_back(text);
    }
    return texts;
}

// The reference for Moodle XML: a bare pass of Qt's XML reader over the file.
bool plainXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    return bareXmlPass(xml);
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
// and reference() return false when they failed.
template <class Subject, class Reference>
void runPaired(benchmark::State& state, Subject subject, Reference reference)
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
            s = timed(subject, ok);
            r = timed(reference, ok);
        } else {
            r = timed(reference, ok);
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
    const std::vector<QByteArray> members = format >= kFirstArchive ? xmlMembers(path) : std::vector<QByteArray>();
    return [format, path, local, members] {
        if (format >= kFirstArchive) {
            bool ok = !members.empty();
            for (const QByteArray& text : members)
                ok = plainXmlText(text) && ok;
            return ok;
        }
        if (format == 1)
            return plainXml(path);
        plainLines(local);
        return true;
    };
}

// The reading of a conversion, without the files written: the bank read, checked and cleaned
// into question lines.
void BM_Read(benchmark::State& state)
{
    const int format = int(state.range(0));
    const int n = int(state.range(1));
    const QByteArray input = QFile::encodeName(bankPath(banks().Dir.path(), format, n));
    const auto read = [&] {
        Formats::TBank bank(QStringLiteral("bank"));
        return Formats::ReadBankFile(kReaders[format], input, bank) && bank.QuestionCount() == n;
    };
    runPaired(state, read, referenceOf(format, n));
}

void formatsAndSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"format", "questions"});
    for (int f = 0; f < kFormatCount; ++f) {
        for (const int n : kSizes)
            b->Args({f, n});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Read)->Apply(formatsAndSizes)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::string(argv[1]) == "--write-banks") {
        TTexts texts;
        if (argc > 4 && !texts.ReadSamples(std::vector<QByteArray>(argv + 4, argv + argc))) {
            std::fprintf(stderr, "no questions in the sample files\n");
            return 1;
        }
        if (!writeBanks(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), texts)) {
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
