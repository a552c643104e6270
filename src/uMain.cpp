#include "uMain.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/IniFiles.h"
#include "platform/IntParse.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/TextFiles.h"

#include <QByteArrayView>
#include <QDateTime>
#include <cstring>

namespace {

const AnsiString FixFileName = QByteArrayLiteral("Test.fix");

// What assistive technology says of an answer box, normally and during the pause.
const QString AnswerDescription = QStringLiteral("Text odpovědi");
const QString RightAnswerDescription = QStringLiteral("Správná odpověď");

QString openFailureText(const AnsiString& fileName)
{
    return QStringLiteral("Nepodařilo se otevřít soubor ") + ToDisplay(fileName);
}

bool isTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// Cuts the next field off rest: the text before the first ";" (or all of it), trimmed.
QByteArrayView CutField(QByteArrayView& rest)
{
    const qsizetype p = rest.indexOf(';');
    QByteArrayView field = p < 0 ? rest : rest.first(p);
    rest = p < 0 ? QByteArrayView() : rest.sliced(p + 1);
    qsizetype first = 0;
    qsizetype last = field.size();
    while (first < last && isTrimmed(field[first]))
        ++first;
    while (last > first && isTrimmed(field[last - 1]))
        --last;
    return field.sliced(first, last - first);
}

// Copies a field into a stored text, reusing the record's memory from an earlier load
// unless that is far larger than needed.
void StoreField(AnsiString& target, QByteArrayView field)
{
    const qsizetype size = field.size();
    if (target.isDetached() && target.capacity() >= size && target.capacity() <= 2 * size + 4096) {
        target.resize(size);
        if (size > 0) // an empty view may have no data pointer at all
            std::memcpy(target.data(), field.data(), static_cast<std::size_t>(size));
    } else {
        target = field.toByteArray();
    }
}

} // namespace

AnsiString NextField(AnsiString& Line)
{
    QByteArrayView rest(Line);
    const AnsiString field = CutField(rest).toByteArray();
    Line.remove(0, Line.size() - rest.size());
    return field;
}

TFormMain::TFormMain() : TForm(nullptr, QStringLiteral("FormMain"))
{
    CreateLayout();
    Application::Dispatch([this](TObject* s) { FormCreate(s); }, this);
}

TFormMain::~TFormMain() = default;

// ---- Start-up ---------------------------------------------------------------------------

void TFormMain::FormCreate(TObject*)
{
    FMemos[1] = memoA;
    FMemos[2] = memoB;
    FMemos[3] = memoC;
    FMemos[4] = memoD;
    FMemos[5] = memoE;
    FButtons[1] = btnA;
    FButtons[2] = btnB;
    FButtons[3] = btnC;
    FButtons[4] = btnD;
    FButtons[5] = btnE;
    LoadSettings();
    BuildTestMenus();
}

void TFormMain::LoadSettings()
{
    const TIniFile ini(ResolveFileName(QByteArrayLiteral("Test.ini")));
    Timer->SetInterval(EnsureRange(ini.ReadInteger("Tests", "Timeout", 1), 1, 10) * 1000);
    FTestCount = EnsureRange(ini.ReadInteger("Tests", "Count", 0), 0, MaxTests);
    FLimit = EnsureRange(ini.ReadInteger("Tests", "Limit", 0), 0, MaxQuestions);
    for (int n = 1; n <= FTestCount; ++n) {
        const QByteArray section = "Test" + QByteArray::number(n);
        FTests[n].Title = ini.ReadString(section, "Title", "Test " + QByteArray::number(n));
        FTests[n].FileName = ini.ReadString(section, "File", QByteArray());
        FTests[n].Rating = ini.ReadInteger(section, "Rating", 1);
    }
}

void TFormMain::BuildTestMenus()
{
    for (int n = 1; n <= FTestCount; ++n) {
        const QString caption = ToDisplay(FTests[n].Title);

        // Items built here have no owner: the submenu that holds them frees them.
        auto* testItem = new TMenuItem(nullptr, this, QStringLiteral("miTest%1").arg(n));
        testItem->SetCaption(caption);
        testItem->Tag = n;
        testItem->OnClick = [this](TObject* s) { miTestClick(s); };
        miTest->Add(testItem);

        auto* learnItem = new TMenuItem(nullptr, this, QStringLiteral("miLearn%1").arg(n));
        learnItem->SetCaption(caption);
        learnItem->Tag = n;
        learnItem->OnClick = [this](TObject* s) { miLearnClick(s); };
        miLearn->Add(learnItem);
    }
}

// ---- Menu commands ----------------------------------------------------------------------

void TFormMain::miExitClick(TObject*)
{
    Close();
}

void TFormMain::miTestClick(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item)
        return;
    LoadForNewRun([&] { LoadTest(item->Tag); });
    StartTest();
}

void TFormMain::miLearnClick(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item)
        return;
    LoadForNewRun([&] { LoadTest(item->Tag); });
    StartLearning();
}

void TFormMain::miFixClick(TObject*)
{
    LoadForNewRun([&] {
        FQuestionCount = 0;
        FQuestionsLeftOut = false;
        LoadQuestions(FixFileName, 0);
    });
    StartLearning();
}

// The first steps of every run command: end a pending pause, then load. When a read error
// ends the load, the store no longer matches any page of the earlier run, so none stays.
void TFormMain::LoadForNewRun(const std::function<void()>& load)
{
    EndPause();
    try {
        load();
    } catch (...) {
        HidePages();
        throw;
    }
}

// Ends the pause after a wrong answer: the timer off, the answer buttons usable again and
// no answer marked.
void TFormMain::EndPause()
{
    Timer->SetEnabled(false);
    for (int r = 1; r <= MaxAnswers; ++r) {
        FButtons[r]->SetEnabled(true);
        FMemos[r]->SetColor(clWhite);
        FMemos[r]->SetAccessibleDescription(AnswerDescription);
    }
}

void TFormMain::HidePages()
{
    pnlTest->SetVisible(false);
    pnlScore->SetVisible(false);
    pnlStatus->SetVisible(false);
}

// ---- Question files ---------------------------------------------------------------------

void TFormMain::LoadQuestions(const AnsiString& FileName, int32_t Rating)
{
    TTextReader file;
    // The name as written opens at once; only a name that does not is looked up as a Windows
    // author may have spelled it (which costs a check of the folder).
    if (!file.Open(ProgramFileName(FileName)) && !file.Open(ResolveFileName(FileName))) {
        ShowErrorDialog(openFailureText(FileName));
        return;
    }
    // The fields are cut as NextField cuts them, but copied straight into the store.
    AnsiString line;
    while (!file.Eof()) {
        file.ReadLine(line);
        QByteArrayView rest(line);
        const QByteArrayView q = CutField(rest);
        if (q.isEmpty())
            continue;
        if (FQuestionCount >= MaxQuestions) {
            // The store is full: stop reading here, and say so once per load.
            FQuestionsLeftOut = true;
            file.Close();
            ShowDialog({TDialogKind::Information, Application::Title(),
                        QStringLiteral("Načteno bylo jen prvních %1 otázek, víc jich program najednou "
                                       "nepojme. Otázky ze souboru %2 od této hranice dál nebyly načteny.")
                            .arg(MaxQuestions)
                            .arg(ToDisplay(FileName))});
            return;
        }
        ++FQuestionCount;
        TQuestion& question = FQuestions[FQuestionCount];
        StoreField(question.Text, q);
        question.Correct = false;
        question.Failed = false;
        question.AnswerCount = 0;
        question.Rating = Rating;
        for (int k = 1; k <= MaxAnswers; ++k) {
            StoreField(question.Answers[k], CutField(rest));
            if (!question.Answers[k].isEmpty())
                ++question.AnswerCount;
        }
    }
    file.Close();
}

void TFormMain::LoadTest(int Index)
{
    FTestIndex = Index;
    FQuestionCount = 0;
    FQuestionsLeftOut = false;
    if (Index != 0) {
        LoadQuestions(FTests[Index].FileName, FTests[Index].Rating);
        return;
    }
    for (int i = 1; i <= MaxTests && !FQuestionsLeftOut; ++i) {
        if (!FTests[i].FileName.isEmpty())
            LoadQuestions(FTests[i].FileName, FTests[i].Rating);
    }
}

// ---- Question display -------------------------------------------------------------------

void TFormMain::Reseed()
{
    FRandom = static_cast<uint32_t>(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}

int TFormMain::RandomInt(int n)
{
    // A linear congruential generator; the high bits of the product scale it to 0..n-1.
    FRandom = FRandom * 134775813u + 1u;
    if (n <= 0)
        return 0;
    return static_cast<int>((static_cast<uint64_t>(FRandom) * static_cast<uint64_t>(n)) >> 32);
}

void TFormMain::UpdateCounters()
{
    pnlNo->SetCaption(QStringLiteral("Otázka: %1/%2").arg(IntToStr(FCurrent), IntToStr(FQuestionCount)));
    pnlRight->SetCaption(QStringLiteral("Správně: ") + IntToStr(FRightCount));
    pnlWrong->SetCaption(QStringLiteral("Špatně: ") + IntToStr(FWrongCount));
}

void TFormMain::ShowQuestion(int N)
{
    FCurrent = N;
    UpdateCounters();
    const TQuestion& question = FQuestions[N];
    memoQuestion->SetText(ToDisplay(question.Text));

    int perm[MaxAnswers + 1] = {0, 1, 2, 3, 4, 5};
    Reseed();
    for (int k = 0; k < 10; ++k) {
        const int i = RandomInt(question.AnswerCount) + 1;
        const int j = RandomInt(question.AnswerCount) + 1;
        std::swap(perm[i], perm[j]);
    }
    for (int r = 1; r <= MaxAnswers; ++r) {
        FMemos[r]->SetText(ToDisplay(question.Answers[perm[r]]));
        FMemos[r]->SetVisible(!FMemos[r]->Text().isEmpty());
        FButtons[r]->Tag = perm[r];
        FButtons[r]->SetVisible(FMemos[r]->Visible());
    }
}

// ---- Run flow ---------------------------------------------------------------------------

void TFormMain::StartTest()
{
    if (FQuestionCount <= 0) {
        HidePages();
        return;
    }
    pnlTest->SetVisible(true);
    pnlScore->SetVisible(false);
    pnlStatus->SetVisible(false);
    pnlRight->SetVisible(false);
    pnlWrong->SetVisible(false);
    FLearning = false;
    ShowQuestion(1);
}

void TFormMain::StartLearning()
{
    if (FQuestionCount <= 0) {
        HidePages();
        return;
    }
    pnlTest->SetVisible(true);
    pnlScore->SetVisible(false);
    pnlStatus->SetVisible(false);
    pnlRight->SetVisible(true);
    pnlWrong->SetVisible(true);
    FRightCount = 0;
    FWrongCount = 0;
    FLearning = true;
    Reseed();
    ShowQuestion(RandomInt(FQuestionCount) + 1);
}

void TFormMain::btnAnswerClick(TObject* Sender)
{
    Timer->SetEnabled(false);
    auto* component = dynamic_cast<TComponent*>(Sender);
    if (!component)
        return;
    // No question of this store is on screen (nothing loaded, or a load cut the store short).
    if (FCurrent < 1 || FCurrent > FQuestionCount || !pnlTest->Visible())
        return;
    const int T = component->Tag;

    TQuestion& Q = FQuestions[FCurrent];
    Q.Correct = T == 1;
    Q.Failed = Q.Failed || T != 1;

    if (!FLearning) {
        if (FCurrent == FQuestionCount)
            ShowScore();
        else
            ShowQuestion(FCurrent + 1);
        return;
    }

    if (T == 0) {
        EndPause();
        if (dynamic_cast<TButton*>(Sender))
            ++FWrongCount; // "Další" pressed; the timer's end of the pause counts nothing
    } else if (T == 1) {
        ++FRightCount;
    } else {
        ++FWrongCount;
    }
    UpdateCounters();

    if (T >= 2) {
        for (int r = 1; r <= MaxAnswers; ++r) {
            FButtons[r]->SetEnabled(false);
            if (FButtons[r]->Tag == 1) {
                FMemos[r]->SetColor(clGreen);
                // Colour alone tells a screen reader nothing.
                FMemos[r]->SetAccessibleDescription(RightAnswerDescription);
            }
        }
        Timer->SetEnabled(true);
        return;
    }

    bool anyLeft = false;
    for (int i = 1; i <= FQuestionCount && !anyLeft; ++i)
        anyLeft = !FQuestions[i].Correct;
    if ((FLimit != 0 && FRightCount + FWrongCount >= FLimit) || FRightCount >= FQuestionCount || !anyLeft) {
        ShowStatus();
        SaveFixes();
        return;
    }

    int b;
    do {
        b = RandomInt(FQuestionCount) + 1;
    } while (FQuestions[b].Correct);
    ShowQuestion(b);
}

// ---- End pages and the correction file ---------------------------------------------------

void TFormMain::ShowScore()
{
    pnlTest->SetVisible(false);
    pnlScore->SetVisible(true);
    pnlStatus->SetVisible(false);

    int32_t total = 0;
    int32_t right = 0;
    int32_t score = 0;
    for (int i = 1; i <= FQuestionCount; ++i) {
        // Sums wrap like the 32-bit integers they are, rather than overflow.
        total = static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(FQuestions[i].Rating));
        if (FQuestions[i].Correct) {
            ++right;
            score = static_cast<int32_t>(static_cast<uint32_t>(score) + static_cast<uint32_t>(FQuestions[i].Rating));
        }
    }
    lbTitle->SetCaption(FTestIndex == 0 ? QStringLiteral("Vše") : ToDisplay(FTests[FTestIndex].Title));
    lbCount->SetCaption(IntToStr(FQuestionCount));
    lbRight->SetCaption(IntToStr(right));
    lbWrong->SetCaption(IntToStr(FQuestionCount - right));
    lbScore->SetCaption(IntToStr(score) + QStringLiteral(" z ") + IntToStr(total));
}

void TFormMain::ShowStatus()
{
    pnlTest->SetVisible(false);
    pnlScore->SetVisible(false);
    pnlStatus->SetVisible(true);
    pnlRightS->SetCaption(QStringLiteral("Správně: ") + IntToStr(FRightCount));
    pnlWrongS->SetCaption(QStringLiteral("Špatně: ") + IntToStr(FWrongCount));
    lbQuestions->Clear();
    for (int i = 1; i <= FQuestionCount; ++i) {
        if (FQuestions[i].Failed)
            lbQuestions->Add(ToDisplay(FQuestions[i].Text));
    }
}

void TFormMain::SaveFixes()
{
    TTextWriter file;
    if (!file.Open(ProgramDirectory() + QString::fromLatin1(FixFileName))) {
        ShowErrorDialog(openFailureText(FixFileName));
        return;
    }
    for (int i = 1; i <= FQuestionCount; ++i) {
        const TQuestion& question = FQuestions[i];
        if (!question.Failed)
            continue;
        file.Write(question.Text);
        file.Write(";");
        for (int k = 1; k <= question.AnswerCount; ++k) {
            file.Write(question.Answers[k]);
            file.Write(";");
        }
        file.Write("\r\n");
    }
    file.Commit();
}
