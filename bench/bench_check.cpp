// SPDX-License-Identifier: MIT
// quiz-check's checks of one question file held in memory, as an editor runs them while the
// author types: the benchmark catalogue's 1000 questions in one file, every line checked and
// every text measured for its box in the trainer's font (a QGuiApplication, as quiz-check runs),
// against the trainer's own load of the same file from the same memory (TQuestionLoad with the
// same source of bytes), measured in the same run. The check without the measuring and the
// check of a whole folder held in memory (its catalogue naming that file) show where the time
// goes, and so does the measuring of the file's texts by the layout alone against the same with
// the bound that spares most layouts.
//
// Run:  quiz-bench-check --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "BenchData.h"
#include "BenchQtMain.h"
#include "Checker.h"
#include "QuestionChecks.h"

#include "Graphics.h"
#include "TextCodec.h"
#include "uLayout.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace QuizCheck;

// An empty folder on the disk, and the catalogue and the question file held in memory for it.
struct Material {
    QTemporaryDir Disk;
    FolderContent Folder{QFile::encodeName(Disk.path())};
    std::unique_ptr<TQuestionStore> Store = std::make_unique<TQuestionStore>();
    int32_t Count = 0;
    TQuestionLoad Load{*Store, Count, {}, Folder.Directory()};
    std::optional<BoxFonts> Fonts = WindowFonts();

    Material()
    {
        Folder.SetContent(CatalogueFileName, "[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=Vše\r\nFile=" +
                                                 QByteArray(BenchData::AllInOneFile) + "\r\n");
        Folder.SetContent(BenchData::AllInOneFile, BenchData::AllQuestions());
        Load.SetContentSource([this](const AnsiString& name) { return Folder.HeldContent(name); });
    }
};

Material& material()
{
    static Material m;
    return m;
}

// The checks of the file's lines and of the file, as CheckFolder runs them for its test, with
// the texts measured for their boxes or not.
void BM_CheckFile(benchmark::State& state)
{
    const bool measure = state.range(0) != 0;
    Material& m = material();
    if (measure && !m.Fonts) {
        state.SkipWithError("no QGuiApplication to measure texts with");
        return;
    }
    std::vector<Finding> findings;
    std::size_t questions = 0;
    for (auto _ : state) {
        findings.clear();
        m.Load.Begin();
        const QuestionFile file = CheckQuestionFile(QStringLiteral("vse.txt"), BenchData::AllInOneFile, m.Load,
                                                    measure ? &*m.Fonts : nullptr, findings);
        questions = file.QuestionLines.size();
        benchmark::DoNotOptimize(findings.data());
    }
    // The material's random answers repeat in a few lines: those findings are part of the work.
    state.SetLabel(std::to_string(findings.size()) + " findings");
    if (questions != BenchData::Questions)
        state.SkipWithError("the file was not read whole");
}

// The reference: the trainer's load of the same bytes into its store (a reload: the store
// holds the questions of the load before).
void BM_LoadFile(benchmark::State& state)
{
    Material& m = material();
    for (auto _ : state) {
        m.Load.Begin();
        m.Load.LoadQuestions(BenchData::AllInOneFile, 1);
        benchmark::DoNotOptimize(m.Count);
    }
    if (m.Count != BenchData::Questions)
        state.SkipWithError("the file did not load whole");
}

// The whole check of the folder: the catalogue, the file, and the loads of its test and of "Vše".
void BM_CheckFolder(benchmark::State& state)
{
    Material& m = material();
    std::vector<Finding> findings;
    for (auto _ : state) {
        findings = CheckFolder(m.Folder);
        benchmark::DoNotOptimize(findings.data());
    }
    state.SetLabel(std::to_string(findings.size()) + " findings");
    for (const Finding& f : findings) {
        if (f.Level == Severity::Error)
            state.SkipWithError("the folder did not load whole");
    }
}

// Where the measuring's time goes: every text of the file's questions measured for its box,
// by the layout alone (TextFitsMemo) and with the bound that spares it (TMemoFit).
void BM_FitTexts(benchmark::State& state)
{
    Material& m = material();
    if (!m.Fonts) {
        state.SkipWithError("no QGuiApplication to measure texts with");
        return;
    }
    const bool bounded = state.range(0) != 0;
    std::vector<std::pair<QString, bool>> texts; // the text shown, and whether it is a question
    QuestionLine line;
    int n = 0;
    for (const QByteArray& bytes : BenchData::AllQuestions().split('\n')) {
        line.Take(bytes.trimmed(), ++n);
        if (!line.IsQuestion)
            continue;
        texts.emplace_back(ToDisplay(line.Read.Text), true);
        for (int k = 1; k <= MaxAnswers; ++k) {
            if (!line.Read.Answers[k].isEmpty())
                texts.emplace_back(ToDisplay(line.Read.Answers[k]), false);
        }
    }
    const QFont answer = QGuiApplication::font();
    QFont question = answer;
    question.setBold(true);
    int fitting = 0;
    for (auto _ : state) {
        fitting = 0;
        for (const auto& [text, isQuestion] : texts) {
            const bool fits = bounded ? (isQuestion ? m.Fonts->Question : m.Fonts->Answer).Fits(text)
                                      : TextFitsMemo(text, isQuestion ? question : answer,
                                                     isQuestion ? QuestionBoxSize : AnswerBoxSize);
            fitting += fits;
        }
        benchmark::DoNotOptimize(fitting);
    }
    state.SetLabel(std::to_string(texts.size()) + " texts");
    if (fitting != static_cast<int>(texts.size()))
        state.SkipWithError("a text of the material does not fit");
}

} // namespace

BENCHMARK(BM_FitTexts)->ArgName("bounded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CheckFile)->ArgName("measured")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CheckFolder)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return BenchMachine::RunWithQt<QGuiApplication>(argc, argv, [] {
        Application::InitFont();
        benchmark::RunSpecifiedBenchmarks();
    });
}
