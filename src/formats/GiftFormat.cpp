// SPDX-License-Identifier: MIT
#include "formats/GiftFormat.h"

#include "formats/BankInput.h"
#include "formats/TextCleanup.h"
#include "formats/TrueFalse.h"
#include "platform/TextFiles.h"

#include <array>
#include <cmath>
#include <cstring>

namespace Formats {

namespace {

// The characters a search stops at, and the backslash, which escapes the next one.
struct Stops {
    explicit Stops(const char* which)
    {
        for (; *which; ++which)
            At[static_cast<unsigned char>(*which)] = true;
        At[static_cast<unsigned char>('\\')] = true;
    }
    std::array<bool, 256> At{};
};
const Stops kOpen("{"), kClose("}"), kHash("#"), kMarkers("=~"), kColon(":"), kDash("-");

// The first of the characters `stops` at or after `from` that no backslash escapes, or -1.
qsizetype findUnescaped(QByteArrayView text, const Stops& stops, qsizetype from = 0)
{
    const char* data = text.data();
    for (qsizetype i = from; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (!stops.At[c])
            continue;
        if (c == '\\')
            ++i;
        else
            return i;
    }
    return -1;
}

// The same for a sequence ("->", "####") that starts with a character of `first`.
qsizetype findUnescapedSequence(QByteArrayView text, const Stops& first, QByteArrayView sequence)
{
    for (qsizetype i = findUnescaped(text, first); i >= 0; i = findUnescaped(text, first, i + 1)) {
        if (text.sliced(i).startsWith(sequence))
            return i;
    }
    return -1;
}

constexpr char kEscaped[] = "~=#{}:\\";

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

class GiftReader {
public:
    explicit GiftReader(TBank& bank) : FBank(bank) {}

    void Read(TTextReader& reader)
    {
        TBankLines lines(reader, FBank);
        QByteArrayView line;
        while (lines.Next(line)) {
            if (Trimmed(line).startsWith("//"))
                continue;
            if (IsBlankLine(line)) {
                Flush();
                continue;
            }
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
        FBlock.resize(0);
    }

    void Decode(QByteArrayView raw, TextFormat format, QByteArray& out)
    {
        out.resize(0);
        if (format == TextFormat::Plain) {
            appendUnescaped(raw, out);
            return;
        }
        FScratch.resize(0);
        appendUnescaped(raw, FScratch);
        bool picture = false;
        AppendHtmlText(FScratch, out, &picture);
        FPicture = FPicture || picture;
    }

    void ReadCategory(QByteArrayView path)
    {
        // The last part of the path; "//" stands for a "/" inside a name.
        QByteArray part;
        QByteArray last;
        for (qsizetype i = 0; i <= path.size(); ++i) {
            if (i < path.size() && path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') {
                part.append('/');
                ++i;
            } else if (i == path.size() || path[i] == '/') {
                if (!Trimmed(part).isEmpty())
                    last = part;
                part.resize(0);
            } else {
                part.append(path[i]);
            }
        }
        if (!TitleOf(last).isEmpty())
            FBank.StartTest(QString::fromUtf8(last));
    }

    void ReadBlock(QByteArrayView block, int line)
    {
        if (StartsWithNoCase(block, "$CATEGORY:")) {
            const qsizetype end = block.indexOf('\n');
            ReadCategory(Trimmed(block.sliced(10, (end < 0 ? block.size() : end) - 10)));
            if (end < 0)
                return;
            block = Trimmed(block.sliced(end + 1));
            ++line; // the question starts on the line after the category
            if (block.isEmpty())
                return;
        }
        if (block.startsWith("::")) {
            const qsizetype close = findUnescapedSequence(block.sliced(2), kColon, "::");
            if (close >= 0)
                block = Trimmed(block.sliced(2 + close + 2));
        }
        TextFormat format = TextFormat::Plain;
        for (const char* marker : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
            if (StartsWithNoCase(block, marker)) {
                format = QByteArrayView(marker) == "[html]" ? TextFormat::Html : TextFormat::Plain;
                block = block.sliced(qstrlen(marker));
                break;
            }
        }
        FPicture = false;
        FDraft.Clear();
        const qsizetype open = findUnescaped(block, kOpen);
        if (open < 0) {
            Decode(block, format, FDraft.Text);
            FBank.Skip(line, TReason::Description, FDraft.Text);
            return;
        }
        const qsizetype close = findUnescaped(block, kClose, open + 1);
        Decode(block.first(open), format, FDraft.Text);
        if (close < 0) {
            FBank.Skip(line, TReason::UnclosedAnswers, FDraft.Text);
            return;
        }
        const QByteArrayView after = block.sliced(close + 1);
        if (findUnescaped(after, kOpen) >= 0) {
            FBank.Skip(line, TReason::TwoAnswerBlocks, FDraft.Text);
            return;
        }
        if (!IsBlankLine(after)) { // missing word: the blank stands where the answers were
            FRaw = block.first(open).toByteArray();
            FRaw.append("_____");
            FRaw.append(after);
            Decode(FRaw, format, FDraft.Text);
        }
        if (ReadAnswers(Trimmed(block.sliced(open + 1, close - open - 1)), format, line) &&
            FBank.Add(FDraft, line) && FPicture)
            FBank.Warn(line, TReason::PictureLeftOut, FDraft.Text);
    }

    // Fills the draft's answers; false when the question is left out (and reported).
    bool ReadAnswers(QByteArrayView answers, TextFormat format, int line)
    {
        const qsizetype general = findUnescapedSequence(answers, kHash, "####");
        if (general >= 0)
            answers = Trimmed(answers.first(general));
        if (answers.isEmpty()) {
            FBank.Skip(line, TReason::Essay, FDraft.Text);
            return false;
        }
        if (answers.front() == '#') {
            FBank.Skip(line, TReason::Numerical, FDraft.Text);
            return false;
        }
        const qsizetype feedback = findUnescaped(answers, kHash);
        const QByteArray word = Trimmed(feedback < 0 ? answers : answers.first(feedback)).toByteArray().toUpper();
        if (word == "T" || word == "TRUE" || word == "F" || word == "FALSE") {
            AddTrueFalse(FDraft, word.startsWith('T'));
            return true;
        }
        if (answers.front() != '=' && answers.front() != '~') {
            FBank.Skip(line, TReason::UnknownAnswers, FDraft.Text);
            return false;
        }
        int tildes = 0;
        bool arrows = false;
        bool partial = false;
        qsizetype at = 0;
        while (at < answers.size()) {
            const char marker = answers[at];
            const qsizetype next = findUnescaped(answers, kMarkers, at + 1);
            QByteArrayView answer = Trimmed(answers.sliced(at + 1, (next < 0 ? answers.size() : next) - at - 1));
            at = next < 0 ? answers.size() : next;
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
            const qsizetype hash = findUnescaped(answer, kHash);
            if (hash >= 0)
                answer = Trimmed(answer.first(hash));
            tildes += marker == '~' ? 1 : 0;
            arrows = arrows || (marker == '=' && findUnescapedSequence(answer, kDash, "->") >= 0);
            const bool right = weight >= 100 && weight <= 100;
            partial = partial || (!right && weight > 0);
            Decode(answer, format, FDraft.AddAnswer(right));
        }
        if (tildes == 0) {
            FBank.Skip(line, arrows ? TReason::Matching : TReason::ShortAnswer, FDraft.Text);
            return false;
        }
        if (partial) {
            FBank.Skip(line, TReason::PartialCredit, FDraft.Text);
            return false;
        }
        return true;
    }

    TBank& FBank;
    TDraft FDraft;
    QByteArray FBlock;
    int FBlockLine = 0;
    QByteArray FRaw;
    QByteArray FScratch;
    bool FPicture = false;
};

void appendEscaped(QByteArrayView text, QByteArray& out)
{
    for (const char c : text) {
        if (QByteArrayView(kEscaped).contains(c))
            out.append('\\');
        out.append(c);
    }
}

void appendAnswer(char marker, QByteArrayView answer, QByteArray& out)
{
    out.append(marker);
    // A text that starts with "%" would read as a weight: the weight goes first.
    if (answer.startsWith('%'))
        out.append(marker == '=' ? "%100%" : "%0%");
    appendEscaped(answer, out);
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
            // A line that starts with "//" is a comment, and one that starts with a format's
            // name in brackets names the format: "[plain]" in front keeps the text as it is.
            const QByteArrayView text = q.Text;
            if (text.startsWith("//") || text.startsWith('['))
                out.append("[plain]");
            appendEscaped(text, out);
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
