// SPDX-License-Identifier: MIT
// In-process benchmarks of the main window: loading the whole catalogue, showing a question,
// answering in learning and writing the correction file, each beside a reference measured in
// the same run (a plain read or write of the same bytes), so that the ratio of the medians
// holds on a noisy machine. The window is real and shown, on the offscreen platform.
//
// Run: QT_QPA_PLATFORM=offscreen quiz-bench --benchmark_repetitions=10
//          --benchmark_report_aggregates_only=true

#include "BenchData.h"
#include "BenchQtMain.h"
#include "Fixtures.h"
#include "FormMainTest.h"
#include "WindowDriver.h"

#include "Application.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The program folder with the benchmark catalogue, and one shown main window reading it.
struct Bench {
    ProgramFolder Program;
    QString Folder = Program.Path(); // with a trailing "/"
    DialogRecorder Recorder;         // dialogs are recorded, never shown: any would mean a failed step
    std::vector<QByteArray> Paths;
    qint64 Bytes = 0;
    std::unique_ptr<TFormMain> Form; // goes first, before the folder and the recorder

    Bench()
    {
        if (!BenchData::WriteFolder(Folder))
            std::fprintf(stderr, "cannot write the question files into %s\n", qPrintable(Folder));
        for (int n = 1; n <= BenchData::Files; ++n) {
            Paths.push_back(QFile::encodeName(Folder + QString::fromLatin1(BenchData::FileName(n))));
            Bytes += BenchData::QuestionFile(n).size();
        }
        Form = std::make_unique<TFormMain>();
        Form->show();
        QApplication::processEvents();
    }

    std::size_t Dialogs() const { return Recorder.Dialogs().size(); }
};

std::unique_ptr<Bench> gBench;

Bench& bench()
{
    if (!gBench)
        gBench = std::make_unique<Bench>();
    return *gBench;
}

// A fresh learning run over the whole store: nothing answered yet.
void restartLearning(TFormMain& form)
{
    for (int i = 1; i <= form.QuestionCount(); ++i)
        TFormMainTest::Question(form, i).Correct = false;
    TFormMainTest::StartLearning(form);
}

// ---- Loading the whole catalogue ---------------------------------------------------------

// The floor: the same 30 files read whole with stdio, and their line ends counted.
void BM_LoadAll_FloorFread(benchmark::State& state)
{
    Bench& b = bench();
    std::vector<char> buffer(256 * 1024);
    long lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (const QByteArray& path : b.Paths) {
            FILE* f = std::fopen(path.constData(), "rb");
            if (!f) {
                state.SkipWithError("cannot open a question file");
                return;
            }
            size_t got;
            while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
                lines += std::count(buffer.data(), buffer.data() + got, '\r');
            std::fclose(f);
        }
        benchmark::DoNotOptimize(lines);
    }
    if (lines != BenchData::Questions)
        state.SkipWithError("the files do not hold the expected lines");
    state.SetBytesProcessed(state.iterations() * b.Bytes);
}

// Another plain reading, through Qt's files: QFile::readAll of each.
void BM_LoadAll_FloorQFile(benchmark::State& state)
{
    Bench& b = bench();
    long lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (const QByteArray& path : b.Paths) {
            QFile f(QFile::decodeName(path));
            if (!f.open(QIODevice::ReadOnly)) {
                state.SkipWithError("cannot open a question file");
                return;
            }
            const QByteArray bytes = f.readAll();
            lines += std::count(bytes.begin(), bytes.end(), '\r');
        }
        benchmark::DoNotOptimize(lines);
    }
    if (lines != BenchData::Questions)
        state.SkipWithError("the files do not hold the expected lines");
    state.SetBytesProcessed(state.iterations() * b.Bytes);
}

// The window's own load of every test of the catalogue (Test › Vše before the run starts).
void BM_LoadAll_LoadTest(benchmark::State& state)
{
    Bench& b = bench();
    TFormMain& form = *b.Form;
    const std::size_t dialogs = b.Dialogs();
    for (auto _ : state)
        TFormMainTest::LoadTest(form, 0);
    if (form.QuestionCount() != BenchData::Questions || b.Dialogs() != dialogs)
        state.SkipWithError("the catalogue did not load whole and quietly");
    state.SetBytesProcessed(state.iterations() * b.Bytes);
}

// ---- Loading one file --------------------------------------------------------------------

// The floor for one file: all 1000 questions in one file, read whole with stdio, line ends
// counted.
void BM_LoadOne_FloorFread(benchmark::State& state)
{
    Bench& b = bench();
    const QByteArray path = QFile::encodeName(b.Folder + QString::fromLatin1(BenchData::AllInOneFile));
    std::vector<char> buffer(256 * 1024);
    long lines = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        lines = 0;
        bytes = 0;
        FILE* f = std::fopen(path.constData(), "rb");
        if (!f) {
            state.SkipWithError("cannot open the question file");
            return;
        }
        size_t got;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) {
            lines += std::count(buffer.data(), buffer.data() + got, '\r');
            bytes += static_cast<qint64>(got);
        }
        std::fclose(f);
        benchmark::DoNotOptimize(lines);
    }
    if (lines != BenchData::Questions)
        state.SkipWithError("the file does not hold the expected lines");
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The floor of any load into a store of texts: the same file read whole with stdio, each line
// (up to its CR LF) cut at its ";" and each field copied once into a store of the window's
// shape, one text per field, into the memory the store kept from the load before (as a reload
// finds it). A load adds to this only its own work: line ends and Ctrl+Z, trimming, the
// record's flags and counts, the limits, opening the file by its name.
void BM_LoadOne_FloorCopy(benchmark::State& state)
{
    Bench& b = bench();
    const QByteArray path = QFile::encodeName(b.Folder + QString::fromLatin1(BenchData::AllInOneFile));
    const qint64 size = QFile(QFile::decodeName(path)).size();
    std::vector<char> buffer(static_cast<std::size_t>(std::max<qint64>(size, 0)) + 1);
    constexpr int kFields = 1 + MaxAnswers; // the question and its answers
    std::vector<std::array<QByteArray, kFields>> store(BenchData::Questions);
    const auto copyInto = [](QByteArray& target, const char* from, const char* to) {
        target.resize(to - from); // keeps the memory when it fits, as the store does
        if (to != from)
            std::memcpy(target.data(), from, static_cast<std::size_t>(to - from));
    };
    int records = 0;
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "rb");
        if (!f) {
            state.SkipWithError("cannot open the question file");
            return;
        }
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        if (got == buffer.size()) {
            state.SkipWithError("the question file grew");
            return;
        }
        records = 0;
        const char* p = buffer.data();
        const char* const end = p + got;
        while (p < end && records < BenchData::Questions) {
            const char* lineEnd = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
            if (!lineEnd)
                lineEnd = end;
            std::array<QByteArray, kFields>& record = store[static_cast<std::size_t>(records++)];
            for (QByteArray& field : record) {
                const char* stop = static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(lineEnd - p)));
                if (!stop)
                    stop = lineEnd;
                copyInto(field, p, stop);
                p = stop < lineEnd ? stop + 1 : lineEnd;
            }
            p = lineEnd + (lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1);
        }
        benchmark::DoNotOptimize(store.data());
        benchmark::ClobberMemory();
    }
    if (records != BenchData::Questions || store.back()[0].isEmpty() || store.back()[4].isEmpty())
        state.SkipWithError("the copy did not hold every question");
    state.SetBytesProcessed(state.iterations() * size);
}

// The window's load of that file, into a store that holds it already (a reload) or into an
// empty store, as the first load of a process is.
void LoadOne(benchmark::State& state, bool emptyStore)
{
    Bench& b = bench();
    TFormMain& form = *b.Form;
    const std::size_t dialogs = b.Dialogs();
    TFormMainTest::EmptyStore(form);
    TFormMainTest::LoadTest(form, 0);
    for (auto _ : state) {
        if (emptyStore) {
            state.PauseTiming();
            TFormMainTest::EmptyStore(form);
            state.ResumeTiming();
        }
        TFormMainTest::BeginLoad(form);
        TFormMainTest::LoadQuestions(form, BenchData::AllInOneFile, 1);
    }
    if (form.QuestionCount() != BenchData::Questions || b.Dialogs() != dialogs)
        state.SkipWithError("the file did not load whole and quietly");
}

void BM_LoadOne_Reload(benchmark::State& state)
{
    LoadOne(state, false);
}

void BM_LoadOne_Fresh(benchmark::State& state)
{
    LoadOne(state, true);
}

// ---- Showing and answering ---------------------------------------------------------------

// ShowQuestion alone: counters, question text, mixed answers into the five rows.
void BM_ShowQuestion(benchmark::State& state)
{
    Bench& b = bench();
    TFormMain& form = *b.Form;
    TFormMainTest::LoadTest(form, 0);
    restartLearning(form);
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        n = n % form.QuestionCount() + 1;
        TFormMainTest::ShowQuestion(form, n);
    }
    if (form.Current() != n || !form.pnlTest->Visible())
        state.SkipWithError("the question is not on screen");
}

// Each loaded question in turn, shown and painted by the event loop; the last one shown.
int showEachPainted(benchmark::State& state, TFormMain& form)
{
    restartLearning(form);
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        n = n % form.QuestionCount() + 1;
        TFormMainTest::ShowQuestion(form, n);
        QApplication::processEvents();
    }
    return n;
}

// ShowQuestion followed by the repaint the event loop then does.
void BM_ShowQuestion_Painted(benchmark::State& state)
{
    Bench& b = bench();
    TFormMain& form = *b.Form;
    TFormMainTest::LoadTest(form, 0);
    const int n = showEachPainted(state, form);
    if (form.Current() != n || !form.pnlTest->Visible())
        state.SkipWithError("the question is not on screen");
}

// A question with five long answers (state.range(0) bytes each), shown and painted.
void BM_ShowLong_Painted(benchmark::State& state)
{
    Bench& b = bench();
    TFormMain& form = *b.Form;
    const int bytes = static_cast<int>(state.range(0));
    TFormMainTest::BeginLoad(form);
    TFormMainTest::LoadQuestions(form, BenchData::LongAnswersFileName(bytes), 1);
    if (form.QuestionCount() != BenchData::LongQuestions) {
        state.SkipWithError("the long questions did not load");
        return;
    }
    const int n = showEachPainted(state, form);
    if (form.Current() != n || !form.pnlTest->Visible() || TFormMainTest::Memo(form, 1)->Text().size() < bytes / 2)
        state.SkipWithError("the question is not on screen");
}

enum class Answer {
    Event,        // the button's click: the answer event alone (marks, counts, draws, shows)
    Mouse,        // a mouse press and release: Qt also repaints the window on each
    MousePainted, // the same, and the repaint that follows
};

// Right answers in learning: each marks the question, counts, picks the next unanswered
// question and shows it. The run is started afresh just before its last question, so no
// answer ends it.
void AnswerClicks(benchmark::State& state, Answer how)
{
    Bench& b = bench();
    TFormMain& form = *b.Form;
    const std::size_t dialogs = b.Dialogs();
    TFormMainTest::LoadTest(form, 0);
    restartLearning(form);
    QApplication::processEvents();
    for (auto _ : state) {
        if (form.RightCount() >= form.QuestionCount() - 1) {
            state.PauseTiming();
            restartLearning(form);
            state.ResumeTiming();
        }
        TButton* right = RightButton(form);
        if (!right) {
            state.SkipWithError("no right answer on screen");
            return;
        }
        if (how == Answer::Event) {
            right->click();
        } else {
            QTest::mouseClick(right, Qt::LeftButton);
            if (how == Answer::MousePainted)
                QApplication::processEvents();
        }
    }
    if (!form.pnlTest->Visible() || form.WrongCount() != 0 || form.RightCount() == 0 || b.Dialogs() != dialogs)
        state.SkipWithError("the clicks did not go through as right answers");
}

void BM_AnswerEvent(benchmark::State& state)
{
    AnswerClicks(state, Answer::Event);
}

void BM_AnswerClick(benchmark::State& state)
{
    AnswerClicks(state, Answer::Mouse);
}

void BM_AnswerClick_Painted(benchmark::State& state)
{
    AnswerClicks(state, Answer::MousePainted);
}

// ---- The correction file -----------------------------------------------------------------

// Loads the whole catalogue and marks every question failed, as after a learning run in which
// each answer was wrong at least once.
void failEveryQuestion(TFormMain& form)
{
    TFormMainTest::LoadTest(form, 0);
    for (int i = 1; i <= form.QuestionCount(); ++i)
        TFormMainTest::Question(form, i).Failed = true;
}

// The window writes 1000 failed questions to Test.fix.
void BM_SaveFixes(benchmark::State& state)
{
    Bench& b = bench();
    TFormMain& form = *b.Form;
    const std::size_t dialogs = b.Dialogs();
    failEveryQuestion(form);
    for (auto _ : state)
        TFormMainTest::SaveFixes(form);
    const qint64 size = QFile(b.Folder + QStringLiteral("Test.fix")).size();
    // Each question line is written back whole, with CR LF and a ";" after the last answer.
    if (b.Dialogs() != dialogs || size < b.Bytes)
        state.SkipWithError("Test.fix was not written whole");
    state.SetBytesProcessed(state.iterations() * size);
}

// The floor: the same bytes written with one plain write, then the same safe replacement
// (temporary file in the folder, fsync, rename over the target).
void BM_SaveFixes_FloorWrite(benchmark::State& state)
{
    Bench& b = bench();
    // The bytes the window writes for the same 1000 failed questions.
    const std::size_t dialogs = b.Dialogs();
    failEveryQuestion(*b.Form);
    TFormMainTest::SaveFixes(*b.Form);
    QFile written(b.Folder + QStringLiteral("Test.fix"));
    if (b.Dialogs() != dialogs || !written.open(QIODevice::ReadOnly) || written.size() < b.Bytes) {
        state.SkipWithError("Test.fix was not written whole");
        return;
    }
    const QByteArray bytes = written.readAll();
    const QByteArray target = QFile::encodeName(b.Folder + QStringLiteral("Floor.fix"));
    const QByteArray pattern = QFile::encodeName(b.Folder + QStringLiteral(".Floor.fix.XXXXXX"));
    for (auto _ : state) {
        QByteArray temporary = pattern;
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) {
            state.SkipWithError("cannot create a temporary file");
            return;
        }
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t put = ::write(fd, data, static_cast<size_t>(left));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                state.SkipWithError("write failed");
                ::close(fd);
                return;
            }
            data += put;
            left -= put;
        }
        if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0) {
            state.SkipWithError("fsync, close or rename failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The end of a learning run over 1000 failed questions: the problem list filled and shown,
// and the correction file written, in a folder on a memory file system (where fsync costs
// nothing, so this is the program's own work).
void BM_EndOfRun(benchmark::State& state)
{
    Bench& b = bench();
    TFormMain& form = *b.Form;
    failEveryQuestion(form);
    ProgramFolder memory(QStringLiteral("/dev/shm"));
    const std::size_t dialogs = b.Dialogs();
    for (auto _ : state) {
        TFormMainTest::ShowStatus(form);
        TFormMainTest::SaveFixes(form);
        QApplication::processEvents();
    }
    if (b.Dialogs() != dialogs || form.lbQuestions->Count() != BenchData::Questions ||
        QFile(memory.Path() + QStringLiteral("Test.fix")).size() < b.Bytes)
        state.SkipWithError("the list or the correction file is not whole");
}

} // namespace

BENCHMARK(BM_LoadOne_FloorFread)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadOne_FloorCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadOne_Reload)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadOne_Fresh)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ShowLong_Painted)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EndOfRun)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadAll_FloorFread)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadAll_FloorQFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadAll_LoadTest)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ShowQuestion)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ShowQuestion_Painted)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AnswerEvent)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AnswerClick)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AnswerClick_Painted)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveFixes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveFixes_FloorWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return BenchMachine::RunWithQt<QApplication>(argc, argv, [] {
        Application::InitFont();
        benchmark::RunSpecifiedBenchmarks();
        gBench.reset(); // the window goes before the application object
    });
}
