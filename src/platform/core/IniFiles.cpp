// SPDX-License-Identifier: MIT
#include "IniFiles.h"

#include "IntParse.h"
#include "TextCodec.h"

#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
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

QByteArrayView trimLeadingBlanks(QByteArrayView s)
{
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p != end && isBlank(*p))
        ++p;
    return {p, end};
}

QByteArrayView trimBlanks(QByteArrayView s)
{
    s = trimLeadingBlanks(s);
    const char* const begin = s.data();
    const char* end = begin + s.size();
    while (end != begin && isBlank(end[-1]))
        --end;
    return {begin, end};
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view viewOf(QByteArrayView bytes)
{
    return {bytes.data(), static_cast<std::size_t>(bytes.size())};
}

// Names compared as the lookup compares them, without regard to ASCII case.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// Where the next `c` of `text` is, from `from` on; the text's size when there is none.
qsizetype nextOf(QByteArrayView text, char c, qsizetype from)
{
    const qsizetype at = text.indexOf(c, from);
    return at < 0 ? text.size() : at;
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
        const char* text = piece.data();
        const qsizetype size = piece.size();
        // The next CR and the next LF of the piece; each is looked for again only once the
        // line it ends is taken, so that a piece of many lines is searched once for each.
        qsizetype cr = -1;
        qsizetype lf = -1;
        qsizetype at = 0;
        while (at < size) {
            if (FAfterCr) {
                FAfterCr = false;
                if (text[at] == '\n') { // CR LF ends one line
                    ++at;
                    continue;
                }
            }
            if (cr < at)
                cr = nextOf(piece, '\r', at);
            if (lf < at)
                lf = nextOf(piece, '\n', at);
            const qsizetype stop = std::min(cr, lf);
            Append(text + at, text + stop);
            if (stop == size)
                return;
            FAfterCr = stop == cr;
            EndLine();
            at = stop + 1;
        }
    }

    void Append(const char* begin, const char* end)
    {
        if (begin == end)
            return;
        const qsizetype size = end - begin;
        const bool pastHead = FLength > FHead.size(); // the line has outgrown its head before
        const qsizetype taken = std::min(kLineHead - FHead.size(), size);
        if (taken > 0) {
            // A line that outgrows the first buffer gets the whole head at once: growing step
            // by step would end above it, in a block the allocator maps and unmaps per line.
            if (FHead.size() + taken > FHead.capacity())
                FHead.reserve(kLineHead);
            FHead.append(begin, taken);
        }
        FLength += size;
        if (taken == size)
            return; // all of it in the head, where the line is parsed whole

        // Past the head only the line's end matters: the last byte that is not blank, and how
        // many blanks follow it; and where a value whose blanks fill the head starts.
        if (!pastHead)
            TrackEnd(FHead.constData(), FHead.constData() + FHead.size());
        const char* const past = begin + taken;
        if (FPastHeadStart < 0) {
            const char* q = past;
            while (q != end && isBlank(*q))
                ++q;
            if (q != end) {
                FPastHeadStart = FLength - size + (q - begin);
                FPastHeadFirst = *q;
            }
        }
        TrackEnd(past, end);
    }

    // Takes the bytes from begin to end as the line's latest.
    void TrackEnd(const char* begin, const char* end)
    {
        for (const char* q = end; q != begin;) {
            --q;
            if (!isBlank(*q)) {
                FLastNonBlank = *q;
                FTrailingBlanks = end - 1 - q;
                return;
            }
        }
        FTrailingBlanks += end - begin;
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
        QByteArrayView line = trimLeadingBlanks(FHead);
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
        if (!FLayout && FCurrentSection < 0)
            return; // a section the filter does not keep
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return;
        const QByteArrayView writtenKey = trimBlanks(line.first(eq));
        QByteArrayView value = line.sliced(eq + 1);
        value = trimLeadingBlanks(value);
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

        const std::string_view keyName = viewOf(writtenKey);
        const bool keep = FCurrentSection >= 0 && (!FFilter.Key || FFilter.Key(FCurrentName, writtenKey));
        if (keep) {
            const auto [entry, added] =
                FIni.FStore->Values.try_emplace(TKeyName{FCurrentSection, std::string(keyName)});
            if (added)
                entry->second = finishValue(value.first(std::min(value.size(), valueLength)));
        }
        if (FLayout) {
            const qsizetype nul = value.indexOf('\0');
            const int firstLine =
                FKeyLines.try_emplace(std::pmr::string(keyName, &FLinesMemory), FLineNo).first->second;
            FIni.FLayout.AddKey(writtenKey, FLineNo, firstLine, nul >= 0 && nul < valueLength ? nul : valueLength);
        }
    }

    void StartSection(QByteArrayView written)
    {
        const bool wanted = !FFilter.Section || FFilter.Section(written);
        FCurrentSection = -1;
        FCurrentCounts = false;
        if (!wanted && !FLayout)
            return;
        FCurrentName.resize(0);
        FCurrentName.append(written);
        const std::string_view name = viewOf(written);
        // Only the first section of a name counts; a repeated one is skipped whole. The layout
        // holds the first line of every name; without it, the store holds every kept name,
        // and only a kept name is wanted again.
        int firstLine = FLineNo;
        if (FLayout)
            firstLine = FSectionLines.try_emplace(std::pmr::string(name, &FLinesMemory), FLineNo).first->second;
        const bool repeated = firstLine != FLineNo;
        if (wanted && !repeated) {
            auto& sections = FIni.Store().Sections;
            const int number = static_cast<int>(sections.size());
            if (sections.try_emplace(std::string(name), number).second)
                FCurrentSection = number;
        }
        FCurrentCounts = FLayout ? !repeated : FCurrentSection >= 0;
        if (FLayout) {
            FIni.FLayout.AddSection(written, FLineNo, firstLine);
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

    QByteArray FCurrentName;     // as written
    bool FCurrentCounts = false; // the first section of its name
    int FCurrentSection = -1;    // its number in the store when it is kept, else -1
    // Layout only: the line of the first header of each section name, and of the first key of
    // each name in the current section, in memory of the reading's own (on the stack while a
    // text is small).
    std::array<std::byte, 2048> FLinesBuffer;
    std::pmr::monotonic_buffer_resource FLinesMemory{FLinesBuffer.data(), FLinesBuffer.size()};
    std::pmr::unordered_map<std::pmr::string, int, TNameHash, TNameEqual> FSectionLines{&FLinesMemory};
    std::pmr::unordered_map<std::pmr::string, int, TNameHash, TNameEqual> FKeyLines{&FLinesMemory};

    bool FStarted = false;
    QByteArray FStart; // the first bytes, until the mark is known
    std::optional<TUtf16Decoder> FUtf16;
    QByteArray FConverted; // the UTF-8 form of the piece in hand
};

QByteArrayView TIniLayout::Keep(QByteArrayView name, bool fold)
{
    if (name.isEmpty())
        return {};
    if (!FNames)
        FNames = std::make_shared<TNames>();
    auto* kept = static_cast<char*>(FNames->Memory.allocate(static_cast<std::size_t>(name.size()), 1));
    std::transform(name.begin(), name.end(), kept, [fold](char c) { return fold ? lowerAscii(c) : c; });
    return {kept, name.size()};
}

void TIniLayout::AddSection(QByteArrayView written, int line, int firstLine)
{
    Sections.push_back({Keep(written, false), Keep(written, true), line, firstLine});
}

void TIniLayout::AddKey(QByteArrayView written, int line, int firstLine, qsizetype valueLength)
{
    Keys.push_back({Sections.back().Folded, Keep(written, false), Keep(written, true), line, firstLine, valueLength});
}

int TIniLayout::SectionLine(QByteArrayView section) const
{
    for (const Section& s : Sections) {
        if (sameName(s.Name, section))
            return s.FirstLine;
    }
    return 0;
}

int TIniLayout::KeyLine(QByteArrayView section, QByteArrayView key) const
{
    for (const Key& k : Keys) {
        if (sameName(k.Folded, key) && sameName(k.Section, section))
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

std::size_t TIniFile::TNameHash::operator()(std::string_view name) const noexcept
{
    // Eight bytes at a time, each with its 0x20 bit set: names that differ only in the case of
    // ASCII letters hash alike (other names may too; TNameEqual tells them apart).
    constexpr std::uint64_t caseBits = 0x2020202020202020u;
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = name.size();
    std::size_t at = 0;
    for (; name.size() - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + at, 8);
        hash = (hash ^ (word | caseBits)) * multiplier;
    }
    std::uint64_t last = 0;
    if (at < name.size())
        std::memcpy(&last, name.data() + at, name.size() - at);
    hash = (hash ^ (last | caseBits)) * multiplier;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

bool TIniFile::TNameEqual::operator()(std::string_view a, std::string_view b) const noexcept
{
    return sameName(QByteArrayView(a.data(), static_cast<qsizetype>(a.size())),
                    QByteArrayView(b.data(), static_cast<qsizetype>(b.size())));
}

std::size_t TIniFile::TKeyHash::operator()(TKeyView key) const noexcept
{
    return TNameHash()(key.Name) ^ (static_cast<std::size_t>(key.Section) * 0x9E3779B97F4A7C15u);
}

bool TIniFile::TKeyEqual::operator()(TKeyView a, TKeyView b) const noexcept
{
    return a.Section == b.Section && TNameEqual()(a.Name, b.Name);
}

TIniFile::TStore& TIniFile::Store()
{
    if (!FStore)
        FStore = std::make_unique<TStore>();
    return *FStore;
}

const QByteArray* TIniFile::Find(QByteArrayView section, QByteArrayView key) const
{
    if (!FStore)
        return nullptr;
    const auto s = FStore->Sections.find(viewOf(section));
    if (s == FStore->Sections.end())
        return nullptr;
    const auto k = FStore->Values.find(TKeyView{s->second, viewOf(key)});
    return k == FStore->Values.end() ? nullptr : &k->second;
}

bool TIniFile::ValueExists(QByteArrayView section, QByteArrayView key) const
{
    return Find(section, key) != nullptr;
}

QByteArray TIniFile::ReadString(QByteArrayView section, QByteArrayView key, const QByteArray& defaultValue) const
{
    const QByteArray* value = Find(section, key);
    return value ? *value : defaultValue;
}

int32_t TIniFile::ReadInteger(QByteArrayView section, QByteArrayView key, int32_t defaultValue) const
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
