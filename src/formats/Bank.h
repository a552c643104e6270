// SPDX-License-Identifier: MIT
#pragma once
// A question bank on its way between another format and the trainer's files: tests, each a
// title and its questions held as the trainer's question lines (UTF-8, CR LF), with the input
// line each came from, and what was left out or changed on the way. The readers of this
// folder fill a bank through TBank::Add, which keeps the rules all formats share (what makes a
// multiple-choice question the trainer can ask, and the clean-up of its texts); the writers
// read the lines back with the trainer's field rule.

#include "TextCleanup.h"
#include "uQuestions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace Formats {

enum class TFormat { Gift, MoodleXml, Aiken, Csv, Qti, Xlsx, Ods };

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
    Picture,         // a picture or file the question needs; Detail: its alternative text or name
    // Changed or noticed, the question is written.
    SemicolonReplaced,
    PictureLeftOut, // kept as its alternative text (TBankOptions::KeepPictures); Detail: as above
    // About the input as a whole.
    LineTooLong,   // reading stopped there
    NotWellFormed, // XML; Detail: the parser's message; reading stopped there
    TooManyTests,  // Detail: the title of the first test with no room; reading stopped there
    // A hostile or broken input, which is not read further.
    DeclaredEntity,   // XML that declares entities of its own; Detail: the first one's name
    ArchiveTooLarge,  // a member of an archive expands beyond the cap; Detail: its name
    ArchiveBadName,   // a member's name leaves the archive ("../", an absolute path); Detail: it
    ArchiveEncrypted, // Detail: the member's name
    ArchiveDamaged,   // Detail: what the ZIP library or the check says
    MissingPart,      // an archive without the part that holds the questions; Detail: its name
    UnknownDocument,  // an XML document of none of the format's kinds; Detail: its element
    // Noticed about the input as a whole; reading goes on.
    ExternalEntity, // XML; Detail: its name and where it points; the entity is left out
    MissingMember,  // a member a package's manifest or test names; Detail: its name
};

// How a bank's categories become tests.
enum class TCategories {
    Each, // a test per category, titled with the last part of its path
    Top,  // a test per top-level category: the first part below the platform's own ("$course$/top")
    One,  // every question in the default test
};

// What a reader does where the trainer cannot follow the input.
struct TBankOptions {
    bool KeepPictures = false; // a question with a picture is kept, the picture as "[its text]"
    TCategories Categories = TCategories::Each;
    // The most tests the bank makes (-1: no limit); a question for one more stops the reading.
    // A title for which NeedsRoom says false (a test that will be replaced) takes no room.
    int TestLimit = -1;
    std::function<bool(const QString& title)> NeedsRoom;
};

struct TIssue {
    bool Skipped = false; // the question was left out; otherwise a warning
    int Line = 0;         // of the input (or of its Part), 1-based; 0: the whole input
    QString Part;         // the member of an archive the line is in; empty: the input itself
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

    // The pictures (and other files) the question shows; Clear forgets them, not AsText.
    TPictures& Pictures() { return FPictures; }
    const TPictures& Pictures() const { return FPictures; }
    // The points the input gives the question (Moodle XML's <defaultgrade>).
    void SetMark(double mark) { FMark = mark; }
    std::optional<double> Mark() const { return FMark; }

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
    TPictures FPictures;
    std::optional<double> FMark;
};

struct TBankTest {
    QString Title;
    QByteArray Lines;             // question lines, UTF-8, each ended by CR LF
    std::vector<int> SourceLines; // the input line of each question
    // The points of its questions when the input gives them: the first question's, and whether
    // another question has other points.
    std::optional<double> Mark;
    bool MarksDiffer = false;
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
    explicit TBank(const QString& defaultTitle = QString(), const TBankOptions& options = {});

    const TBankOptions& Options() const { return FOptions; }

    // Questions from now on go to the test of this title (TitleOf it; an earlier one of the
    // same title goes on). A test is made only once a question comes for it.
    void StartTest(const QString& title);

    // The same for a category path as GIFT and Moodle XML write it ("$course$/top/a/b", "//"
    // for a "/" inside a name), as the options' Categories say: its last part, or its first
    // part below the platform's own, or nothing (the default test goes on). A path that gives no
    // title changes nothing.
    void StartCategory(QByteArrayView path);
    // Questions from now on go to the test of the default title again.
    void StartDefaultTest() { StartTest(FDefaultTitle); }

    // Issues from now on are in this member of an archive (empty: the input itself).
    void SetPart(const QString& part) { FPart = part; }

    // A question came for a test beyond TestLimit: the reader stops.
    bool Stopped() const { return FStopped; }
    // The reader stops at an input it will not read further (TReason::Unsafe, NotWellFormed…).
    void Stop(int line, TReason reason, const QString& detail);

    // Adds the draft as a question line, its texts cleaned (CleanText), to the current test,
    // unless it is no question the trainer can ask: no text, no or several right answers,
    // more than MaxAnswers answers or no wrong one (empty answers do not count), or a picture
    // it needs (unless the options keep it). Then the question is reported as left out and
    // false returned.
    bool Add(TDraft& draft, int line);

    void Skip(int line, TReason reason, QByteArrayView question = {}, const QString& detail = QString());
    void Warn(int line, TReason reason, QByteArrayView question = {}, const QString& detail = QString());

    const std::vector<TBankTest>& Tests() const { return FTests; }
    std::vector<TBankTest>& Tests() { return FTests; }
    const std::vector<TIssue>& Issues() const { return FIssues; }
    int QuestionCount() const;
    int SkippedCount() const;

private:
    // The current test, made when it is new; false when there is no room for it.
    bool CurrentTest(int line);

    TBankOptions FOptions;
    QString FTitle;
    QString FDefaultTitle;
    QString FPart;
    int FCurrent = -1; // index into FTests, -1 until a question comes for FTitle
    int FRoomTaken = 0;
    bool FStopped = false;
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
