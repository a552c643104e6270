// SPDX-License-Identifier: MIT
#include "QuestionFileText.h"

#include "TextCodec.h"
#include "uQuestions.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

// The UTF-16 units of a UTF-8 text that the UTF-16 decoder made: one for each character, two
// for one beyond U+FFFF (a lead byte of four).
qsizetype utf16Units(QByteArrayView utf8)
{
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        units += (b & 0xC0) != 0x80 ? 1 : 0;
        units += b >= 0xF0 ? 1 : 0;
    }
    return units;
}

// The UTF-8 form of UTF-16 bytes that stand in the middle of a text (a U+FEFF there is a
// character), as the reader converts them.
QByteArray decodedMiddle(QByteArrayView bytes, TTextMark mark)
{
    TUtf16Decoder decoder(mark, TUtf16Decoder::TStart::KeepFirstMark);
    QByteArray out;
    decoder.Decode(bytes, out);
    decoder.Finish(out);
    return out;
}

// A text of a Windows-1250 file as the trainer shows it, in UTF-8: one whose shown part (up to
// a NUL) is valid UTF-8 is shown as it is, any other is read as Windows-1250 (ToDisplay's
// rule). The bytes after a NUL, never shown, go the same way where they can, so that the
// whole text is UTF-8.
void appendShownAsUtf8(QByteArrayView text, QByteArray& out)
{
    const qsizetype nul = text.indexOf('\0');
    const QByteArrayView shown = nul < 0 ? text : text.first(nul);
    const QByteArrayView hidden = nul < 0 ? QByteArrayView() : text.sliced(nul);
    const auto append = [&out](QByteArrayView part, bool asItIs) {
        if (asItIs)
            out += part;
        else
            AppendWindows1250AsUtf8(part, out);
    };
    const bool shownIsUtf8 = IsValidUtf8(shown);
    append(shown, shownIsUtf8);
    append(hidden, shownIsUtf8 && IsValidUtf8(hidden));
}

} // namespace

QByteArrayView TQuestionFileText::EndOf(quint8 end)
{
    static constexpr const char* kEnds[] = {"", "\r\n", "\r", "\n"};
    return end < 4 ? QByteArrayView(kEnds[end]) : QByteArrayView();
}

int TQuestionFileText::EndNumber(QByteArrayView end)
{
    for (quint8 n = 0; n < 4; ++n) {
        if (EndOf(n) == end)
            return n;
    }
    return -1;
}

void TQuestionFileText::AppendEnd(QByteArray& out, quint8 end) const
{
    if (IsUtf16(FMark))
        out += FileBytesOfText(EndOf(end), FEncoding);
    else
        out += EndOf(end);
}

TQuestionFileText::TQuestionFileText() = default;

TQuestionFileText::TQuestionFileText(QByteArray bytes, bool whole) : FBytes(std::move(bytes))
{
    Read(whole);
}

void TQuestionFileText::Read(bool whole)
{
    TTextReader reader;
    reader.OpenBytes(FBytes);
    reader.SetLimits(MaxLineBytes, MaxLoadBytes);
    FMark = reader.Mark();
    if (IsUtf16(FMark)) {
        TUtf16Decoder decoder(FMark);
        decoder.Decode(QByteArrayView(FBytes).sliced(DetectMark(FBytes).Length), FDecoded);
        decoder.Finish(FDecoded);
    }
    ReadAligned(reader, whole);
    if (FLock == TLock::None && !whole)
        FLock = TLock::NotWhole;
}

// Reads the lines with the trainer's reader and finds each one's bytes in the file: its text,
// its line end, and where the bytes after the lines start.
void TQuestionFileText::ReadAligned(TTextReader& reader, bool whole)
{
    const bool utf16 = IsUtf16(FMark);
    reader.Eof(); // takes the first piece in, which settles the marks
    FMarkLength = reader.MarkLength();
    const QByteArrayView text = utf16 ? QByteArrayView(FDecoded) : QByteArrayView(FBytes).sliced(FMarkLength);
    qint64 at = 0;
    while (!reader.Eof()) {
        QByteArrayView read;
        const TReadStatus status = reader.ReadLine(read);
        if (status != TReadStatus::Line) {
            FLock = status == TReadStatus::LineTooLong ? TLock::LineTooLong : TLock::TooMuchText;
            break;
        }
        const qint64 next = reader.TextPosition();
        if (next > text.size() || next < at + read.size()) {
            FLock = TLock::Unaligned;
            break;
        }
        TLine line;
        line.TextAt = static_cast<qint32>(at);
        line.TextLength = static_cast<qint32>(read.size());
        line.RawAt = static_cast<qint32>(FMarkLength + at);
        line.RawLength = static_cast<qint32>(read.size());
        const int end = EndNumber(text.sliced(at + read.size(), next - at - read.size()));
        line.End = static_cast<quint8>(std::max(end, 0));
        if (text.sliced(at, read.size()) != read || end < 0)
            FLock = TLock::Unaligned;
        FLines.push_back(std::move(line));
        at = next;
    }
    FTailAt = FMarkLength + at;
    FEncoding = EncodingOfText(FMark, text.first(at));
    const auto withEnd = std::find_if(FLines.begin(), FLines.end(), [](const TLine& l) { return l.End != 0; });
    if (withEnd != FLines.end())
        FLineEnd = EndOf(withEnd->End).toByteArray();
    else if (reader.LfLineEnds())
        FLineEnd = "\n";
    if (utf16 && FLock == TLock::None && whole && !AlignUtf16())
        FLock = TLock::Unaligned;
}

// In a UTF-16 file each line's bytes are found from the units its UTF-8 form counts; each one
// is checked to read back as the line.
bool TQuestionFileText::AlignUtf16()
{
    qsizetype raw = FMarkLength;
    for (TLine& line : FLines) {
        const QByteArrayView text = QByteArrayView(FDecoded).sliced(line.TextAt, line.TextLength);
        line.RawAt = static_cast<qint32>(std::min<qsizetype>(raw, FBytes.size()));
        line.RawLength = static_cast<qint32>(std::min<qsizetype>(2 * utf16Units(text), FBytes.size() - line.RawAt));
        const qsizetype endAt = line.RawAt + line.RawLength;
        const QByteArray end = FileBytesOfText(EndOf(line.End), FEncoding);
        if (decodedMiddle(QByteArrayView(FBytes).sliced(line.RawAt, line.RawLength), FMark) != text ||
            QByteArrayView(FBytes).sliced(endAt, std::min<qsizetype>(end.size(), FBytes.size() - endAt)) != end)
            return false;
        raw = endAt + end.size();
    }
    FTailAt = std::min<qsizetype>(raw, FBytes.size());
    const qsizetype textTail =
        FLines.empty() ? 0 : FLines.back().TextAt + FLines.back().TextLength + EndOf(FLines.back().End).size();
    return decodedMiddle(QByteArrayView(FBytes).sliced(FTailAt), FMark) == QByteArrayView(FDecoded).sliced(textTail);
}

QByteArrayView TQuestionFileText::TextOf(const TLine& line) const
{
    if (line.RawAt < 0)
        return line.Text;
    if (IsUtf16(FMark))
        return QByteArrayView(FDecoded).sliced(line.TextAt, line.TextLength);
    return QByteArrayView(FBytes).sliced(line.RawAt, line.RawLength);
}

QByteArrayView TQuestionFileText::Line(int i) const
{
    return TextOf(FLines[static_cast<std::size_t>(i)]);
}

bool TQuestionFileText::IsChanged(int i) const
{
    const TLine& line = FLines[static_cast<std::size_t>(i)];
    return line.RawAt < 0 || !line.EndAsRead;
}

void TQuestionFileText::SetLine(int i, QByteArray text)
{
    // Right after a lone CR an LF would join it into the one line end CR LF; at the start of a
    // line it is a blank that the trainer does not show, so it goes.
    if (i > 0 && EndOf(FLines[static_cast<std::size_t>(i - 1)].End) == "\r") {
        while (text.startsWith('\n'))
            text.remove(0, 1);
    }
    TLine& line = FLines[static_cast<std::size_t>(i)];
    line.RawAt = -1;
    line.TextAt = -1;
    line.Text = std::move(text);
    FChanged = true;
    FixLineEnd(i);
}

void TQuestionFileText::InsertLine(int i, QByteArray text)
{
    TLine line;
    line.Text = std::move(text);
    line.End = static_cast<quint8>(std::max(EndNumber(FLineEnd), 0));
    line.EndAsRead = false;
    // After a last line without a line end, the new last line goes without one, and the line
    // before it gets one.
    if (i == LineCount() && i > 0 && FLines.back().End == 0)
        line.End = 0;
    InsertLine(i, std::move(line));
}

void TQuestionFileText::InsertLine(int i, TLine line)
{
    FLines.insert(FLines.begin() + i, std::move(line));
    FChanged = true;
    FixLineEnd(i);
    FixLineEnd(i - 1);
}

void TQuestionFileText::RemoveLine(int i)
{
    FLines.erase(FLines.begin() + i);
    FChanged = true;
    FixLineEnd(i - 1);
}

void TQuestionFileText::PutLine(int i, TLine line)
{
    FLines[static_cast<std::size_t>(i)] = std::move(line);
    FChanged = true;
    FixLineEnd(i);
    FixLineEnd(i - 1);
}

// Every line ends with a line end, so that lines never run into each other and an empty one
// stays a line; only the last one may go without, as it was read or when it holds text. A
// lone CR before a line that starts with an LF (a text of a file with CR line ends may hold
// one) would read back as the one line end CR LF: it becomes CR LF itself.
void TQuestionFileText::FixLineEnd(int i)
{
    if (i < 0 || i >= LineCount())
        return;
    TLine& line = FLines[static_cast<std::size_t>(i)];
    const bool last = i + 1 == LineCount();
    if (line.End == 0 && !(last && (line.RawAt >= 0 || !line.Text.isEmpty()))) {
        line.End = static_cast<quint8>(std::max(EndNumber(FLineEnd), 1));
        line.EndAsRead = false;
    }
    if (!last && EndOf(line.End) == "\r" && Line(i + 1).startsWith('\n')) {
        line.End = static_cast<quint8>(EndNumber("\r\n"));
        line.EndAsRead = false;
    }
}

void TQuestionFileText::ConvertToUtf8()
{
    if (FEncoding != TTextEncoding::Windows1250)
        return;
    for (TLine& line : FLines) {
        const QByteArrayView text = TextOf(line);
        QByteArray converted;
        qsizetype done = 0;
        for (int n = 0;; ++n) {
            const TFieldSpan span = FieldSpan(text, n);
            if (!span.Found)
                break;
            converted += text.sliced(done, span.Offset - done); // blanks and ";" read alike in both
            appendShownAsUtf8(text.sliced(span.Offset, span.Length), converted);
            done = span.Offset + span.Length;
        }
        converted += text.sliced(done);
        line.Text = std::move(converted);
        line.RawAt = -1;
        line.TextAt = -1;
    }
    FEncoding = TTextEncoding::Utf8;
    FChanged = true;
}

QByteArray TQuestionFileText::Bytes() const
{
    if (!IsEditable() || !FChanged)
        return FBytes; // the lines add up to these very bytes
    QByteArray out;
    out.reserve(FBytes.size() + 64);
    out += QByteArrayView(FBytes).first(FMarkLength);
    for (const TLine& line : FLines) {
        if (line.RawAt >= 0)
            out += QByteArrayView(FBytes).sliced(line.RawAt, line.RawLength);
        else
            out += FileBytesOfText(line.Text, FEncoding);
        AppendEnd(out, line.End);
    }
    out += QByteArrayView(FBytes).sliced(FTailAt);
    return out;
}

bool TQuestionFileText::StartsAsRead() const
{
    QByteArray head = QByteArrayView(FBytes).first(FMarkLength).toByteArray();
    for (std::size_t i = 0; i < FLines.size() && head.size() < 3; ++i) {
        const TLine& line = FLines[i];
        head += line.RawAt >= 0 ? QByteArrayView(FBytes).sliced(line.RawAt, line.RawLength)
                                : QByteArrayView(FileBytesOfText(line.Text, FEncoding));
        AppendEnd(head, line.End);
    }
    if (head.size() < 3)
        head += QByteArrayView(FBytes).sliced(FTailAt);
    return DetectMark(head).Mark == FMark;
}

QByteArray TQuestionFileText::WithField(QByteArrayView line, int n, QByteArrayView text)
{
    const TFieldSpan span = FieldSpan(line, n);
    QByteArray out;
    if (span.Found) {
        out.reserve(line.size() - span.Length + text.size());
        out += line.first(span.Offset);
        out += text;
        out += line.sliced(span.Offset + span.Length);
        return out;
    }
    out = line.toByteArray();
    if (!text.isEmpty()) {
        out += QByteArray(n - span.Fields + 1, ';');
        out += text;
    }
    return out;
}

QString CleanFieldText(const QString& text, TFieldCleanup* cleanup)
{
    TFieldCleanup found;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate()) {
            out += QChar(0xFFFD); // half of a pair, which no file holds
        } else if (u == ';') {
            out += QLatin1Char(',');
            found.Semicolons = true;
        } else if (u == '\r' || u == '\n' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 || u == 0x2029) {
            out += QLatin1Char(' ');
            found.LineBreaks = true;
        } else if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            out += QLatin1Char(' ');
        } else if (u != 0xFEFF) {
            out += c;
        }
    }
    if (cleanup)
        *cleanup = found;
    return out;
}

TFileBytes ReadFileBytes(const QByteArray& path, qint64 max)
{
    TFileBytes read;
    const TOpenedFile file = OpenForReading(path);
    read.Failure = file.Failure;
    read.Error = file.Error;
    if (file.Handle < 0)
        return read;
    read.Stamp = file.Stamp;
    // To its end, or one byte beyond the most that is read, which tells that there is more.
    QByteArray& bytes = read.Bytes;
    bytes.resize(static_cast<qsizetype>(std::clamp<qint64>(file.Stamp.Size + 1, 1, max + 1)));
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > max)
                break;
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(2 * qint64(got), max + 1)));
        }
        const ssize_t n = ::read(file.Handle, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            read.Failure = TOpenFailure::Other;
            read.Error = errno;
            read.Bytes.clear();
            ::close(file.Handle);
            return read;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(file.Handle);
    read.Whole = got <= max;
    bytes.truncate(static_cast<qsizetype>(std::min<qint64>(got, max)));
    return read;
}

TQuestionFileRead ReadQuestionFileText(const QByteArray& path)
{
    TFileBytes bytes = ReadFileBytes(path, MaxQuestionFileBytes);
    TQuestionFileRead read;
    read.Stamp = bytes.Stamp;
    read.Failure = bytes.Failure;
    read.Error = bytes.Error;
    if (bytes.Failure == TOpenFailure::None)
        read.Text = TQuestionFileText(std::move(bytes.Bytes), bytes.Whole);
    return read;
}
