// SPDX-License-Identifier: MIT
// quiz-print's layout of a test to PDF against Qt's own writing of the same text to PDF, in the
// same run: the benchmark catalogue's questions (Czech, 80 to 150 bytes a line, four or five
// answers), read as quiz-print reads a question file, made into one variant with its key and
// painted by PaintSheet onto a QPdfWriter in memory; the reference is the same sheet's text
// (header, questions, lettered answers, key) as one plain QTextDocument printed onto a
// QPdfWriter in memory, in the same font. 250 to 2000 questions show how each grows; the ODT of
// the same sheet is timed alone.
//
// Run:  quiz-bench-print --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "BenchData.h"
#include "BenchQtMain.h"

#include "OdtWriter.h"
#include "PrintTexts.h"
#include "Sheet.h"
#include "SheetPainter.h"
#include "SheetSource.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

using namespace QuizPrint;

// The benchmark's 1000 questions as quiz-print reads them, repeated for larger sizes.
const std::vector<TPaperQuestion>& questions()
{
    static const std::vector<TPaperQuestion> all = [] {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("vse.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(BenchData::AllQuestions()) < 0)
            qFatal("cannot write the questions");
        file.close();
        const TReading reading = ReadQuestionFileTest(QFile::encodeName(file.fileName()));
        if (reading.Tests.size() != 1)
            qFatal("the questions were not read");
        return reading.Tests.front().Questions;
    }();
    return all;
}

TSheet sheetOf(int count)
{
    TPaperTest test;
    test.Title = QStringLiteral("Zeměpis České republiky");
    for (int i = 0; i < count; ++i)
        test.Questions.push_back(questions()[static_cast<std::size_t>(i) % questions().size()]);
    TSheetOptions options;
    options.Seed = 2027;
    return MakeSheet({test}, options);
}

// The sheet's text as one plain document: what the sheet and its key print.
QString plainText(const TSheet& sheet)
{
    QString text;
    for (const TSheetTest& test : sheet.Tests) {
        const TVariant& variant = test.Variants.front();
        text += test.Test.Title + QLatin1Char(' ') + SheetText::Variant(variant.Name) + QLatin1Char('\n');
        text += SheetText::Name() + QLatin1Char(' ') + SheetText::Class() + QLatin1Char(' ') + SheetText::Date() +
                QLatin1Char('\n') + SheetText::Instructions() + QStringLiteral("\n\n");
        int number = 0;
        for (const TPlacedQuestion& q : variant.Questions) {
            const TPaperQuestion& question = test.Test.Questions[static_cast<std::size_t>(q.Question)];
            text += QString::number(++number) + QStringLiteral(". ") + question.Text + QLatin1Char('\n');
            for (std::size_t k = 0; k < q.Answers.size(); ++k)
                text += QString(Letter(static_cast<int>(k))) + QStringLiteral(") ") + question.Answers[q.Answers[k]] +
                        QLatin1Char('\n');
            text += QLatin1Char('\n');
        }
        text += SheetText::Key() + QLatin1Char('\n');
        number = 0;
        for (const TPlacedQuestion& q : variant.Questions)
            text += QStringLiteral("%1. %2 %3   ").arg(++number).arg(Letter(q.RightLetter)).arg(SheetText::Points(1));
    }
    return text;
}

void BM_PrintPdf(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        const TSheet sheet = sheetOf(count);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageLayout(SheetPageLayout(QPageSize::A4));
            benchmark::DoNotOptimize(PaintSheet(sheet, writer));
        }
        bytes = buffer.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["kB"] = static_cast<double>(bytes) / 1024;
}

void BM_QtPlainPdf(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QString text = plainText(sheetOf(count));
    qint64 bytes = 0;
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(SheetFont(11));
        document.setPlainText(text);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageLayout(SheetPageLayout(QPageSize::A4));
            document.print(&writer);
        }
        bytes = buffer.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["kB"] = static_cast<double>(bytes) / 1024;
}

void BM_PrintOdt(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = OdtDocument(sheetOf(count), QPageSize::A4).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["kB"] = static_cast<double>(bytes) / 1024;
}

} // namespace

BENCHMARK(BM_PrintPdf)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QtPlainPdf)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintOdt)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return BenchMachine::RunWithQt<QGuiApplication>(argc, argv, [] { benchmark::RunSpecifiedBenchmarks(); });
}
