// SPDX-License-Identifier: MIT
#include "formats/Bank.h"

#include "formats/TextCleanup.h"

#include <QString>

#include <algorithm>

namespace Formats {

void TDraft::Clear()
{
    Text.resize(0);
    FCount = 0;
}

QByteArray& TDraft::AddAnswer(bool right)
{
    if (static_cast<std::size_t>(FCount) == FAnswers.size()) {
        FAnswers.emplace_back();
        FRight.push_back(false);
    }
    const auto i = static_cast<std::size_t>(FCount++);
    FRight[i] = right;
    FAnswers[i].resize(0);
    return FAnswers[i];
}

TBank::TBank(const QString& defaultTitle) : FTitle(QString::fromUtf8(TitleOf(defaultTitle.toUtf8()))) {}

void TBank::StartTest(const QString& title)
{
    FTitle = QString::fromUtf8(TitleOf(title.toUtf8()));
    FCurrent = -1;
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
    FIssues.push_back({true, line, reason, detail, Excerpt(question)});
}

void TBank::Warn(int line, TReason reason, QByteArrayView question, const QString& detail)
{
    FIssues.push_back({false, line, reason, detail, Excerpt(question)});
}

bool TBank::Add(TDraft& draft, int line)
{
    // First what the clean texts would be (empty or not), then the line written straight
    // into the test's lines.
    if (IsBlankText(draft.Text)) {
        Skip(line, TReason::NoQuestion, draft.AnswerCount() > 0 ? QByteArrayView(draft.Answer(0)) : QByteArrayView());
        return false;
    }
    int right = -1;
    int rights = 0;
    int answers = 0;
    for (int i = 0; i < draft.AnswerCount(); ++i) {
        if (IsBlankText(draft.Answer(i)))
            continue;
        ++answers;
        if (draft.IsRight(i)) {
            ++rights;
            right = i;
        }
    }
    if (rights == 0) {
        Skip(line, TReason::NoRightAnswer, draft.Text);
        return false;
    }
    if (rights > 1) {
        Skip(line, TReason::SeveralRight, draft.Text);
        return false;
    }
    if (answers > MaxAnswers) {
        Skip(line, TReason::TooManyAnswers, draft.Text, QString::number(answers));
        return false;
    }
    if (answers == 1) {
        Skip(line, TReason::NoWrongAnswer, draft.Text);
        return false;
    }

    if (FCurrent < 0) {
        const auto same = std::find_if(FTests.begin(), FTests.end(), [&](const TBankTest& t) { return t.Title == FTitle; });
        if (same == FTests.end()) {
            FTests.push_back({FTitle, {}, {}});
            FCurrent = static_cast<int>(FTests.size()) - 1;
        } else {
            FCurrent = static_cast<int>(same - FTests.begin());
        }
    }
    TBankTest& test = FTests[static_cast<std::size_t>(FCurrent)];
    // Room for the whole line at once (the clean texts are never longer), then the texts
    // written straight in, and what was not needed cut off again.
    QByteArray& out = test.Lines;
    qsizetype room = draft.Text.size() + 2 + MaxAnswers;
    for (int i = 0; i < draft.AnswerCount(); ++i)
        room += draft.Answer(i).size();
    const qsizetype start = out.size();
    if (out.capacity() < start + room)
        out.reserve(std::max(start + room, 2 * out.capacity()));
    out.resize(start + room);
    TCleanNotes notes;
    char* w = WriteCleanText(draft.Text, out.data() + start, notes);
    *w++ = ';';
    w = WriteCleanText(draft.Answer(right), w, notes);
    for (int i = 0; i < draft.AnswerCount(); ++i) {
        if (i != right && !IsBlankText(draft.Answer(i))) {
            *w++ = ';';
            w = WriteCleanText(draft.Answer(i), w, notes);
        }
    }
    *w++ = '\r';
    *w++ = '\n';
    out.truncate(w - out.data());
    test.SourceLines.push_back(line);
    if (notes.SemicolonReplaced)
        Warn(line, TReason::SemicolonReplaced, draft.Text);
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
