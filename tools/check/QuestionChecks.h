// SPDX-License-Identifier: MIT
#pragma once
// The checks of a question file, one function each: those of one line, over the trainer's own
// reading of it (ReadQuestionLine, CutField), and those of the whole file, read as a load of
// its test reads it (TQuestionLoad::Open, TTextReader). CheckQuestionLine and
// CheckQuestionFile run them in the order quiz-check reports them; an editor may run any of
// the line checks on its own, on a line as the author types it.

#include "CheckTexts.h"
#include "FitCheck.h"
#include "TextChecks.h"

#include "TextReader.h"
#include "uLoad.h"
#include "uQuestions.h"

#include <QByteArrayView>
#include <vector>

namespace QuizCheck {

// A line of a question file as its checks read it.
struct QuestionLine {
    int Number = 0; // from 1
    QByteArrayView Bytes;
    bool IsQuestion = false;
    TQuestion Read;       // the trainer's question; as it was before for a line that is no question
    int AnswerCount = 0;  // the answers the trainer counts; for a line that is no question, its
                          // fields after the first that are not empty
    int Ignored = 0;      // the fields after the sixth of a question that are not empty
    int FirstIgnored = 0; // the first of them (7 and on), or 0

    // Reads the line `bytes` (line `number`); the texts keep their memory from the line before.
    void Take(QByteArrayView bytes, int number);
};

// ---- A line ----
// LF bytes inside the line, which an editor shows as line ends (any line).
void CheckLoneLineFeeds(const QuestionLine& line, FileReport& report);
// A line with answers but an empty question, which the trainer skips.
void CheckEmptyQuestion(const QuestionLine& line, FileReport& report);
// The rest apply to a question only.
// Text that is neither UTF-8 nor Windows-1250; the census tells the file's check of mixed
// encodings what the line holds.
TextCensus CheckLineEncoding(const QuestionLine& line, FileReport& report);
// An empty right answer.
void CheckRightAnswer(const QuestionLine& line, FileReport& report);
// No answers, or only the right one.
void CheckAnswerCount(const QuestionLine& line, FileReport& report);
// An empty answer before a filled one, which is then never shuffled.
void CheckGaps(const QuestionLine& line, FileReport& report);
// An answer equal to one before it.
void CheckRepeatedAnswers(const QuestionLine& line, FileReport& report);
// Fields after the sixth, which the trainer ignores.
void CheckExtraFields(const QuestionLine& line, FileReport& report);

// Every check of a line above, and the fit of its texts (CheckFit) when `fonts` are given.
TextCensus CheckQuestionLine(const QuestionLine& line, const BoxFonts* fonts, FileReport& report);

// ---- A file ----
// A note for a byte-order mark: UTF-8 (skipped), or UTF-16 (converted).
void CheckMark(const TTextReader& reader, FileReport& report);
// An error where a load's limit of a line's length or of the text stops the reading at line
// `line`; true when it stopped.
bool CheckLoadLimit(TReadStatus status, int line, FileReport& report);
// The text after a Ctrl+Z before the end of the file, which is never read (asked once the
// reader reports its end).
void CheckCtrlZ(TTextReader& reader, FileReport& report);
// A file with lines in UTF-8 and lines in Windows-1250: the first line of each, or 0.
void CheckMixedEncodings(int firstUtf8, int firstOther, FileReport& report);

enum class FileState { Read, NotOpened, ReadFailed };

struct QuestionFile {
    FileState State = FileState::Read;
    TOpenFailure Failure = TOpenFailure::None; // why it was not opened
    std::vector<int> QuestionLines;            // lines the trainer makes questions of, in order
};

// A file read whole without a question.
void CheckHasQuestions(const QuestionFile& file, FileReport& report);

// Reads a question file, named `name` by the catalogue and `shown` in findings, as a load of
// its test reads it (`load` has read nothing yet), and checks every line of it: the fit of the
// texts of the questions a load can hold when `fonts` are given.
QuestionFile CheckQuestionFile(const QString& shown, const AnsiString& name, TQuestionLoad& load, const BoxFonts* fonts,
                               std::vector<Finding>& out);

} // namespace QuizCheck
