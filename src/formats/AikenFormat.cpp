// SPDX-License-Identifier: MIT
#include "formats/AikenFormat.h"

#include "formats/BankInput.h"
#include "platform/TextFiles.h"

#include <QChar>

namespace Formats {

namespace {

} // namespace

char AikenOptionLetter(QByteArrayView line)
{
    const bool option = line.size() >= 3 && line[0] >= 'A' && line[0] <= 'Z' && (line[1] == '.' || line[1] == ')') &&
                        (line[2] == ' ' || line[2] == '\t');
    return option ? line[0] : 0;
}

namespace {

bool isAnswerLine(QByteArrayView line)
{
    return line.size() >= 7 && qstrnicmp(line.data(), 7, "ANSWER:", 7) == 0;
}

class AikenReader {
public:
    explicit AikenReader(TBank& bank) : FBank(bank) {}

    void Read(TTextReader& reader)
    {
        TBankLines lines(reader, FBank);
        QByteArrayView line;
        while (lines.Next(line)) {
            const QByteArrayView text = Trimmed(line);
            if (text.isEmpty()) {
                Unfinished();
                continue;
            }
            if (!FOpen) {
                Start(text, lines.LineNo());
                continue;
            }
            if (const char letter = AikenOptionLetter(text)) {
                FLetters.append(letter);
                FDraft.AddAnswer(false).append(Trimmed(text.sliced(3)));
                continue;
            }
            if (isAnswerLine(text)) {
                Finish(Trimmed(text.sliced(7)), text);
                continue;
            }
            if (FLetters.isEmpty()) { // the question goes on
                FDraft.Text.append('\n');
                FDraft.Text.append(text);
                continue;
            }
            Unfinished(); // a line after the options that is none: a new question
            Start(text, lines.LineNo());
        }
        Unfinished();
    }

private:
    void Start(QByteArrayView text, int line)
    {
        FOpen = true;
        FLine = line;
        FDraft.Clear();
        FDraft.Text.append(text);
        FLetters.resize(0);
    }

    // A question that ends without its ANSWER line.
    void Unfinished()
    {
        if (FOpen)
            FBank.Skip(FLine, FLetters.isEmpty() ? TReason::Description : TReason::NoAnswerLine, FDraft.Text);
        FOpen = false;
    }

    void Finish(QByteArrayView letter, QByteArrayView answerLine)
    {
        FOpen = false;
        const char named = letter.size() == 1 ? QChar::toUpper(char16_t(letter.front())) : 0;
        const qsizetype at = named ? FLetters.indexOf(named) : -1;
        if (FLetters.isEmpty()) {
            FBank.Skip(FLine, TReason::Description, FDraft.Text);
            return;
        }
        if (at < 0 || FLetters.indexOf(named, at + 1) >= 0) {
            FBank.Skip(FLine, TReason::WrongAnswerLine, FDraft.Text, QString::fromUtf8(answerLine));
            return;
        }
        // The answers were all added as wrong ones.
        FDraft.SetRight(static_cast<int>(at), true);
        FBank.Add(FDraft, FLine);
    }

    TBank& FBank;
    TDraft FDraft;
    QByteArray FLetters; // of the options so far
    bool FOpen = false;
    int FLine = 0;
};

} // namespace

void ReadAiken(TTextReader& reader, TBank& bank)
{
    AikenReader(bank).Read(reader);
}

void WriteAiken(const std::vector<TBankTest>& tests, QByteArray& out)
{
    for (const TBankTest& test : tests) {
        ForEachQuestion(test, [&out](const TBankQuestion& q, int) {
            out.append(q.Text);
            out.append("\r\n");
            for (int k = 0; k < q.AnswerCount; ++k) {
                out.append(char('A' + k));
                out.append(". ");
                out.append(q.Answers[k]);
                out.append("\r\n");
            }
            out.append("ANSWER: A\r\n\r\n");
        });
    }
}

} // namespace Formats
