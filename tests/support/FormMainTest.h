// SPDX-License-Identifier: MIT
#pragma once
// The one test-only accessor of the main window (the window names this struct as its friend):
// the tests, the benchmarks and the tools reach the window's private steps through it, and
// prefer the real buttons and menus where they can.

#include "uMain.h"

struct TFormMainTest {
    static void LoadTest(TFormMain& f, int index) { f.LoadTest(index); }
    static void BeginLoad(TFormMain& f) { f.BeginLoad(); }
    static void LoadQuestions(TFormMain& f, const AnsiString& name, int rating) { f.LoadQuestions(name, rating); }
    static void ShowQuestion(TFormMain& f, int n) { f.ShowQuestion(n); }
    static void ShowScore(TFormMain& f) { f.ShowScore(); }
    static void ShowStatus(TFormMain& f) { f.ShowStatus(); }
    static void SaveFixes(TFormMain& f) { f.SaveFixes(); }
    static void StartTest(TFormMain& f) { f.StartTest(); }
    static void StartLearning(TFormMain& f) { f.StartLearning(); }
    static TQuestion& Question(TFormMain& f, int n) { return f.FQuestions[n]; }
    static int QuestionCount(const TFormMain& f) { return f.FQuestionCount; }
    static TMemo* Memo(TFormMain& f, int r) { return f.FMemos[r]; }
    static TButton* Button(TFormMain& f, int r) { return f.FButtons[r]; }
    static void SetLimit(TFormMain& f, int limit) { f.FLimit = limit; }
    // An empty store, as in a process that has loaded nothing yet.
    static void EmptyStore(TFormMain& f)
    {
        f.FQuestionCount = 0;
        f.ReleaseUnusedQuestions();
    }
};
