// SPDX-License-Identifier: MIT
#pragma once
// A test on paper: the questions of one or more tests as the trainer shows them, and the
// variants made of them (the order of the questions and of each question's answers, the right
// letter of each), from which the sheets and the answer key are laid out.
//
// For a program that prints (quiz-print, and an editor's "Tisk…"):
//   1. the tests' questions: ReadFolderTests or ReadQuestionFileTest (SheetSource.h), or
//      TPaperTest filled by the caller;
//   2. MakeSheet(tests, options): the variants, reproducible from options.Seed;
//   3. PaintSheet(sheet, device) onto a QPdfWriter or a QPrinter (SheetPainter.h), or
//      OdtDocument(sheet, pageSize) for a document to edit (OdtWriter.h).

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace QuizPrint {

// Variants are named by letters A to Z.
constexpr int MaxVariants = 26;

// One question as the trainer shows it, ready for paper.
struct TPaperQuestion {
    QString Text;        // as the trainer shows it: decoded, at most MaxShownLength characters
    QStringList Answers; // the answers the trainer shows, in the file's order: the right one first
    int32_t Rating = 0;  // its points: the Rating of its test in the catalogue
    QString File;        // the question file, as the catalogue names it (for messages)
    int Line = 0;        // its line in that file, from 1
};

struct TPaperTest {
    QString Title;
    std::vector<TPaperQuestion> Questions; // each with a right answer and at least one wrong one
};

struct TSheetOptions {
    int Variants = 1;   // 1..MaxVariants
    uint64_t Seed = 0;  // the same seed, options and questions give the same variants
    int Questions = 0;  // questions drawn at random from each test (the same for every variant); 0: all
    bool Sheets = true; // the students' sheets
    bool Key = true;    // the answer key, on pages of its own after the sheets
};

// One question on a variant's sheet.
struct TPlacedQuestion {
    int Question = 0;         // its index in its test's Questions
    std::vector<int> Answers; // lettered A, B, … in this order: indexes into the question's Answers
    int RightLetter = 0;      // 0 for A: the place of the right answer (index 0) in Answers
};

struct TVariant {
    QChar Name;                             // 'A', 'B', …
    std::vector<TPlacedQuestion> Questions; // numbered from 1 in this order
};

struct TSheetTest {
    TPaperTest Test;
    std::vector<TVariant> Variants;
};

struct TSheet {
    TSheetOptions Options;
    std::vector<TSheetTest> Tests;
};

// The variants of each test. With options.Questions set, that many of a test's questions are
// drawn once, for all its variants. Variant A asks them in the file's order, the others in
// orders of their own; every question's answers are shuffled on every variant. All draws come
// from options.Seed (Draws.h), test after test, so the result is the same on every machine.
TSheet MakeSheet(std::vector<TPaperTest> tests, const TSheetOptions& options);

// The seed of a print that was given none: a new one each time, short enough to be typed again
// from the key, where it is printed.
uint64_t NewSeed();

// The points of a variant: the sum of its questions' ratings.
int64_t TotalPoints(const TSheetTest& test, const TVariant& variant);

// "A", "B", … for a letter's index.
QChar Letter(int index);

} // namespace QuizPrint
