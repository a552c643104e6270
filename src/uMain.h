// SPDX-License-Identifier: MIT
#pragma once
// The main window of the trainer and the logic of its runs: the top of the window library,
// over the platform layer's components (Forms.h, Controls.h, Memo.h, Menus.h, Timer.h). Below
// it lies the file library, which needs no window: the rules of the catalogue and the question
// files (uQuestions.h) and the loader that fills the question store (TQuestionLoad, uLoad.h),
// which the checker for authors runs too. Nothing below includes this header;
// docs/ARCHITECTURE.md tells the layers.
//
// How a click becomes a shown question: a menu command (miTestClick, miLearnClick,
// miFixClick) ends any pause, fills the question store (LoadTest / LoadQuestions, through
// FLoad, whose events show the error dialog and the notice of a limit) and starts a run
// (StartTest / StartLearning), which shows a question (ShowQuestion): the answers are
// mixed over rows A to E and each button's Tag is set to the place of its answer in the
// question's line, 1 being the right one. A press of an answer button, of "Další", or the
// end of the pause timer, arrives in btnAnswerClick, which marks the question, counts, and
// shows the next question, the pause after a wrong answer, or the end page (ShowScore,
// ShowStatus + SaveFixes).
//
// Every event handler runs through the platform's dispatch, which catches any exception at
// the event boundary and shows it; state lives in the fields below, the page on show is
// whichever panel is visible, and the right answer on screen is the row whose button has Tag 1.

#include "Controls.h"
#include "Forms.h"
#include "Memo.h"
#include "Menus.h"
#include "Timer.h"
#include "Random.h"
#include "Types.h"
#include "uLoad.h"
#include "uQuestions.h"

#include <functional>

class TIniFile;

class TFormMain : public TForm {
public:
    TFormMain();
    ~TFormMain() override;

    // Components, in the order the window declares them. Qt's parent-child tree owns them;
    // these are non-owning handles.
    TMainMenu* MainMenu;
    TMenuItem* miFile;
    TMenuItem* miExit;
    TMenuItem* miTest;
    TMenuItem* miLearn;
    TMenuItem* miTestAll;
    TMenuItem* miLearnAll;
    TMenuItem* miN1;
    TMenuItem* miN2;
    TPanel* pnl1;
    TPanel* pnlTest;
    TButton* btnA;
    TButton* btnB;
    TButton* btnC;
    TButton* btnD;
    TButton* btnE;
    TMemo* memoA;
    TMemo* memoB;
    TMemo* memoC;
    TMemo* memoD;
    TMemo* memoE;
    TPanel* pnlNo;
    TMemo* memoQuestion;
    TPanel* pnlScore;
    TLabel* Label1;
    TGroupBox* GroupBox1;
    TLabel* lbTitleT;
    TLabel* lbCountT;
    TLabel* lbRightT;
    TLabel* lbWrongT;
    TLabel* lbScoreT;
    TLabel* lbTitle;
    TLabel* lbCount;
    TLabel* lbRight;
    TLabel* lbWrong;
    TLabel* lbScore;
    TButton* btnNext;
    TTimer* Timer;
    TPanel* pnlRight;
    TPanel* pnlWrong;
    TMenuItem* miFix;
    TPanel* pnlStatus;
    TListBox* lbQuestions;
    TPanel* pnlRightS;
    TPanel* pnlWrongS;
    TLabel* lbWrongAns;
    TLabel* lbHint; // what to do next, while no page is shown

    // Read-only views of the run state, for tests and tools.
    int TestCount() const { return FTestCount; }
    const TTest& Tests(int n) const { return FTests[n]; }
    int Limit() const { return FLimit; }
    int QuestionCount() const { return FQuestionCount; }
    const TQuestion& Questions(int n) const { return FQuestions[n]; }
    int Current() const { return FCurrent; }
    int RightCount() const { return FRightCount; }
    int WrongCount() const { return FWrongCount; }
    int TestIndex() const { return FTestIndex; }
    bool Learning() const { return FLearning; }

private:
    friend struct TFormMainTest; // tests reach the private steps through this

    void CreateLayout();

    // Event handlers.
    void miExitClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void miTestClick(TObject* Sender);
    void miLearnClick(TObject* Sender);
    void btnAnswerClick(TObject* Sender);
    void miFixClick(TObject* Sender);

    void LoadSettings();
    void BuildTestMenus();
    void LoadQuestions(const AnsiString& FileName, int32_t Rating);
    void LoadTest(int Index);
    void BeginLoad();
    void StopLoad(const QString& message);
    void ReleaseUnusedQuestions();
    void UpdateCounters();
    QString QuestionName() const;
    void ShowQuestion(int N);
    void DescribeQuestion();
    void ShowScore();
    void ShowStatus();
    void SaveFixes();
    QByteArray CorrectionFilePath() const;
    void StartTest();
    void StartLearning();
    void LoadForNewRun(const std::function<void()>& load);
    void StartPause();
    void EndPause();
    bool RunIsOver() const;
    void DrawNextQuestion();
    void ShowPage(TPanel* page);
    QString CatalogueHint(const TIniFile& ini) const;
    QString NothingLoadedHint(bool correctionFile) const;

    bool FLearning = false;
    int32_t FTestCount = 0;
    int32_t FTestIndex = 0;
    TArray1<TTest, MaxTests> FTests;
    int32_t FQuestionCount = 0;
    int32_t FCurrent = 0;
    int32_t FRightCount = 0;
    int32_t FWrongCount = 0;
    int32_t FLimit = 0;
    TArray1<TQuestion, MaxQuestions> FQuestions;
    TArray1<TMemo*, MaxAnswers> FMemos;
    TArray1<TButton*, MaxAnswers> FButtons;

    // The current load into FQuestions: where it stopped, the files it could not open, the
    // lines of the correction file it left unread.
    TQuestionLoad FLoad;
    bool FFromFixFile = false; // the store holds the correction file
    QString FCatalogueHint;    // what the empty window says after start-up
    QString FIdleHint;         // what it says now
    QString FFeedback;         // what a screen reader says before the next question
    int FStoreUsed = 0;        // records that may hold texts of an earlier load
    TRandom FRandom;
};
