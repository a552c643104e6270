// SPDX-License-Identifier: MIT
#include "AikenFormat.h"

#include "Bank.h"
#include "BankLines.h"
#include "TextFiles.h"
#include "TextRules.h"

#include <QChar>
#include <string>
#include <vector>

namespace Formats {

char AikenOptionLetter(QByteArrayView line)
{
    const bool option = line.size() >= 3 && line[0] >= 'A' && line[0] <= 'Z' && (line[1] == '.' || line[1] == ')');
    return option ? line[0] : 0;
}

namespace {

class AikenReader {
public:
    explicit AikenReader(TBank& bank) : FBank(bank) { }

    void Read(TTextReader& reader)
    {
        TBankLines lines(reader, FBank);
        QByteArrayView line;
        while (!FBank.Stopped() && lines.Next(line)) {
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
                const QByteArrayView option = Trimmed(text.sliced(2));
                FLetters += letter;
                FOptionStarts.push_back(FOptions.size());
                FOptions.append(option);
                continue;
            }
            if (StartsWithNoCase(text, "ANSWER:")) {
                Finish(Trimmed(text.sliced(7)), text);
                continue;
            }
            if (FLetters.empty()) { // the question goes on
                FText.append('\n');
                FText.append(text);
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
        FText.resize(0); // the memory is kept from question to question
        FText.append(text);
        FLetters.clear();
        FOptions.resize(0);
        FOptionStarts.clear();
    }

    // A question that ends without its ANSWER line.
    void Unfinished()
    {
        if (FOpen)
            FBank.Skip(FLine, FLetters.empty() ? TReason::Description : TReason::NoAnswerLine, FText);
        FOpen = false;
    }

    void Finish(QByteArrayView letter, QByteArrayView answerLine)
    {
        FOpen = false;
        const char named = letter.size() == 1 ? QChar::toUpper(char16_t(letter.front())) : 0;
        const std::size_t at = named ? FLetters.find(named) : std::string::npos;
        if (FLetters.empty()) {
            FBank.Skip(FLine, TReason::Description, FText);
            return;
        }
        if (at == std::string::npos || FLetters.find(named, at + 1) != std::string::npos) {
            FBank.Skip(FLine, TReason::WrongAnswerLine, FText, QString::fromUtf8(answerLine));
            return;
        }
        FDraft.Clear();
        FDraft.SetText(FText);
        const QByteArrayView options = FOptions;
        for (std::size_t i = 0; i < FOptionStarts.size(); ++i) {
            const qsizetype end = i + 1 < FOptionStarts.size() ? FOptionStarts[i + 1] : options.size();
            FDraft.AddAnswer(options.sliced(FOptionStarts[i], end - FOptionStarts[i]), i == at);
        }
        FBank.Add(FDraft, FLine);
    }

    TBank& FBank;
    TDraft FDraft;
    // The question so far: its text, and its options one after another, with the letters.
    QByteArray FText;
    QByteArray FOptions;
    std::vector<qsizetype> FOptionStarts;
    std::string FLetters;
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
