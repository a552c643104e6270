// SPDX-License-Identifier: MIT
#include "Bank.h"

#include "TextCleanup.h"
#include "TextRules.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace Formats {

namespace {

// IsBlankText, answered at once for a text that starts with a letter or a digit, as nearly
// all do.
bool isBlank(QByteArrayView text)
{
    if (!text.isEmpty()) {
        const auto c = static_cast<unsigned char>(text.front());
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return false;
    }
    return IsBlankText(text);
}

// WriteCleanText, with a plain copy for a text the reader found clean. (Another look first
// would cost what the clean-up costs: it copies a clean text in one piece as well.)
char* writeText(QByteArrayView text, bool clean, char* w, TCleanNotes& notes)
{
    if (!clean)
        return WriteCleanText(text, w, notes);
    if (!text.isEmpty())
        std::memcpy(w, text.data(), static_cast<std::size_t>(text.size()));
    return w + text.size();
}

// A text that names a platform's file needs the file, whatever its format: the text of a
// question and of its answers as they go into the line, cleaned (the clean-up drops a stray
// U+FEFF, which may stand inside the mark).
void notePlatformFiles(TDraft& draft)
{
    QByteArray cleaned;
    const auto note = [&](QByteArrayView text, bool clean) {
        if (draft.Pictures().Count > 0 || text.isEmpty() ||
            std::memchr(text.data(), '@', static_cast<std::size_t>(text.size())) == nullptr)
            return;
        if (!clean) {
            CleanText(text, cleaned);
            text = cleaned;
        }
        if (text.contains(PlatformFileMark))
            NotePlatformFile(text, draft.Pictures());
    };
    note(draft.Text(), draft.IsTextClean());
    for (int i = 0; i < draft.AnswerCount(); ++i)
        note(draft.Answer(i), draft.IsClean(i));
}

} // namespace

void TDraft::Clear()
{
    FText = QByteArrayView();
    if (!FTextBuffer.isEmpty())
        FTextBuffer.resize(0);
    FTextInBuffer = true;
    FCount = 0;
    FPictures.Count = 0;
    FPictures.First.resize(0);
    FMark.reset();
}

void TDraft::SetText(QByteArrayView text, bool clean)
{
    FText = text;
    FTextInBuffer = false;
    FTextClean = clean;
}

QByteArray& TDraft::TextBuffer()
{
    FTextInBuffer = true;
    return FTextBuffer;
}

QByteArray& TDraft::AddAnswer(bool right)
{
    TSlot& slot = newSlot(right);
    if (!slot.Buffer.isEmpty())
        slot.Buffer.resize(0);
    slot.InBuffer = true;
    return slot.Buffer;
}

TBank::TBank(const QString& defaultTitle, const TBankOptions& options)
    : FOptions(options), FTitle(QString::fromUtf8(TitleOf(defaultTitle.toUtf8()))), FDefaultTitle(FTitle)
{
}

void TBank::StartTest(const QString& title)
{
    FTitle = QString::fromUtf8(TitleOf(title.toUtf8()));
    FCurrent = -1;
}

namespace {

// The parts of a category path; "//" stands for a "/" inside a name.
std::vector<QByteArray> pathParts(QByteArrayView path)
{
    std::vector<QByteArray> parts(1);
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] != '/')
            parts.back().append(path[i]);
        else if (i + 1 < path.size() && path[i + 1] == '/')
            parts.back().append(path[i++]);
        else
            parts.emplace_back();
    }
    return parts;
}

// The platform's own start of a path: "$course$" (or another "$…$"), then "top".
std::size_t ownPrefix(const std::vector<QByteArray>& parts)
{
    std::size_t i = 0;
    const QByteArrayView first = Trimmed(parts[0]);
    if (first.size() >= 2 && first.startsWith('$') && first.endsWith('$'))
        ++i;
    if (i < parts.size() && Trimmed(parts[i]) == "top")
        ++i;
    return i;
}

} // namespace

void TBank::StartCategory(QByteArrayView path)
{
    if (FOptions.Categories == TCategories::One)
        return;
    const std::vector<QByteArray> parts = pathParts(path);
    if (FOptions.Categories == TCategories::Top) {
        for (std::size_t i = ownPrefix(parts); i < parts.size(); ++i) {
            if (!TitleOf(parts[i]).isEmpty()) {
                StartTest(QString::fromUtf8(parts[i]));
                return;
            }
        }
        StartTest(FDefaultTitle);
        return;
    }
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        if (!TitleOf(*part).isEmpty()) {
            StartTest(QString::fromUtf8(*part));
            return;
        }
    }
}

void TBank::Stop(int line, TReason reason, const QString& detail)
{
    Warn(line, reason, {}, detail);
    FStopped = true;
}

bool TBank::CurrentTest(int line)
{
    if (FCurrent >= 0)
        return true;
    const auto same = std::find_if(FTests.begin(), FTests.end(), [&](const TBankTest& t) { return t.Title == FTitle; });
    if (same != FTests.end()) {
        FCurrent = static_cast<int>(same - FTests.begin());
        return true;
    }
    const bool needsRoom = !FOptions.NeedsRoom || FOptions.NeedsRoom(FTitle);
    if (needsRoom && FOptions.TestLimit >= 0 && FRoomTaken >= FOptions.TestLimit) {
        Stop(line, TReason::TooManyTests, FTitle);
        return false;
    }
    FRoomTaken += needsRoom ? 1 : 0;
    FTests.push_back({FTitle, {}, {}, {}, false});
    FCurrent = static_cast<int>(FTests.size()) - 1;
    return true;
}

QByteArray TitleOf(QByteArrayView utf8)
{
    QByteArray title;
    CleanText(utf8, title, true);
    while (title.startsWith('/'))
        CleanText(QByteArray(title.sliced(1)), title, true);
    return title;
}

int TBank::QuestionCount() const
{
    int count = 0;
    for (const TBankTest& test : FTests)
        count += test.Count();
    return count;
}

int TBank::SkippedCount() const
{
    return static_cast<int>(std::count_if(FIssues.begin(), FIssues.end(), [](const TIssue& i) { return i.Skipped; }));
}

void TBank::Skip(int line, TReason reason, QByteArrayView question, const QString& detail)
{
    FIssues.push_back({true, line, FPart, reason, detail, Excerpt(question)});
}

void TBank::Warn(int line, TReason reason, QByteArrayView question, const QString& detail)
{
    FIssues.push_back({false, line, FPart, reason, detail, Excerpt(question)});
}

bool TBank::Add(TDraft& draft, int line)
{
    if (FStopped)
        return false;
    // First what the clean texts would be (empty or not), then the line written straight
    // into the test's lines.
    const QByteArrayView text = draft.Text();
    const bool textClean = draft.IsTextClean();
    if (!textClean && isBlank(text)) {
        Skip(line, TReason::NoQuestion, draft.AnswerCount() > 0 ? draft.Answer(0) : QByteArrayView());
        return false;
    }
    notePlatformFiles(draft);
    if (draft.Pictures().Count > 0 && !FOptions.KeepPictures) {
        Skip(line, TReason::Picture, text, QString::fromUtf8(draft.Pictures().First));
        return false;
    }
    // The answers that count (not blank): the right one, and the first wrong ones in order.
    QByteArrayView right;
    QByteArrayView wrong[MaxAnswers];
    bool rightClean = false;
    bool wrongClean[MaxAnswers];
    int rights = 0;
    int answers = 0;
    int wrongs = 0;
    qsizetype room = text.size() + 2 + MaxAnswers;
    for (int i = 0; i < draft.AnswerCount(); ++i) {
        const QByteArrayView answer = draft.Answer(i);
        const bool clean = draft.IsClean(i); // and so not blank
        if (!clean && isBlank(answer))
            continue;
        ++answers;
        room += answer.size();
        if (draft.IsRight(i)) {
            ++rights;
            right = answer;
            rightClean = clean;
        } else if (wrongs < MaxAnswers) {
            wrongClean[wrongs] = clean;
            wrong[wrongs++] = answer;
        }
    }
    if (rights == 0) {
        Skip(line, TReason::NoRightAnswer, text);
        return false;
    }
    if (rights > 1) {
        Skip(line, TReason::SeveralRight, text);
        return false;
    }
    if (answers > MaxAnswers) {
        Skip(line, TReason::TooManyAnswers, text, QString::number(answers));
        return false;
    }
    if (answers == 1) {
        Skip(line, TReason::NoWrongAnswer, text);
        return false;
    }

    if (!CurrentTest(line))
        return false;
    TBankTest& test = FTests[static_cast<std::size_t>(FCurrent)];
    // Room for the whole line at once (the clean texts are never longer), then the texts
    // written straight in, and what was not needed cut off again.
    QByteArray& out = test.Lines;
    const qsizetype start = out.size();
    if (out.capacity() < start + room)
        out.reserve(std::max(start + room, 2 * out.capacity()));
    out.resize(start + room);
    TCleanNotes notes;
    char* w = writeText(text, textClean, out.data() + start, notes);
    *w++ = ';';
    w = writeText(right, rightClean, w, notes);
    for (int i = 0; i < wrongs; ++i) {
        *w++ = ';';
        w = writeText(wrong[i], wrongClean[i], w, notes);
    }
    *w++ = '\r';
    *w++ = '\n';
    out.truncate(w - out.data());
    test.SourceLines.push_back(line);
    if (const std::optional<double> mark = draft.Mark()) {
        if (test.Count() == 1)
            test.Mark = mark;
        else if (test.Mark != mark)
            test.MarksDiffer = true;
    }
    if (notes.SemicolonReplaced)
        Warn(line, TReason::SemicolonReplaced, text);
    if (draft.Pictures().Count > 0)
        Warn(line, TReason::PictureLeftOut, text, QString::fromUtf8(draft.Pictures().First));
    return true;
}

QByteArray Excerpt(QByteArrayView utf8)
{
    QByteArray clean;
    CleanText(utf8, clean);
    constexpr int kCharacters = 50;
    qsizetype at = 0;
    int characters = 0;
    while (at < clean.size() && characters < kCharacters) {
        ++at;
        while (at < clean.size() && (static_cast<unsigned char>(clean[at]) & 0xC0) == 0x80)
            ++at;
        ++characters;
    }
    if (at >= clean.size())
        return clean;
    return clean.first(at) + "…";
}

} // namespace Formats
