// SPDX-License-Identifier: MIT
#include "GiftFormat.h"

#include "Bank.h"
#include "BankLines.h"
#include "TextCleanup.h"
#include "TrueFalse.h"
#include "TextFiles.h"
#include "TextRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace Formats {

namespace {

// The first of the characters Stops at or after `from` that no backslash escapes, or -1;
// escapes is set when a backslash came before it.
template <char... Stops>
qsizetype findUnescaped(QByteArrayView text, qsizetype from = 0, bool* escapes = nullptr)
{
    if (from >= text.size())
        return -1;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin + from;
    for (;;) {
        p = std::find_if(p, end, [](char c) { return ((c == Stops) || ...) || c == '\\'; });
        if (p == end)
            return -1;
        if (*p != '\\')
            return p - begin;
        if (escapes)
            *escapes = true;
        if (end - p <= 2) // nothing after the backslash and what it escapes
            return -1;
        p += 2;
    }
}

// The same for a sequence ("->", "####"), which starts with First.
template <char First>
qsizetype findUnescapedSequence(QByteArrayView text, QByteArrayView sequence)
{
    for (qsizetype i = findUnescaped<First>(text); i >= 0; i = findUnescaped<First>(text, i + 1)) {
        qsizetype k = 1; // a few bytes, compared without a call
        while (k < sequence.size() && i + k < text.size() && text[i + k] == sequence[k])
            ++k;
        if (k == sequence.size())
            return i;
    }
    return -1;
}

constexpr char kEscaped[] = "~=#{}:\\";

bool hasBackslash(QByteArrayView text)
{
    return text.contains('\\');
}

void appendUnescaped(QByteArrayView text, QByteArray& out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The stretch up to the next backslash at once.
        const auto* slash = static_cast<const char*>(std::memchr(text.data() + i, '\\', std::size_t(text.size() - i)));
        const qsizetype stop = slash ? slash - text.data() : text.size();
        out.append(text.data() + i, stop - i);
        i = stop;
        if (i == text.size())
            break;
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (QByteArrayView(kEscaped).contains(next)) {
                out.append(next);
                ++i;
                continue;
            }
            if (next == 'n') {
                out.append('\n');
                ++i;
                continue;
            }
        }
        out.append(c);
    }
}

enum class TextFormat { Plain, Html };

// The formats a text may name in brackets at its start.
constexpr const char* kFormatMarkers[] = {"[html]", "[moodle]", "[plain]", "[markdown]"};

// The marker at the start of the text, if any; -1 when it has none.
int formatMarkerAt(QByteArrayView text)
{
    if (!text.startsWith('['))
        return -1;
    for (int i = 0; i < int(std::size(kFormatMarkers)); ++i) {
        if (StartsWithNoCase(text, kFormatMarkers[i]))
            return i;
    }
    return -1;
}

// The format the text names at its start, which is then cut off (with the blanks after it);
// otherwise the fallback. Only HTML is read as HTML: the others are kept as written.
TextFormat readFormatMarker(QByteArrayView& text, TextFormat fallback)
{
    const int marker = formatMarkerAt(text);
    if (marker < 0)
        return fallback;
    text = Trimmed(text.sliced(qstrlen(kFormatMarkers[marker])));
    return marker == 0 ? TextFormat::Html : TextFormat::Plain;
}

class GiftReader {
public:
    explicit GiftReader(TBank& bank) : FBank(bank) { }

    void Read(TTextReader& reader)
    {
        TBankLines lines(reader, FBank);
        QByteArrayView line;
        while (!FBank.Stopped() && lines.Next(line)) {
            const QByteArrayView text = Trimmed(line);
            if (text.isEmpty()) {
                Flush();
                continue;
            }
            if (text.size() >= 2 && text[0] == '/' && text[1] == '/')
                continue;
            if (FBlock.isEmpty())
                FBlockLine = lines.LineNo();
            else
                FBlock.append('\n');
            FBlock.append(line);
        }
        Flush();
    }

private:
    void Flush()
    {
        if (!FBlock.isEmpty())
            ReadBlock(Trimmed(FBlock), FBlockLine);
        FBlock.resize(0); // the memory kept for the next question
    }

    // escapes: whether the text holds a backslash, when the caller's search told.
    void DecodeText(QByteArrayView raw, TextFormat format, std::optional<bool> escapes = std::nullopt)
    {
        if (format == TextFormat::Plain && !escapes.value_or(hasBackslash(raw))) { // goes over as it is written
            FDraft.SetText(raw);
            return;
        }
        Decode(raw, format, FDraft.TextBuffer());
    }

    void Decode(QByteArrayView raw, TextFormat format, QByteArray& out)
    {
        out.resize(0);
        if (format == TextFormat::Plain) {
            appendUnescaped(raw, out);
            return;
        }
        if (hasBackslash(raw)) {
            FScratch.resize(0);
            appendUnescaped(raw, FScratch);
            raw = FScratch;
        }
        AppendHtmlText(raw, out, &FDraft.Pictures());
    }

    void ReadBlock(QByteArrayView block, int line)
    {
        if (block.startsWith('$') && StartsWithNoCase(block, "$CATEGORY:")) {
            const qsizetype end = block.indexOf('\n');
            FBank.StartCategory(Trimmed(block.sliced(10, (end < 0 ? block.size() : end) - 10)));
            if (end < 0)
                return;
            block = Trimmed(block.sliced(end + 1));
            ++line; // the question starts on the line after the category
            if (block.isEmpty())
                return;
        }
        if (block.size() >= 2 && block[0] == ':' && block[1] == ':') {
            const qsizetype close = findUnescapedSequence<':'>(block.sliced(2), "::");
            if (close >= 0)
                block = Trimmed(block.sliced(2 + close + 2));
        }
        const TextFormat format = readFormatMarker(block, TextFormat::Plain);
        FDraft.Clear();
        FDraft.Pictures().AsText = FBank.Options().KeepPictures;
        bool escapes = false; // in the text before the answers
        const qsizetype open = findUnescaped<'{'>(block, 0, &escapes);
        if (open < 0) {
            DecodeText(block, format, escapes);
            FBank.Skip(line, TReason::Description, FDraft.Text());
            return;
        }
        const qsizetype close = findUnescaped<'}'>(block, open + 1);
        DecodeText(block.first(open), format, escapes);
        if (close < 0) {
            FBank.Skip(line, TReason::UnclosedAnswers, FDraft.Text());
            return;
        }
        const QByteArrayView after = block.sliced(close + 1);
        if (findUnescaped<'{'>(after) >= 0) {
            FBank.Skip(line, TReason::TwoAnswerBlocks, FDraft.Text());
            return;
        }
        if (!Trimmed(after).isEmpty()) { // missing word: the blank stands where the answers were
            FRaw = block.first(open).toByteArray();
            FRaw.append("_____");
            FRaw.append(after);
            DecodeText(FRaw, format);
        }
        if (ReadAnswers(Trimmed(block.sliced(open + 1, close - open - 1)), format, line))
            FBank.Add(FDraft, line);
    }

    // Fills the draft's answers; false when the question is left out (and reported).
    bool ReadAnswers(QByteArrayView answers, TextFormat format, int line)
    {
        const qsizetype general = findUnescapedSequence<'#'>(answers, "####");
        if (general >= 0)
            answers = Trimmed(answers.first(general));
        if (answers.isEmpty()) {
            FBank.Skip(line, TReason::Essay, FDraft.Text());
            return false;
        }
        if (answers.front() == '#') {
            FBank.Skip(line, TReason::Numerical, FDraft.Text());
            return false;
        }
        const char first = answers.front();
        if (first == 'T' || first == 't' || first == 'F' || first == 'f') { // true/false?
            const qsizetype feedback = findUnescaped<'#'>(answers);
            const QByteArrayView word = Trimmed(feedback < 0 ? answers : answers.first(feedback));
            for (const char* truth : {"T", "TRUE", "F", "FALSE"}) {
                if (SameNameNoCase(word, truth)) {
                    AddTrueFalse(FDraft, truth[0] == 'T');
                    return true;
                }
            }
        }
        if (answers.front() != '=' && answers.front() != '~') {
            FBank.Skip(line, TReason::UnknownAnswers, FDraft.Text());
            return false;
        }
        int tildes = 0;
        bool arrows = false;
        bool partial = false;
        qsizetype at = 0;
        while (at < answers.size()) {
            const char marker = answers[at];
            const TAnswerSpan span = ScanAnswer(answers, at + 1);
            QByteArrayView answer = Trimmed(answers.sliced(at + 1, span.End - at - 1));
            at = span.End;
            double weight = marker == '=' ? 100 : 0;
            if (answer.startsWith('%')) {
                const qsizetype end = answer.indexOf('%', 1);
                bool ok = false;
                const double value = end > 1 ? answer.sliced(1, end - 1).toByteArray().toDouble(&ok) : 0;
                if (ok && std::isfinite(value)) {
                    weight = value;
                    answer = Trimmed(answer.sliced(end + 1));
                }
            }
            if (span.Feedback >= 0) // after the text, and after the weight, which holds no "#"
                answer = Trimmed(answer.first(span.Feedback - (answer.data() - answers.data())));
            // The answer's own format, else the question's.
            const TextFormat answerFormat = readFormatMarker(answer, format);
            tildes += marker == '~' ? 1 : 0;
            arrows = arrows || (marker == '=' && span.Arrow);
            const bool right = weight >= 100 && weight <= 100;
            partial = partial || (!right && weight > 0);
            if (answerFormat == TextFormat::Plain && !span.Escapes)
                FDraft.AddAnswer(answer, right);
            else
                Decode(answer, answerFormat, FDraft.AddAnswer(right));
        }
        if (tildes == 0) {
            FBank.Skip(line, arrows ? TReason::Matching : TReason::ShortAnswer, FDraft.Text());
            return false;
        }
        if (partial) {
            FBank.Skip(line, TReason::PartialCredit, FDraft.Text());
            return false;
        }
        return true;
    }

    // What one pass over an answer finds, from just after its "=" or "~": where it ends (the
    // next unescaped "=" or "~", or the end of the answers), its feedback's "#" (-1: none),
    // and before that, an unescaped "->" and a backslash.
    struct TAnswerSpan {
        qsizetype End = 0;
        qsizetype Feedback = -1;
        bool Arrow = false;
        bool Escapes = false;
    };

    static TAnswerSpan ScanAnswer(QByteArrayView answers, qsizetype from)
    {
        TAnswerSpan span;
        const char* const begin = answers.data();
        const char* const end = begin + answers.size();
        const char* p = begin + from;
        while (p < end) {
            p = std::find_if(p, end, [](char c) { return c == '=' || c == '~' || c == '#' || c == '-' || c == '\\'; });
            if (p == end)
                break;
            const char c = *p;
            if (c == '=' || c == '~') {
                span.End = p - begin;
                return span;
            }
            if (span.Feedback < 0) {
                if (c == '\\')
                    span.Escapes = true;
                else if (c == '#')
                    span.Feedback = p - begin;
                else if (c == '-' && end - p >= 2 && p[1] == '>')
                    span.Arrow = true;
            }
            p += c == '\\' && end - p >= 2 ? 2 : 1; // past what a backslash escapes
        }
        span.End = answers.size();
        return span;
    }

    TBank& FBank;
    TDraft FDraft;
    QByteArray FBlock; // the lines of a question, joined by LF
    int FBlockLine = 0;
    QByteArray FRaw;
    QByteArray FScratch;
};

void appendEscaped(QByteArrayView text, QByteArray& out)
{
    for (const char c : text) {
        if (QByteArrayView(kEscaped).contains(c))
            out.append('\\');
        out.append(c);
    }
}

// A text that starts as a format's marker would lose it: "[plain]" in front keeps it.
void appendText(QByteArrayView text, QByteArray& out)
{
    if (formatMarkerAt(text) >= 0)
        out.append("[plain]");
    appendEscaped(text, out);
}

void appendAnswer(char marker, QByteArrayView answer, QByteArray& out)
{
    out.append(marker);
    // A text that starts with "%" would read as a weight: the weight goes first.
    if (answer.startsWith('%'))
        out.append(marker == '=' ? "%100%" : "%0%");
    appendText(answer, out);
}

} // namespace

void ReadGift(TTextReader& reader, TBank& bank)
{
    GiftReader(bank).Read(reader);
}

void WriteGift(const std::vector<TBankTest>& tests, QByteArray& out)
{
    for (const TBankTest& test : tests) {
        out.append("$CATEGORY: $course$/top/");
        out.append(test.Title.toUtf8().replace("/", "//"));
        out.append("\r\n\r\n");
        ForEachQuestion(test, [&out](const TBankQuestion& q, int) {
            // A line that starts with "//" is a comment: "[plain]" in front keeps it a text.
            const QByteArrayView text = q.Text;
            if (text.startsWith("//"))
                out.append("[plain]");
            appendText(text, out);
            out.append(" {");
            appendAnswer('=', q.Answers[0], out);
            for (int k = 1; k < q.AnswerCount; ++k) {
                out.append(' ');
                appendAnswer('~', q.Answers[k], out);
            }
            out.append("}\r\n\r\n");
        });
    }
}

} // namespace Formats
