// SPDX-License-Identifier: MIT
#include "platform/IniFiles.h"

#include "platform/IntParse.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {

constexpr qsizetype kChunk = 64 * 1024;
// The part of a line kept for parsing. A longer line still counts whole (its end, for
// quotes and lengths), but no name the program looks for is that long.
constexpr qsizetype kLineHead = 64 * 1024;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimBlanks(QByteArrayView s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// The value as the profile functions return it: cut at a NUL (they return C strings) and
// to the maximum length. A cut inside a UTF-8 character moves back to the character's
// start, so that a long title does not end in a broken letter.
QByteArray finishValue(QByteArrayView value)
{
    const qsizetype nul = value.indexOf('\0');
    if (nul >= 0)
        value = value.first(nul);
    if (value.size() <= TIniFile::MaxValueLength)
        return value.toByteArray();
    qsizetype cut = TIniFile::MaxValueLength;
    qsizetype start = cut;
    while (start > cut - 3 && (static_cast<unsigned char>(value[start]) & 0xC0) == 0x80)
        --start;
    if (start < cut) {
        // The character that would reach over the cut, when the text is UTF-8 up to its end:
        // its lead byte tells its length. A stray continuation byte at the cut belongs to no
        // character that reaches over it, and the cut stays.
        const auto lead = static_cast<unsigned char>(value[start]);
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (start + length > cut && start + length <= value.size() &&
            IsValidUtf8(value.first(start + length).toByteArray()))
            cut = start;
    }
    return value.first(cut).toByteArray();
}

} // namespace

// Splits the text into lines and each line into a section header or a key and its value.
// The text comes in pieces of any size; a line may span pieces. A UTF-8 byte-order mark is
// skipped, and a text in UTF-16 is converted to UTF-8 on the way (TUtf16Decoder).
class TIniFile::Parser {
public:
    Parser(TIniFile& ini, const TIniFilter& filter, Keep keep)
        : FIni(ini), FFilter(filter), FLayout(keep == Keep::ValuesAndLayout)
    {
        FHead.reserve(256);
    }

    void Feed(QByteArrayView piece)
    {
        if (!FStarted) {
            // The mark is at most 3 bytes; a shorter piece is held back until there are 3.
            FStart.append(piece.data(), piece.size());
            if (FStart.size() >= 3)
                Begin();
            return;
        }
        Decode(piece);
    }

    void Finish()
    {
        if (!FStarted)
            Begin();
        if (FUtf16) {
            QByteArray last;
            FUtf16->Finish(last);
            FeedText(last);
        }
        if (FLength > 0)
            EndLine();
    }

private:
    void Begin()
    {
        FStarted = true;
        const TMarkFound found = DetectMark(FStart);
        FIni.FMark = found.Mark;
        if (IsUtf16(found.Mark))
            FUtf16.emplace(found.Mark);
        Decode(QByteArrayView(FStart).sliced(found.Length));
        FStart = QByteArray();
    }

    void Decode(QByteArrayView piece)
    {
        if (!FUtf16) {
            FeedText(piece);
            return;
        }
        FConverted.resize(0);
        FUtf16->Decode(piece, FConverted);
        FeedText(FConverted);
    }

    void FeedText(QByteArrayView piece)
    {
        const char* p = piece.data();
        const char* end = p + piece.size();
        while (p != end) {
            if (FAfterCr) {
                FAfterCr = false;
                if (*p == '\n') { // CR LF ends one line
                    ++p;
                    continue;
                }
            }
            const char* stop = p;
            while (stop != end && *stop != '\r' && *stop != '\n')
                ++stop;
            Append(p, stop);
            if (stop == end)
                return;
            FAfterCr = *stop == '\r';
            EndLine();
            p = stop + 1;
        }
    }

    void Append(const char* begin, const char* end)
    {
        if (begin == end)
            return;
        const qsizetype size = end - begin;
        FLength += size;
        const qsizetype room = kLineHead - FHead.size();
        if (room > 0) {
            const qsizetype taken = std::min(room, size);
            // A line that outgrows the first buffer gets the whole head at once: growing step
            // by step would end above it, in a block the allocator maps and unmaps per line.
            if (FHead.size() + taken > FHead.capacity())
                FHead.reserve(kLineHead);
            FHead.append(begin, taken);
        }
        if (FPastHeadStart < 0 && room < size) {
            // Where the line goes on past the head, the first byte that is not blank: a value
            // whose blanks fill the head starts there.
            for (const char* q = begin + std::max<qsizetype>(room, 0); q != end; ++q) {
                if (!isBlank(*q)) {
                    FPastHeadStart = FLength - size + (q - begin);
                    FPastHeadFirst = *q;
                    break;
                }
            }
        }
        // Past the head only the end matters: the last byte that is not blank, and how many
        // blanks follow it.
        for (const char* q = end; q != begin;) {
            --q;
            if (!isBlank(*q)) {
                FLastNonBlank = *q;
                FTrailingBlanks = end - 1 - q;
                return;
            }
        }
        FTrailingBlanks += size;
    }

    void EndLine()
    {
        ++FLineNo;
        ParseLine();
        FHead.resize(0);
        FLength = 0;
        FLastNonBlank = 0;
        FTrailingBlanks = 0;
        FPastHeadStart = -1;
    }

    void ParseLine()
    {
        const bool whole = FLength == FHead.size();
        QByteArrayView line(FHead);
        while (!line.isEmpty() && isBlank(line.front()))
            line = line.sliced(1);
        if (whole)
            line = trimBlanks(line);
        if (line.isEmpty())
            return;

        if (line.front() == '[') {
            const qsizetype close = line.indexOf(']');
            const QByteArrayView written = trimBlanks(close < 0 ? line.sliced(1) : line.sliced(1, close - 1));
            StartSection(written);
            return;
        }
        if (!FCurrentCounts)
            return; // before any section, or in a section that is not read
        if (!FLayout && FCurrentValues == nullptr)
            return; // a section the filter does not keep
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return;
        const QByteArrayView writtenKey = trimBlanks(line.first(eq));
        QByteArrayView value = line.sliced(eq + 1);
        while (!value.isEmpty() && isBlank(value.front()))
            value = value.sliced(1);
        // The value's first and last byte and its length, from the head or, for a long line,
        // from the whole line. Only the part in the head is kept.
        char first = value.isEmpty() ? 0 : value.front();
        const char last = whole ? (value.isEmpty() ? 0 : value.back()) : FLastNonBlank;
        qsizetype valueLength = value.size();
        if (!whole && !value.isEmpty()) {
            valueLength = FLength - (value.data() - FHead.constData()) - FTrailingBlanks;
        } else if (!whole) { // its blanks fill the head: it starts past it, if anywhere
            first = FPastHeadFirst;
            valueLength = FPastHeadStart < 0 ? 0 : FLength - FPastHeadStart - FTrailingBlanks;
        }
        if (valueLength >= 2 && isQuote(first) && last == first) {
            if (!value.isEmpty())
                value = value.sliced(1);
            valueLength -= 2;
            if (whole)
                value.chop(1);
        }

        const bool keep = FCurrentValues != nullptr && (!FFilter.Key || FFilter.Key(FCurrentName, writtenKey));
        QByteArray key;
        if (keep || FLayout)
            key = FoldName(writtenKey);
        if (keep && !FCurrentValues->contains(key))
            FCurrentValues->insert(key, finishValue(value.first(std::min(value.size(), valueLength))));
        if (FLayout) {
            const qsizetype nul = value.indexOf('\0');
            const int firstLine = FKeyLines.value(key, FLineNo);
            FKeyLines.insert(key, firstLine);
            FIni.FLayout.Keys.push_back({FCurrentName, writtenKey.toByteArray(), key, FLineNo, firstLine,
                                         nul >= 0 && nul < valueLength ? nul : valueLength});
        }
    }

    void StartSection(QByteArrayView written)
    {
        const bool wanted = !FFilter.Section || FFilter.Section(written);
        FCurrentValues = nullptr;
        FCurrentCounts = false;
        if (!wanted && !FLayout)
            return;
        FCurrentName = FoldName(written);
        // Only the first section of a name counts; a repeated one is skipped whole.
        const auto first = FSectionLines.constFind(FCurrentName);
        const bool repeated = first != FSectionLines.constEnd();
        if (!repeated) {
            FSectionLines.insert(FCurrentName, FLineNo);
            FCurrentCounts = true;
            if (wanted)
                FCurrentValues = &FIni.FSections[FCurrentName];
        }
        if (FLayout) {
            FIni.FLayout.Sections.push_back(
                {written.toByteArray(), FCurrentName, FLineNo, repeated ? *first : FLineNo});
            FKeyLines.clear();
        }
    }

    TIniFile& FIni;
    const TIniFilter& FFilter;
    const bool FLayout;

    QByteArray FHead;       // the line so far, up to kLineHead bytes
    qsizetype FLength = 0;  // the whole line's length
    char FLastNonBlank = 0; // of the whole line
    qsizetype FTrailingBlanks = 0;
    qsizetype FPastHeadStart = -1; // past the head, the first byte that is not blank; -1: none yet
    char FPastHeadFirst = 0;
    bool FAfterCr = false;
    int FLineNo = 0;

    QByteArray FCurrentName;                                 // folded
    bool FCurrentCounts = false;                             // the first section of its name
    QHash<QByteArray, QByteArray>* FCurrentValues = nullptr; // where its kept keys go
    QHash<QByteArray, int> FSectionLines;                    // folded name -> line of its first header
    QHash<QByteArray, int> FKeyLines;                        // key lines of the current section (layout only)

    bool FStarted = false;
    QByteArray FStart; // the first bytes, until the mark is known
    std::optional<TUtf16Decoder> FUtf16;
    QByteArray FConverted; // the UTF-8 form of the piece in hand
};

int TIniLayout::SectionLine(const QByteArray& section) const
{
    const QByteArray folded = TIniFile::FoldName(section);
    for (const Section& s : Sections) {
        if (s.Folded == folded)
            return s.FirstLine;
    }
    return 0;
}

int TIniLayout::KeyLine(const QByteArray& section, const QByteArray& key) const
{
    const QByteArray foldedSection = TIniFile::FoldName(section);
    const QByteArray foldedKey = TIniFile::FoldName(key);
    for (const Key& k : Keys) {
        if (k.Section == foldedSection && k.Folded == foldedKey)
            return k.FirstLine;
    }
    return 0;
}

TIniFile::TIniFile(const QString& path, Keep keep) : TIniFile(QFile::encodeName(path), {}, keep)
{
}

TIniFile::TIniFile(const QByteArray& path, const TIniFilter& filter, Keep keep)
{
    const TOpenedFile file = OpenForReading(path);
    FFailure = file.Failure;
    FError = file.Error;
    if (file.Handle < 0) {
        FState = file.Failure == TOpenFailure::Missing ? Source::Missing : Source::NotReadable;
        return;
    }
    const int handle = file.Handle;
    FState = Source::Read;
    Parser parser(*this, filter, keep);
    // A small catalogue gets a small buffer: fresh memory costs a page fault per page touched.
    QByteArray piece(std::clamp<qsizetype>(file.Stamp.Size + 1, 4096, kChunk), Qt::Uninitialized);
    qint64 left = MaxFileBytes;
    while (left > 0) {
        ssize_t got;
        do {
            got = ::read(handle, piece.data(), static_cast<size_t>(std::min<qint64>(piece.size(), left)));
        } while (got < 0 && errno == EINTR);
        if (got <= 0)
            break; // a read error ends the file, as for the profile functions
        parser.Feed(QByteArrayView(piece.constData(), got));
        left -= got;
    }
    ::close(handle);
    parser.Finish();
}

TIniFile TIniFile::FromContent(const QByteArray& content, Keep keep, const TIniFilter& filter, qsizetype chunk)
{
    TIniFile ini;
    Parser parser(ini, filter, keep);
    const qsizetype step = chunk > 0 ? chunk : kChunk;
    const QByteArrayView all = QByteArrayView(content).first(std::min<qint64>(content.size(), MaxFileBytes));
    for (qsizetype at = 0; at < all.size(); at += step)
        parser.Feed(all.sliced(at, std::min(step, all.size() - at)));
    parser.Finish();
    return ini;
}

QByteArray TIniFile::FoldName(QByteArrayView name)
{
    QByteArray folded = name.toByteArray();
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

const QByteArray* TIniFile::Find(const QByteArray& section, const QByteArray& key) const
{
    const auto s = FSections.constFind(FoldName(section));
    if (s == FSections.constEnd())
        return nullptr;
    const auto k = s->constFind(FoldName(key));
    return k == s->constEnd() ? nullptr : &*k;
}

bool TIniFile::ValueExists(const QByteArray& section, const QByteArray& key) const
{
    return Find(section, key) != nullptr;
}

QByteArray TIniFile::ReadString(const QByteArray& section, const QByteArray& key, const QByteArray& defaultValue) const
{
    const QByteArray* value = Find(section, key);
    return value ? *value : defaultValue;
}

int32_t TIniFile::ReadInteger(const QByteArray& section, const QByteArray& key, int32_t defaultValue) const
{
    const QByteArray* value = Find(section, key);
    return value ? StrToIntDef(*value, defaultValue) : defaultValue;
}

TIniEditor::TIniEditor(const QByteArray& content)
{
    // The mark and the UTF-16 text as every reader of the program takes them (TextSource.h).
    const TMarkFound found = DetectMark(content);
    FMark = found.Mark;
    const QByteArrayView text = QByteArrayView(content).sliced(found.Length);
    if (::IsUtf16(found.Mark)) {
        TUtf16Decoder decoder(found.Mark);
        decoder.Decode(text, FText);
        decoder.Finish(FText);
    } else {
        FText = text.toByteArray();
    }
    const qsizetype end = FText.indexOf('\n');
    const qsizetype cr = FText.indexOf('\r');
    if (cr >= 0 && (end < 0 || cr < end))
        FLineEnd = cr + 1 < FText.size() && FText[cr + 1] == '\n' ? "\r\n" : "\r";
    else if (end >= 0)
        FLineEnd = "\n";
}

TIniFile TIniEditor::Values() const
{
    return TIniFile::FromContent(FText, TIniFile::Keep::ValuesAndLayout);
}

bool TIniEditor::HasSection(const QByteArray& section) const
{
    return Values().Layout().SectionLine(section) > 0;
}

std::pair<qsizetype, qsizetype> TIniEditor::LineSpan(int n) const
{
    // CR LF, CR and LF each end one line, as the lookup counts them.
    qsizetype start = 0;
    for (int line = 1; start < FText.size() || line == n; ++line) {
        qsizetype stop = start;
        while (stop < FText.size() && FText[stop] != '\r' && FText[stop] != '\n')
            ++stop;
        if (line == n)
            return {start, stop};
        if (stop == FText.size())
            break;
        start = stop + (FText[stop] == '\r' && stop + 1 < FText.size() && FText[stop + 1] == '\n' ? 2 : 1);
    }
    return {-1, -1};
}

void TIniEditor::InsertLine(qsizetype at, const QByteArray& line)
{
    FText.insert(at, line + FLineEnd);
}

QByteArray TIniEditor::KeyLine(const QByteArray& key, const QByteArray& value)
{
    const bool quote =
        !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()) ||
                             (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front()));
    return key + '=' + (quote ? '"' + value + '"' : value);
}

void TIniEditor::SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    const TIniFile ini = Values();
    if (const int line = ini.Layout().KeyLine(section, key); line > 0) {
        const auto [start, stop] = LineSpan(line);
        const qsizetype eq = FText.indexOf('=', start);
        const QByteArray written = KeyLine(QByteArray(), value).sliced(1);
        FText.replace(eq + 1, stop - eq - 1, written);
        return;
    }
    if (const int line = ini.Layout().SectionLine(section); line > 0) {
        const auto [start, stop] = LineSpan(line);
        if (stop == FText.size()) { // the header is the last line and has no line end
            FText.append(FLineEnd + KeyLine(key, value));
            return;
        }
        const qsizetype next =
            stop + (FText[stop] == '\r' && stop + 1 < FText.size() && FText[stop + 1] == '\n' ? 2 : 1);
        InsertLine(next, KeyLine(key, value));
        return;
    }
    AppendSection(section, {{key, value}});
}

void TIniEditor::AppendSection(const QByteArray& section, const std::vector<std::pair<QByteArray, QByteArray>>& keys)
{
    if (!FText.isEmpty() && !FText.endsWith('\n') && !FText.endsWith('\r'))
        FText.append(FLineEnd);
    FText.append('[' + section + ']' + FLineEnd);
    for (const auto& [key, value] : keys)
        FText.append(KeyLine(key, value) + FLineEnd);
}

QByteArray TIniEditor::Content() const
{
    if (!::IsUtf16(FMark))
        return FMark == TTextMark::Utf8 ? "\xEF\xBB\xBF" + FText : FText;
    QStringEncoder encoder(FMark == TTextMark::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(FText));
}
