// SPDX-License-Identifier: MIT
#include "IniFiles.h"

#include "IntParse.h"
#include "TextCodec.h"
#include "TextRules.h"

#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <numeric>
#include <unistd.h>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Without the spaces and tabs at both ends: an INI name or value, not a question's field.
QByteArrayView withoutBlanks(QByteArrayView s)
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

bool inMatchingQuotes(QByteArrayView value)
{
    return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

// One line of the text: a section header, a key line, or nothing the lookup reads.
void readLine(QByteArrayView text, qsizetype start, qsizetype end, int line, bool inSection,
              std::vector<TIniEntry>& entries)
{
    const QByteArrayView content = withoutBlanks(text.sliced(start, end - start));
    if (content.isEmpty())
        return;
    TIniEntry entry;
    entry.Offset = start;
    entry.Line = line;
    if (content.front() == '[') {
        const qsizetype close = content.indexOf(']');
        entry.IsSection = true;
        entry.Name = withoutBlanks(close < 0 ? content.sliced(1) : content.sliced(1, close - 1));
        entries.push_back(entry);
        return;
    }
    const qsizetype equals = content.indexOf('=');
    if (!inSection || equals < 0)
        return;
    entry.Name = withoutBlanks(content.first(equals));
    entry.Value = withoutBlanks(content.sliced(equals + 1));
    if (inMatchingQuotes(entry.Value))
        entry.Value = entry.Value.sliced(1, entry.Value.size() - 2);
    entry.ValueAt = content.data() + equals + 1 - text.data();
    entries.push_back(entry);
}

// The entries of a text in one pass; returns the number of lines.
int readEntries(QByteArrayView text, std::vector<TIniEntry>& entries)
{
    int line = 0;
    for (qsizetype start = 0; start < text.size();) {
        const TLineSpan span = LineFrom(text, start);
        readLine(text, start, span.End, ++line, !entries.empty(), entries);
        start = span.Next;
    }
    return line;
}

// The file's first bytes, up to max of them, or why it could not be opened.
QByteArray readHead(const QByteArray& path, qint64 max, TOpenedFile& file)
{
    file = OpenForReading(path);
    QByteArray bytes;
    if (file.Handle < 0)
        return bytes;
    bytes.resize(static_cast<qsizetype>(std::clamp<qint64>(file.Stamp.Size, 0, max)));
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size >= max)
                break;
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(max, size + 64 * 1024)));
        }
        ssize_t got;
        do {
            got = ::read(file.Handle, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        } while (got < 0 && errno == EINTR);
        if (got <= 0)
            break; // a read error ends the file, as for the profile functions
        size += got;
    }
    ::close(file.Handle);
    bytes.truncate(size);
    return bytes;
}

} // namespace

std::vector<int> FirstOfEachName(const std::vector<TIniEntry>& entries)
{
    // Keys are looked up within their section, headers among all headers: each entry's scope
    // is its section's index, or -1 for a header.
    std::vector<int> scope(entries.size(), -1);
    for (int i = 0, section = -1; i < static_cast<int>(entries.size()); ++i) {
        if (entries[i].IsSection)
            section = i;
        else
            scope[i] = section;
    }
    // The entries ordered by scope and name, each name in text order: the first of a run of
    // equal names is the one that counts.
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (scope[a] != scope[b])
            return scope[a] < scope[b];
        const QByteArrayView x = entries[a].Name;
        const QByteArrayView y = entries[b].Name;
        const int names = qstrnicmp(x.data(), x.size(), y.data(), y.size());
        return names != 0 ? names < 0 : a < b;
    });
    std::vector<int> first(entries.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        const int before = k > 0 ? order[k - 1] : -1;
        const bool repeat =
            before >= 0 && scope[before] == scope[i] && SameNameNoCase(entries[before].Name, entries[i].Name);
        first[i] = repeat ? first[before] : i;
    }
    return first;
}

TIniFile::TIniFile(const QString& path) : TIniFile(QFile::encodeName(path))
{
}

TIniFile::TIniFile(const QByteArray& path)
{
    TOpenedFile file;
    const QByteArray content = readHead(path, MaxTextBytes + 1, file);
    FFailure = file.Failure;
    FError = file.Error;
    if (file.Handle >= 0)
        Read(content, content.size() > MaxTextBytes);
}

TIniFile TIniFile::FromText(const QByteArray& text)
{
    TIniFile ini;
    ini.FText = text;
    readEntries(ini.FText, ini.FEntries);
    return ini;
}

TIniFile TIniFile::FromContent(QByteArrayView content)
{
    TIniFile ini;
    ini.Read(content, false);
    return ini;
}

TIniFile TIniFile::FromFileBytes(QByteArrayView content)
{
    TIniFile ini;
    ini.Read(content, content.size() > MaxTextBytes);
    return ini;
}

void TIniFile::Read(QByteArrayView content, bool cut)
{
    if (cut)
        content = content.first(MaxTextBytes);
    const TMarkFound mark = DetectMark(content);
    FMark = mark.Mark;
    content = content.sliced(mark.Length);
    if (IsUtf16(FMark)) {
        TUtf16Decoder decoder(FMark);
        decoder.Decode(content, FText);
        decoder.Finish(FText);
    } else {
        FText = content.toByteArray();
    }
    if (cut) {
        // The line that the limit falls into is not read at all, as a load leaves a line.
        qsizetype end = FText.size();
        while (end > 0 && FText[end - 1] != '\r' && FText[end - 1] != '\n')
            --end;
        FText.truncate(end);
    }
    const int lines = readEntries(FText, FEntries);
    if (cut)
        FFirstUnreadLine = lines + 1;
}

const TIniEntry* TIniFile::FindSection(QByteArrayView section) const
{
    for (const TIniEntry& entry : FEntries) {
        if (entry.IsSection && SameNameNoCase(entry.Name, section))
            return &entry;
    }
    return nullptr;
}

const TIniEntry* TIniFile::FindKey(QByteArrayView section, QByteArrayView key) const
{
    const TIniEntry* header = FindSection(section);
    if (!header)
        return nullptr;
    for (const TIniEntry* entry = header + 1; entry != FEntries.data() + FEntries.size() && !entry->IsSection;
         ++entry) {
        if (SameNameNoCase(entry->Name, key))
            return entry;
    }
    return nullptr;
}

bool TIniFile::ValueExists(QByteArrayView section, QByteArrayView key) const
{
    return FindKey(section, key) != nullptr;
}

QByteArray TIniFile::ReadString(QByteArrayView section, QByteArrayView key, const QByteArray& defaultValue) const
{
    const TIniEntry* entry = FindKey(section, key);
    return entry ? FinishValue(entry->Value) : defaultValue;
}

int32_t TIniFile::ReadInteger(QByteArrayView section, QByteArrayView key, int32_t defaultValue) const
{
    const TIniEntry* entry = FindKey(section, key);
    return entry ? StrToIntDef(FinishValue(entry->Value), defaultValue) : defaultValue;
}

qsizetype TIniFile::UncutLength(QByteArrayView value)
{
    const qsizetype nul = value.indexOf('\0');
    return nul >= 0 ? nul : value.size();
}

QByteArray TIniFile::FinishValue(QByteArrayView value)
{
    // The profile functions return C strings: a NUL ends the value.
    value = value.first(UncutLength(value));
    if (value.size() <= MaxValueLength)
        return value.toByteArray();
    qsizetype cut = MaxValueLength;
    qsizetype start = cut;
    while (start > cut - 3 && (static_cast<unsigned char>(value[start]) & 0xC0) == 0x80)
        --start;
    if (start < cut) {
        // The character that would reach over the cut, when the text is UTF-8 up to its end:
        // its lead byte tells its length. A stray continuation byte at the cut belongs to no
        // character that reaches over it, and the cut stays.
        const auto lead = static_cast<unsigned char>(value[start]);
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (start + length > cut && start + length <= value.size() && IsValidUtf8(value.first(start + length)))
            cut = start;
    }
    return value.first(cut).toByteArray();
}

TIniEditor::TIniEditor(const QByteArray& content)
{
    const TIniFile ini = TIniFile::FromContent(content);
    FMark = ini.Mark();
    FText = ini.Text();
    // The first line end of the text is the one new lines get.
    const TLineSpan first = LineFrom(FText, 0);
    if (first.Next > first.End)
        FLineEnd = FText.sliced(first.End, first.Next - first.End);
}

namespace {

// A value as a key line holds it: in quotes when blanks at its ends or quotes around it would
// otherwise be lost in the reading.
QByteArray written(const QByteArray& value)
{
    const bool quote = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()) || inMatchingQuotes(value));
    return quote ? '"' + value + '"' : value;
}

} // namespace

void TIniEditor::SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    const TIniFile ini = Values();
    if (const TIniEntry* entry = ini.FindKey(section, key)) {
        FText.replace(entry->ValueAt, LineFrom(FText, entry->ValueAt).End - entry->ValueAt, written(value));
        return;
    }
    if (const TIniEntry* header = ini.FindSection(section)) {
        const TLineSpan line = LineFrom(FText, header->Offset);
        if (line.Next == line.End) // the header is the last line and has no line end
            FText.append(FLineEnd + key + '=' + written(value));
        else
            FText.insert(line.Next, key + '=' + written(value) + FLineEnd);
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
        FText.append(key + '=' + written(value) + FLineEnd);
}

void TIniEditor::RenameSections(QByteArrayView section, const QByteArray& name)
{
    const TIniFile ini = Values();
    const std::vector<TIniEntry>& entries = ini.Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->IsSection && SameNameNoCase(entry->Name, section))
            FText.replace(entry->Name.data() - ini.Text().constData(), entry->Name.size(), name);
    }
}

void TIniEditor::RemoveSections(QByteArrayView section)
{
    const TIniFile ini = Values();
    const std::vector<TIniEntry>& entries = ini.Entries();
    qsizetype next = FText.size(); // the header after the section, or the end
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (!entry->IsSection)
            continue;
        if (SameNameNoCase(entry->Name, section))
            FText.remove(entry->Offset, next - entry->Offset);
        next = entry->Offset;
    }
}

QByteArray TIniEditor::Content() const
{
    if (!::IsUtf16(FMark))
        return FMark == TTextMark::Utf8 ? "\xEF\xBB\xBF" + FText : FText;
    QStringEncoder encoder(FMark == TTextMark::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(FText));
}
