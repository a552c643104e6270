#pragma once
// Access to the main window's private steps for the benchmarks (the window names this struct
// as its friend). The benchmarks never link the tests' support library, which defines the same
// struct for the tests.

#include "uMain.h"

struct TFormMainTest {
    static void LoadTest(TFormMain& f, int index) { f.LoadTest(index); }
    static void ShowQuestion(TFormMain& f, int n) { f.ShowQuestion(n); }
    static void StartLearning(TFormMain& f) { f.StartLearning(); }
    static void SaveFixes(TFormMain& f) { f.SaveFixes(); }
    static TQuestion& Question(TFormMain& f, int n) { return f.FQuestions[n]; }
    static TButton* Button(TFormMain& f, int r) { return f.FButtons[r]; }
};
