// SPDX-License-Identifier: MIT
// In-process benchmarks of the authors' editor, each beside a reference measured in the same run,
// on a folder of 30 tests of 1000 questions each (the benchmark material's 1000 lines, 30 times):
//   - an edit of a cell in a 1000-question test through the window's model, with all it does at
//     once: the line rewritten, the step on the undo stack, the file's findings (quiz-check's
//     check of that file) and the preview; against quiz-check's check of the same file alone,
//     and, for the record, the whole folder's check that follows in a thread of its own;
//   - a save of that file (one cell changed: the file written whole, fsync, rename), against the
//     trainer's own write of its correction file of 1000 questions (SaveFixes);
//   - scrolling the 1000-row table from the top to the bottom, page by page, each page painted,
//     which reads no file and runs no check (counted), against the same scroll of a table over a
//     plain model holding the same texts.
//
// Run: QT_QPA_PLATFORM=offscreen quiz-bench-editor --benchmark_repetitions=10
//          --benchmark_report_aggregates_only=true

#include "BenchData.h"
#include "BenchQtMain.h"
#include "Fixtures.h"
#include "FormMainTest.h"

#include "Application.h"
#include "EditorDialogs.h"
#include "EditorModels.h"
#include "EditorWindow.h"
#include "FolderDocument.h"
#include "LiveChecks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QFile>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kTests = 30;

QByteArray fileName(int n)
{
    return "test" + QByteArray::number(n) + ".txt";
}

// The folder of 30 tests of 1000 questions, and the editor's window over it, showing test 1.
struct EditorBench {
    QTemporaryDir Dir;
    QByteArray Folder = QFile::encodeName(Dir.path()) + '/';
    QByteArray Lines = BenchData::AllQuestions();
    std::unique_ptr<QuizEditor::EditorWindow> Window;
    int Questions = 0;
    int Asked = 0; // questions the editor asked: any means a step failed

    EditorBench()
    {
        QByteArray catalogue = "[Tests]\r\nTimeout=1\r\nCount=" + QByteArray::number(kTests) + "\r\nLimit=0\r\n";
        for (int n = 1; n <= kTests; ++n) {
            catalogue += "[Test" + QByteArray::number(n) + "]\r\nTitle=Test " + QByteArray::number(n) +
                         "\r\nFile=" + fileName(n) + "\r\nRating=1\r\n";
            write(fileName(n), Lines);
        }
        write("Test.ini", catalogue);
        QuizEditor::SetDialogHook([this](const QuizEditor::Question& question) {
            ++Asked;
            std::fprintf(stderr, "the editor asked: %s\n", qPrintable(question.Text));
            return question.Choices.empty() ? QuizEditor::Choice::Ok : question.Choices.front();
        });
        Window = std::make_unique<QuizEditor::EditorWindow>();
        Window->resize(1100, 760);
        Window->show();
        Window->OpenFolder(Folder);
        Settle();
        Questions = Window->Questions()->model()->rowCount();
    }

    void write(const QByteArray& name, const QByteArray& bytes) const
    {
        QFile file(QFile::decodeName(Folder + name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::fprintf(stderr, "cannot write %s\n", name.constData());
    }

    // Lets the whole folder's check in its thread end, and its findings arrive.
    void Settle() const
    {
        QElapsedTimer timer;
        timer.start();
        do
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        while (Window->Checks().Busy() && timer.elapsed() < 60000);
    }

    QuizEditor::FolderDocument& Document() const { return Window->Document(); }
};

std::unique_ptr<EditorBench> gEditor;

EditorBench& editor()
{
    if (!gEditor)
        gEditor = std::make_unique<EditorBench>();
    return *gEditor;
}

// ---- An edit ---------------------------------------------------------------------------

// A cell of the 500th question typed anew, through the model, as the view commits an edit.
void BM_Edit(benchmark::State& state)
{
    EditorBench& b = editor();
    QAbstractItemModel* model = b.Window->Questions()->model();
    b.Window->Questions()->setCurrentIndex(model->index(500, 1));
    const int asked = b.Asked;
    std::size_t findings = 0;
    int n = 0;
    for (auto _ : state) {
        if (!model->setData(model->index(500, 2), QStringLiteral("odpověď %1").arg(++n)))
            state.SkipWithError("the edit was refused");
        findings = b.Window->Checks().Findings().size();
        state.PauseTiming();
        b.Settle(); // the folder's check in its thread ends before the next edit
        state.ResumeTiming();
    }
    if (b.Questions != BenchData::Questions || b.Asked != asked)
        state.SkipWithError("the test does not show its 1000 questions, or the editor asked a question");
    state.SetLabel(std::to_string(findings) + " findings");
}

// The reference: quiz-check's own check of the same file, held in memory, as the edit runs it.
void BM_Edit_CheckOfTheFile(benchmark::State& state)
{
    EditorBench& b = editor();
    const QuizCheck::FolderContent content = b.Window->Checks().Content();
    const QFont font = Application::DesignFont();
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = QuizCheck::CheckTestFile(content, 1, font).size();
        benchmark::DoNotOptimize(findings);
    }
    state.SetLabel(std::to_string(findings) + " findings");
}

// For the record: the whole folder's check (30 files of 1000 questions) that follows each edit
// in a thread of its own.
void BM_Edit_FolderCheck(benchmark::State& state)
{
    EditorBench& b = editor();
    const QuizCheck::FolderContent content = b.Window->Checks().Content();
    const QFont font = Application::DesignFont();
    for (auto _ : state)
        benchmark::DoNotOptimize(QuizCheck::CheckFolder(content, font).size());
}

// ---- A save ----------------------------------------------------------------------------

// One cell changed, then the save: the file's bytes built and written whole (fsync, rename).
void BM_Save(benchmark::State& state)
{
    EditorBench& b = editor();
    QuizEditor::FolderDocument& document = b.Document();
    const int file = document.FileOfTest(1);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document.SetCell(file, 10, 3, QStringLiteral("uloženo %1").arg(++n));
        state.ResumeTiming();
        if (document.Save(nullptr) != QuizEditor::FolderDocument::SaveResult::Saved)
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * b.Lines.size());
}

// The reference: the trainer's own write of its correction file, 1000 failed questions.
struct TrainerBench {
    ProgramFolder Program;
    DialogRecorder Recorder;
    std::unique_ptr<TFormMain> Form;

    TrainerBench()
    {
        BenchData::WriteFolder(Program.Path());
        Form = std::make_unique<TFormMain>();
        Form->show();
        QApplication::processEvents();
        TFormMainTest::LoadTest(*Form, 0);
        for (int i = 1; i <= Form->QuestionCount(); ++i)
            TFormMainTest::Question(*Form, i).Failed = true;
    }
};

std::unique_ptr<TrainerBench> gTrainer;

void BM_TrainerSaveFixes(benchmark::State& state)
{
    if (!gTrainer)
        gTrainer = std::make_unique<TrainerBench>();
    TFormMain& form = *gTrainer->Form;
    for (auto _ : state)
        TFormMainTest::SaveFixes(form);
    const qint64 size = QFile(gTrainer->Program.Path() + QStringLiteral("Test.fix")).size();
    if (form.QuestionCount() != BenchData::Questions || !gTrainer->Recorder.Dialogs().empty())
        state.SkipWithError("the trainer did not write its 1000 corrections");
    state.SetBytesProcessed(state.iterations() * size);
    state.SetLabel(std::to_string(size) + " bytes");
}

// ---- Scrolling -------------------------------------------------------------------------

// From the top to the bottom of a table, a page at a time, each page painted.
void scrollThrough(QTableView& view)
{
    QScrollBar* bar = view.verticalScrollBar();
    for (int value = bar->minimum();; value += bar->pageStep()) {
        bar->setValue(std::min(value, bar->maximum()));
        view.viewport()->repaint();
        if (value >= bar->maximum())
            break;
    }
}

// Counts what a scroll must not do: read a question file again (a file the checks read, a
// file the document reads anew) or run a check.
struct Untouched {
    int Checks = 0;
    int Reads = 0;
    InjectedFaults Seams; // counts the files the readers open

    explicit Untouched(EditorBench& b)
    {
        QObject::connect(&b.Window->Checks(), &QuizEditor::LiveChecks::findingsChanged, [this] { ++Checks; });
        QObject::connect(&b.Document(), &QuizEditor::FolderDocument::fileReset, [this] { ++Reads; });
        QObject::connect(&b.Document(), &QuizEditor::FolderDocument::opened, [this] { ++Reads; });
    }
};

void BM_Scroll(benchmark::State& state)
{
    EditorBench& b = editor();
    QTableView& view = *b.Window->Questions();
    Untouched untouched(b);
    for (auto _ : state)
        scrollThrough(view);
    if (untouched.Checks != 0 || untouched.Reads != 0 || untouched.Seams.FilePiecesGiven() != 0)
        state.SkipWithError("scrolling read a file or ran a check");
    state.SetLabel(std::to_string(view.model()->rowCount()) + " rows");
}

// The reference: the same texts in a plain model, the same view and window size.
void BM_Scroll_PlainTable(benchmark::State& state)
{
    EditorBench& b = editor();
    QAbstractItemModel& editorModel = *b.Window->Questions()->model();
    QStandardItemModel plain(editorModel.rowCount(), editorModel.columnCount());
    for (int r = 0; r < editorModel.rowCount(); ++r) {
        for (int c = 0; c < editorModel.columnCount(); ++c)
            plain.setItem(r, c, new QStandardItem(editorModel.index(r, c).data().toString()));
    }
    QTableView view;
    view.setModel(&plain);
    view.setWordWrap(false);
    view.horizontalHeader()->setDefaultSectionSize(b.Window->Questions()->horizontalHeader()->defaultSectionSize());
    view.resize(b.Window->Questions()->size());
    view.show();
    QApplication::processEvents();
    for (auto _ : state)
        scrollThrough(view);
}

} // namespace

BENCHMARK(BM_Edit)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Edit_CheckOfTheFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Edit_FolderCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TrainerSaveFixes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Scroll)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Scroll_PlainTable)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return BenchMachine::RunWithQt<QApplication>(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        gEditor.reset(); // the windows go before the application object
        gTrainer.reset();
    });
}
