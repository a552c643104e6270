// SPDX-License-Identifier: MIT
#include "formats/Bank.h"

#include "formats/TextCleanup.h"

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

TBank::TBank(QString defaultTitle) : FTitle(std::move(defaultTitle)) {}

void TBank::StartTest(const QString& title)
{
    FTitle = title;
    FCurrent = -1;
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
    bool semicolon = CleanText(draft.Text, FClean).SemicolonReplaced;
    std::swap(draft.Text, FClean);
    if (draft.Text.isEmpty()) {
        Skip(line, TReason::NoQuestion, draft.AnswerCount() > 0 ? QByteArrayView(draft.Answer(0)) : QByteArrayView());
        return false;
    }
    int right = -1;
    int rights = 0;
    int answers = 0;
    for (int i = 0; i < draft.AnswerCount(); ++i) {
        QByteArray& answer = draft.Answer(i);
        semicolon = CleanText(answer, FClean).SemicolonReplaced || semicolon;
        std::swap(answer, FClean);
        if (answer.isEmpty())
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
    if (semicolon)
        Warn(line, TReason::SemicolonReplaced, draft.Text);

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
    QByteArray& out = test.Lines;
    out.append(draft.Text);
    out.append(';');
    out.append(draft.Answer(right));
    for (int i = 0; i < draft.AnswerCount(); ++i) {
        if (i != right && !draft.Answer(i).isEmpty()) {
            out.append(';');
            out.append(draft.Answer(i));
        }
    }
    out.append("\r\n");
    test.SourceLines.push_back(line);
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
