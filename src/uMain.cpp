// SPDX-License-Identifier: MIT
#include "uMain.h"

#include "Application.h"
#include "Dialogs.h"
#include "IniFiles.h"
#include "Paths.h"
#include "TextCodec.h"
#include "TextWriter.h"

#include <malloc.h>

namespace {

const AnsiString FixFileName = QByteArray(CorrectionFileName);

QChar answerLetter(int r)
{
    return QLatin1Char("ABCDE"[r - 1]);
}

// What a screen reader calls the question: "Otázka 3 z 20".
QString questionName(int current, int count)
{
    return QStringLiteral("Otázka %1 z %2").arg(IntToStr(current), IntToStr(count));
}

// What an answer button says: its letter and the answer beside it.
QString answerName(int r, const QString& answer)
{
    const QString letter = QStringLiteral("Odpověď ") + answerLetter(r);
    return answer.isEmpty() ? letter : letter + QStringLiteral(": ") + answer;
}

// "za 1 sekundu", "za 3 sekundy", "za 5 sekund"
QString inSeconds(int seconds)
{
    const QString unit = seconds == 1                   ? QStringLiteral("sekundu")
                         : seconds >= 2 && seconds <= 4 ? QStringLiteral("sekundy")
                                                        : QStringLiteral("sekund");
    return QStringLiteral("za %1 %2").arg(IntToStr(seconds), unit);
}

// What a screen reader says of a line of the problem list after the question: its right answer.
QString rightAnswerDescription(const TQuestion& question)
{
    const QString right = ToDisplay(question.Answers[1]);
    return right.isEmpty() ? QStringLiteral("Bez správné odpovědi") : QStringLiteral("Správná odpověď: ") + right;
}

QString openFailureText(const AnsiString& fileName)
{
    return QStringLiteral("Nepodařilo se otevřít soubor ") + ToDisplay(fileName);
}

// What the user is told when a limit stopped a load.
QString stopNotice(const TLoadStopFacts& stop)
{
    switch (stop.Reason) {
    case TLoadStop::LineTooLong:
        return QStringLiteral("Řádek %1 souboru %2 je delší než %3 MiB, tak dlouhou otázku program nenačte. Otázky "
                              "od tohoto řádku dál nebyly načteny.")
            .arg(stop.Line)
            .arg(ToDisplay(stop.FileName))
            .arg(MaxLineBytes / (1024 * 1024));
    case TLoadStop::TooMuchText:
        return QStringLiteral("Soubory s otázkami mají dohromady víc než %1 MiB, víc program najednou nenačte. "
                              "Otázky ze souboru %2 od řádku %3 dál nebyly načteny.")
            .arg(MaxLoadBytes / (1024 * 1024))
            .arg(ToDisplay(stop.FileName))
            .arg(stop.Line);
    case TLoadStop::StoreFull:
        return QStringLiteral("Načteno bylo jen prvních %1 otázek, víc jich program najednou nepojme. Otázky ze "
                              "souboru %2 od této hranice dál nebyly načteny.")
            .arg(MaxQuestions)
            .arg(ToDisplay(stop.FileName));
    case TLoadStop::None:
        break;
    }
    return QString();
}

} // namespace

TFormMain::TFormMain()
    : TForm(nullptr, QStringLiteral("FormMain")),
      FLoad(FQuestions, FQuestionCount,
            {[this](const AnsiString& fileName, TOpenFailure) { ShowErrorDialog(openFailureText(fileName)); },
             [this](const TLoadStopFacts& stop) { StopLoad(stopNotice(stop)); }})
{
    CreateLayout();
    // A correction file that a crash left torn in a rewrite in place is mended before the
    // window shows, not only at the next Opravy or save.
    Application::Dispatch([](TObject*) { RecoverInterruptedRewrites(UserDataFolder()); }, this);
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
    FIdleHint = FCatalogueHint;
    ShowPage(nullptr);
}

void TFormMain::LoadSettings()
{
    const TIniFile ini(TFileFinder().Find(CatalogueFileName));
    const TCatalogueSettings settings = ReadCatalogueSettings(ini);
    Timer->SetInterval(settings.Timeout * 1000);
    FTestCount = settings.Count;
    FLimit = settings.Limit;
    for (int n = 1; n <= FTestCount; ++n)
        FTests[n] = ReadCatalogueTest(ini, n);
    FCatalogueHint = CatalogueHint(ini);
}

// What the empty window tells the user after start-up: where to begin, or why the menus
// hold no tests.
QString TFormMain::CatalogueHint(const TIniFile& ini) const
{
    const QString noTests = QStringLiteral(", proto nabídky Test a Učení neobsahují žádné testy.");
    QString cut;
    if (ini.FirstUnreadLine() > 0)
        cut = QStringLiteral("Katalog testů Test.ini je delší než %1 MiB, víc program nenačte. Řádky od %2 dál nebyly "
                             "přečteny. ")
                  .arg(TIniFile::MaxTextBytes / (1024 * 1024))
                  .arg(ini.FirstUnreadLine());
    switch (CatalogueState(ini)) {
    case TCatalogueState::HasTests:
        break;
    case TCatalogueState::Missing:
        return QStringLiteral("Ve složce programu není katalog testů Test.ini") + noTests;
    case TCatalogueState::Unreadable:
        return QStringLiteral("Katalog testů Test.ini nejde přečíst") + noTests;
    case TCatalogueState::NoCount:
        return cut +
               QStringLiteral("V katalogu testů Test.ini chybí v sekci [Tests] počet testů Count, nebo to není číslo") +
               noTests;
    case TCatalogueState::NoTests:
        return cut + QStringLiteral("Katalog testů Test.ini uvádí počet testů Count=0") + noTests;
    }
    return cut + QStringLiteral("Vyberte test v nabídce Test nebo Učení.");
}

// What the empty window tells the user when a run command found no questions.
QString TFormMain::NothingLoadedHint(bool correctionFile) const
{
    if (correctionFile) {
        if (!PathExists(CorrectionFilePath()))
            return QStringLiteral("Soubor oprav Test.fix zatím neexistuje. Vznikne na konci prvního učení, které "
                                  "dojde do konce, a Opravy pak nabídnou otázky, ve kterých se chybovalo.");
        if (FLoad.OpenFailures() > 0)
            return QStringLiteral("Soubor oprav Test.fix se nepodařilo otevřít.");
        return QStringLiteral("V souboru oprav Test.fix nejsou žádné otázky: v posledním učení nebyla žádná chyba.");
    }
    if (FTestCount == 0)
        return FCatalogueHint;
    if (FLoad.OpenFailures() > 0)
        return QStringLiteral("Soubor s otázkami se nepodařilo otevřít. Vyberte jiný test v nabídce Test nebo Učení.");
    return QStringLiteral("Vybraný test neobsahuje žádné otázky. Vyberte jiný test v nabídce Test nebo Učení.");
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
    FIdleHint = NothingLoadedHint(false);
    StartTest();
}

void TFormMain::miLearnClick(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item)
        return;
    LoadForNewRun([&] { LoadTest(item->Tag); });
    FIdleHint = NothingLoadedHint(false);
    StartLearning();
}

void TFormMain::miFixClick(TObject*)
{
    LoadForNewRun([&] {
        BeginLoad();
        FFromFixFile = true;
        LoadQuestions(FixFileName, 0);
    });
    FIdleHint = NothingLoadedHint(true);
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
        ReleaseUnusedQuestions();
        FIdleHint = QStringLiteral("Při čtení souboru s otázkami došlo k chybě. Vyberte test znovu nebo jiný.");
        ShowPage(nullptr);
        throw;
    }
    ReleaseUnusedQuestions();
}

// The pause after a wrong answer: the answer buttons cannot be pressed, the right answer's
// box turns green and takes the focus, and the timer runs.
void TFormMain::StartPause()
{
    // Colour alone tells a screen reader nothing: what takes the focus says which answer is
    // the right one, that the answer given was wrong, and when the next question comes.
    const QString nextQuestion = QStringLiteral("Odpověděli jste špatně. Další otázka ") +
                                 inSeconds(Timer->Interval() / 1000) + QLatin1Char('.');
    TMemo* right = nullptr;
    for (int r = 1; r <= MaxAnswers; ++r) {
        FButtons[r]->SetEnabled(false);
        if (FButtons[r]->Tag == 1) {
            FMemos[r]->SetColor(clGreen);
            if (FMemos[r]->Visible()) {
                right = FMemos[r];
                right->SetAccessibleName(QStringLiteral("Odpověď ") + answerLetter(r) + QStringLiteral(" je správná"));
                right->SetAccessibleDescription(nextQuestion);
            }
        }
    }
    if (right) {
        right->SetFocus();
    } else {
        // No right answer on screen: the question keeps the focus and says that it was wrong.
        pnlNo->SetAccessibleName(QStringLiteral("Špatně. ") + QuestionName());
        memoQuestion->SetFocus();
    }
    Timer->SetEnabled(true);
}

// Ends the pause after a wrong answer: the timer off, the answer buttons usable again and
// no answer marked.
void TFormMain::EndPause()
{
    Timer->SetEnabled(false);
    for (int r = 1; r <= MaxAnswers; ++r) {
        FButtons[r]->SetEnabled(true);
        FMemos[r]->SetColor(clWhite);
        FMemos[r]->SetAccessibleName(QStringLiteral("Odpověď ") + answerLetter(r));
        FMemos[r]->SetAccessibleDescription(QString()); // the letter and the answer say it all
    }
}

// Shows one page (or none) and hides the others. With no page, the window says what to do
// next, and a screen reader reads it.
void TFormMain::ShowPage(TPanel* page)
{
    for (TPanel* p : {pnlTest, pnlScore, pnlStatus}) {
        if (p != page)
            p->SetVisible(false);
    }
    if (page)
        page->SetVisible(true);
    lbHint->SetVisible(page == nullptr);
    if (!page) {
        lbHint->SetCaption(FIdleHint);
        lbHint->SetFocus();
    }
}

// ---- Question files ---------------------------------------------------------------------

// Appends the questions of one file to the store: a file of the catalogue, or the correction
// file where it is kept for this user. A file that cannot be opened shows the error dialog;
// a limit that stops the load shows its notice (the events of FLoad).
void TFormMain::LoadQuestions(const AnsiString& FileName, int32_t Rating)
{
    if (!FFromFixFile) {
        FLoad.LoadQuestions(FileName, Rating);
        return;
    }
    // A save of the correction file that a crash cut short is undone before it is read.
    RecoverInterruptedRewrites(UserDataFolder());
    FLoad.LoadCorrections(CorrectionFilePath(), FileName, Rating);
}

// A fresh load: an empty store, nothing read yet, and the folder as it is now.
void TFormMain::BeginLoad()
{
    FLoad.Begin();
    FFromFixFile = false;
}

// A limit of the load was reached: the files after this one are not read, and the user is
// told once.
void TFormMain::StopLoad(const QString& message)
{
    ShowDialog({TDialogKind::Information, Application::Title(), message});
}

// Records above the count are never read again; a store that shrank gives their memory back.
void TFormMain::ReleaseUnusedQuestions()
{
    qsizetype released = 0;
    for (int i = FQuestionCount + 1; i <= FStoreUsed; ++i) {
        TQuestion& question = FQuestions[i];
        released += question.Text.capacity();
        for (int k = 1; k <= MaxAnswers; ++k)
            released += question.Answers[k].capacity();
        question = TQuestion();
    }
    FStoreUsed = FQuestionCount;
    if (released > 1024 * 1024)
        ::malloc_trim(0);
}

void TFormMain::LoadTest(int Index)
{
    FTestIndex = Index;
    BeginLoad();
    // The test's file, or with 0 every test's file in catalogue order until a limit stops the
    // load.
    FLoad.LoadTest(FTests, Index);
}

// ---- Question display -------------------------------------------------------------------

void TFormMain::UpdateCounters()
{
    pnlNo->SetCaption(QStringLiteral("Otázka: %1/%2").arg(IntToStr(FCurrent), IntToStr(FQuestionCount)));
    pnlRight->SetCaption(QStringLiteral("Správně: ") + IntToStr(FRightCount));
    pnlWrong->SetCaption(QStringLiteral("Špatně: ") + IntToStr(FWrongCount));
    // "3/20" said as words, with the counters in learning
    pnlNo->SetAccessibleName(QuestionName());
    memoQuestion->SetAccessibleName(QuestionName());
}

// The question's number as a screen reader says it ("Otázka 8 z 20"). In learning the number
// is the question's place in the test, not progress: the counters beside it on screen are said
// with it ("Otázka 8 z 20, Správně: 3, Špatně: 1").
QString TFormMain::QuestionName() const
{
    const QString number = questionName(FCurrent, FQuestionCount);
    if (!FLearning)
        return number;
    return QStringLiteral("%1, %2, %3").arg(number, pnlRight->Caption(), pnlWrong->Caption());
}

void TFormMain::ShowQuestion(int N)
{
    FCurrent = N;
    UpdateCounters();
    TQuestion& question = FQuestions[N];
    question.Asked = true;
    memoQuestion->SetText(ToDisplay(question.Text));

    int perm[MaxAnswers + 1] = {0, 1, 2, 3, 4, 5};
    FRandom.Randomize();
    for (int k = 0; k < 10; ++k) {
        const int i = FRandom.Next(question.AnswerCount) + 1;
        const int j = FRandom.Next(question.AnswerCount) + 1;
        std::swap(perm[i], perm[j]);
    }
    for (int r = 1; r <= MaxAnswers; ++r) {
        FMemos[r]->SetText(ToDisplay(question.Answers[perm[r]]));
        FMemos[r]->SetVisible(!FMemos[r]->Text().isEmpty());
        FButtons[r]->Tag = perm[r];
        FButtons[r]->SetVisible(FMemos[r]->Visible());
        // Tab onto a button says its answer, so a blind student can choose by Tab as well.
        FButtons[r]->SetAccessibleName(answerName(r, FMemos[r]->Text()));
    }
    // A keyboard user goes on from the question: a screen reader reads it, and the answers'
    // keys work from there.
    DescribeQuestion();
    memoQuestion->SetFocus();
}

// What a screen reader says of the question box when it takes the focus: the question's
// number (the counter above it names the box; in learning with the counters), its text, then
// the answers with their letters as on screen; after a right answer in learning the counter
// says so first.
void TFormMain::DescribeQuestion()
{
    QStringList answers;
    for (int r = 1; r <= MaxAnswers; ++r) {
        if (FMemos[r]->Visible())
            answers << QString(answerLetter(r)) + QStringLiteral(": ") + FMemos[r]->Text();
    }
    memoQuestion->SetAccessibleName(QuestionName());
    pnlNo->SetAccessibleName(FFeedback + QuestionName());
    memoQuestion->SetAccessibleDescription(answers.isEmpty() ? QString()
                                                             : answers.join(QStringLiteral(", ")) + QLatin1Char('.'));
    FFeedback.clear();
}

// ---- Run flow ---------------------------------------------------------------------------

void TFormMain::StartTest()
{
    if (FQuestionCount <= 0) {
        ShowPage(nullptr);
        return;
    }
    ShowPage(pnlTest);
    pnlRight->SetVisible(false);
    pnlWrong->SetVisible(false);
    FLearning = false;
    ShowQuestion(1);
}

void TFormMain::StartLearning()
{
    if (FQuestionCount <= 0) {
        ShowPage(nullptr);
        return;
    }
    ShowPage(pnlTest);
    pnlRight->SetVisible(true);
    pnlWrong->SetVisible(true);
    FRightCount = 0;
    FWrongCount = 0;
    FLearning = true;
    FRandom.Randomize();
    ShowQuestion(FRandom.Next(FQuestionCount) + 1);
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
        StartPause(); // the end check waits for the end of the pause
        return;
    }
    if (RunIsOver()) {
        ShowStatus();
        SaveFixes();
        return;
    }
    if (T == 1)
        FFeedback = QStringLiteral("Správně. ");
    DrawNextQuestion();
}

// The end check of a learning run: the limit of answers is reached, or every question has
// been answered right.
bool TFormMain::RunIsOver() const
{
    if (FLimit != 0 && FRightCount + FWrongCount >= FLimit)
        return true;
    if (FRightCount >= FQuestionCount)
        return true;
    for (int i = 1; i <= FQuestionCount; ++i) {
        if (!FQuestions[i].Correct)
            return false;
    }
    return true;
}

// Shows a question drawn at random among those not yet answered right; the one just
// answered may come again at once. The run is not over, so there is one.
void TFormMain::DrawNextQuestion()
{
    int b;
    do {
        b = FRandom.Next(FQuestionCount) + 1;
    } while (FQuestions[b].Correct);
    ShowQuestion(b);
}

// ---- End pages and the correction file ---------------------------------------------------

void TFormMain::ShowScore()
{
    ShowPage(pnlScore);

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
    // The page takes the focus, so that a screen reader reads the whole result; the heading
    // carries it too, for tools that read the page by its heading.
    const QString results =
        QStringLiteral(
            "Název testu: %1. Počet otázek: %2. Správných odpovědí: %3. Špatných odpovědí: %4. Počet bodů: %5.")
            .arg(StripMnemonic(lbTitle->Caption()), lbCount->Caption(), lbRight->Caption(), lbWrong->Caption(),
                 lbScore->Caption());
    pnlScore->SetAccessibleDescription(results);
    Label1->SetAccessibleDescription(results);
    pnlScore->SetFocus();
}

void TFormMain::ShowStatus()
{
    ShowPage(pnlStatus);
    pnlRightS->SetCaption(QStringLiteral("Správně: ") + IntToStr(FRightCount));
    pnlWrongS->SetCaption(QStringLiteral("Špatně: ") + IntToStr(FWrongCount));
    // A screen reader reads the page's name with the list's first line.
    pnlStatus->SetAccessibleName(
        QStringLiteral("Konec učení. %1, %2.").arg(pnlRightS->Caption(), pnlWrongS->Caption()));
    lbQuestions->Clear();
    lbQuestions->BeginUpdate();
    for (int i = 1; i <= FQuestionCount; ++i) {
        if (FQuestions[i].Failed)
            lbQuestions->Add(ToDisplay(FQuestions[i].Text), rightAnswerDescription(FQuestions[i]));
    }
    lbQuestions->EndUpdate();
    lbQuestions->SetFocus(); // the list of what to go over again
}

// Where the correction file is kept: in the program folder, as a portable program folder
// has it, as long as this user may write it there (or, with no file yet, make it there); a
// file there that the user may not write while the folder is theirs stays the user's choice
// (saving then reports it). Otherwise, as in a program installed for everyone, each user
// keeps their own in their data folder. Opravy and the save decide alike.
QByteArray TFormMain::CorrectionFilePath() const
{
    const QByteArray inFolder = ProgramFileName(FixFileName);
    const bool folderIsTheirs = MayWrite(ProgramDirectory());
    if (PathExists(inFolder) ? MayWrite(inFolder) || folderIsTheirs : folderIsTheirs)
        return inFolder;
    return UserDataFolder() + FixFileName;
}

void TFormMain::SaveFixes()
{
    const QByteArray path = CorrectionFilePath();
    if (path != ProgramFileName(FixFileName))
        MakePrivateFolders(path.left(path.lastIndexOf('/') + 1)); // the user's own, at the first save
    // Where the folder takes no new file, the file is rewritten in place, its earlier content
    // kept meanwhile in the user's own folder for this program folder.
    TTextWriter file;
    if (!file.Open(path, UserDataFolder())) {
        ShowErrorDialog(openFailureText(FixFileName));
        return;
    }
    // The lines a load of the correction file never read are kept, unchanged and in their
    // order, after the lines of the run. They are known only for the file as it was read: one
    // changed since (by another program) stays as it is now, and this run is not saved.
    const TTextRest& rest = FLoad.UnreadCorrections();
    const bool keepRest = FFromFixFile && rest.Offset >= 0;
    if (keepRest && file.Earlier() != rest.File) {
        file.Cancel();
        ShowDialog({TDialogKind::Information, Application::Title(),
                    QStringLiteral("Soubor oprav Test.fix se od načtení změnil. Výsledek tohoto učení program "
                                   "neuložil, aby nepřepsal opravy, které nenačetl.")});
        return;
    }
    // A run over the correction file that the limit ended keeps the corrections it never
    // asked, or they would be lost.
    const bool keepUnasked = FFromFixFile && FLimit != 0 && FRightCount + FWrongCount >= FLimit;
    for (int i = 1; i <= FQuestionCount; ++i) {
        const TQuestion& question = FQuestions[i];
        if (!question.Failed && !(keepUnasked && !question.Asked))
            continue;
        file.Write(question.Text);
        file.Write(";");
        // Every answer up to the last one, gaps included, so the line reads back the same.
        const int answers = StoredAnswerCount(question);
        for (int k = 1; k <= answers; ++k) {
            file.Write(question.Answers[k]);
            file.Write(";");
        }
        file.Write("\r\n");
    }
    if (keepRest)
        file.WriteRest(rest);
    file.Commit();
}
