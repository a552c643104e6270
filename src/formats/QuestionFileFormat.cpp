// SPDX-License-Identifier: MIT
#include "QuestionFileFormat.h"

#include "Bank.h"
#include "TextCodec.h"
#include "TextFiles.h"

#include <limits>

namespace Formats {

namespace {

void appendShown(const QByteArray& text, QByteArray& out)
{
    if (IsValidUtf8(text))
        out.append(text);
    else
        AppendWindows1250AsUtf8(text, out);
}

} // namespace

void ReadQuestionFile(TTextReader& reader, TBank& bank)
{
    reader.SetLimits(MaxLineBytes, std::numeric_limits<qint64>::max());
    TQuestion question;
    TDraft draft;
    QByteArrayView line;
    int lineNo = 0;
    while (!reader.Eof()) {
        const TReadStatus status = reader.ReadLine(line);
        ++lineNo;
        if (status != TReadStatus::Line) {
            bank.Warn(lineNo, TReason::LineTooLong, {}, QString::number(MaxLineBytes / (1024 * 1024)));
            break;
        }
        if (!ReadQuestionLine(line, 0, question))
            continue;
        draft.Clear();
        appendShown(question.Text, draft.TextBuffer());
        // The answers the correction file would keep: up to the last one that is not empty.
        for (int k = 1; k <= StoredAnswerCount(question); ++k) {
            if (!question.Answers[k].isEmpty() || k == 1)
                appendShown(question.Answers[k], draft.AddAnswer(k == 1));
        }
        bank.Add(draft, lineNo);
    }
}

bool LinesAsWindows1250(const TBankTest& test, QByteArray& out, int* index, char32_t* unmapped)
{
    out.reserve(test.Lines.size());
    QByteArrayView rest(test.Lines);
    for (int i = 0; !rest.isEmpty(); ++i) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end + 1);
        rest = rest.sliced(line.size());
        if (!AppendUtf8AsWindows1250(line, out, unmapped)) {
            *index = i;
            return false;
        }
    }
    return true;
}

} // namespace Formats
