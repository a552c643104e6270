// SPDX-License-Identifier: MIT
#pragma once
// A question bank on its way between another format and the trainer's files: tests, each a
// title and its questions held as the trainer's question lines (UTF-8, CR LF), with the input
// line each came from, and what was left out or changed on the way. The readers of this
// folder fill a bank through TBank::Add, which keeps the rules all formats share (what makes a
// multiple-choice question the trainer can ask, and the clean-up of its texts); the writers
// read the lines back with the trainer's field rule.

#include "uQuestions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace Formats {

enum class TFormat { Gift, MoodleXml, Aiken, Csv };

// Why a question was left out, or what was changed or noticed on the way.
enum class TReason {
    // Left out: the trainer asks only multiple-choice questions with one right answer.
    Numerical,
    ShortAnswer,
    Matching,
    Essay,
    OtherType,   // Detail: the type as the input names it
    Description, // text without answers
    SeveralRight,
    PartialCredit,
    MultipleAnswers, // a question that asks for several answers at once
    TooManyAnswers,  // Detail: how many
    NoWrongAnswer,
    NoQuestion,
    NoRightAnswer,
    NoAnswerLine,    // Aiken
    WrongAnswerLine, // Aiken; Detail: the line
    UnclosedAnswers, // GIFT: "{" without "}"
    TwoAnswerBlocks, // GIFT
    UnknownAnswers,  // GIFT: a block that is none of the known kinds
    // Changed or noticed, the question is written.
    SemicolonReplaced,
    PictureLeftOut,
    // About the input as a whole.
    LineTooLong,   // reading stopped there
    NotWellFormed, // XML; Detail: the parser's message; reading stopped there
};

struct TIssue {
    bool Skipped = false; // the question was left out; otherwise a warning
    int Line = 0;         // of the input, 1-based; 0: the whole input
    TReason Reason = TReason::OtherType;
    QString Detail;
    QByteArray Question; // the start of the question's text, UTF-8
};

// A question as a reader gathers it: its text and its answers in the order of the input, each
// marked right or wrong. A text is either a view of the reader's own bytes (SetText,
// AddAnswer with a text), which must stay as they are until the draft is added, or written
// into the draft's buffer for it (TextBuffer, AddAnswer without one): a text the input holds
// as it is goes over without a copy. A reader that saw, on its way, that a text is clean as it
// stands (FindCleanupByte found nothing in it, HasCleanEnds) says so, and the text is not
// looked at again. The buffers are kept from question to question.
class TDraft {
public:
    // No text and no answers.
    void Clear();
    void SetText(QByteArrayView text, bool clean = false);
    // The text as the draft's buffer, for the reader to append to; Clear empties it.
    QByteArray& TextBuffer();
    QByteArrayView Text() const { return FTextInBuffer ? QByteArrayView(FTextBuffer) : FText; }
    bool IsTextClean() const { return FTextClean && !FTextInBuffer; }
    void AddAnswer(QByteArrayView text, bool right, bool clean = false)
    {
        TSlot& slot = newSlot(right);
        slot.View = text;
        slot.InBuffer = false;
        slot.Clean = clean;
    }
    // A new answer to write into.
    QByteArray& AddAnswer(bool right);
    int AnswerCount() const { return FCount; }
    QByteArrayView Answer(int i) const { return slot(i).Text(); }
    bool IsRight(int i) const { return slot(i).Right; }
    bool IsClean(int i) const { return slot(i).Clean && !slot(i).InBuffer; }
    void SetRight(int i, bool right) { FAnswers[static_cast<std::size_t>(i)].Right = right; }

private:
    struct TSlot {
        QByteArrayView View;
        QByteArray Buffer;
        bool InBuffer = false;
        bool Right = false;
        bool Clean = false; // the view, as the reader found it
        QByteArrayView Text() const { return InBuffer ? QByteArrayView(Buffer) : View; }
    };
    const TSlot& slot(int i) const { return FAnswers[static_cast<std::size_t>(i)]; }
    TSlot& newSlot(bool right)
    {
        if (static_cast<std::size_t>(FCount) == FAnswers.size())
            FAnswers.emplace_back();
        TSlot& slot = FAnswers[static_cast<std::size_t>(FCount++)];
        slot.Right = right;
        return slot;
    }

    QByteArrayView FText;
    QByteArray FTextBuffer;
    bool FTextInBuffer = true;
    bool FTextClean = false;
    std::vector<TSlot> FAnswers;
    int FCount = 0;
};

struct TBankTest {
    QString Title;
    QByteArray Lines;             // question lines, UTF-8, each ended by CR LF
    std::vector<int> SourceLines; // the input line of each question
    int Count() const { return static_cast<int>(SourceLines.size()); }
};

// A question read back from its line: the text, the right answer and the wrong ones.
struct TBankQuestion {
    QByteArrayView Text;
    QByteArrayView Answers[MaxAnswers]; // [0] the right one
    int AnswerCount = 0;
};

class TBank {
public:
    // Questions before any StartTest go to a test of this title.
    explicit TBank(const QString& defaultTitle = QString());

    // Questions from now on go to the test of this title (TitleOf it; an earlier one of the
    // same title goes on). A test is made only once a question comes for it.
    void StartTest(const QString& title);

    // Adds the draft as a question line, its texts cleaned (CleanText), to the current test,
    // unless it is no question the trainer can ask: no text, no or several right answers,
    // more than MaxAnswers answers or no wrong one (empty answers do not count). Then the
    // question is reported as left out and false returned.
    bool Add(TDraft& draft, int line);

    void Skip(int line, TReason reason, QByteArrayView question = {}, const QString& detail = QString());
    void Warn(int line, TReason reason, QByteArrayView question = {}, const QString& detail = QString());

    const std::vector<TBankTest>& Tests() const { return FTests; }
    std::vector<TBankTest>& Tests() { return FTests; }
    const std::vector<TIssue>& Issues() const { return FIssues; }
    int QuestionCount() const;
    int SkippedCount() const;

private:
    QString FTitle;
    int FCurrent = -1; // index into FTests, -1 until a question comes for FTitle
    std::vector<TBankTest> FTests;
    std::vector<TIssue> FIssues;
};

// Calls f(const TBankQuestion&, int sourceLine) for each question of a test, in order.
template <class F>
void ForEachQuestion(const TBankTest& test, F f)
{
    QByteArrayView rest(test.Lines);
    for (int i = 0; !rest.isEmpty(); ++i) {
        const qsizetype end = rest.indexOf("\r\n");
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 2);
        TBankQuestion question;
        question.Text = CutField(line);
        for (int k = 0; k < MaxAnswers; ++k) {
            question.Answers[k] = CutField(line);
            if (!question.Answers[k].isEmpty())
                question.AnswerCount = k + 1;
        }
        f(question, test.SourceLines[static_cast<std::size_t>(i)]);
    }
}

// A test's title as a bank keeps it: cleaned as a text is (CleanText, its ";" kept), and
// without a "/" at its start, which no category path can tell from the "/" before it.
QByteArray TitleOf(QByteArrayView utf8);

// The start of a text for a report: up to 50 characters, "…" when cut.
QByteArray Excerpt(QByteArrayView utf8);

} // namespace Formats
