#include "platform/IniFiles.h"

#include "platform/IntParse.h"

#include <QFile>
#include <QFileInfo>
#include <string_view>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

QByteArrayView toView(std::string_view s)
{
    return QByteArrayView(s.data(), static_cast<qsizetype>(s.size()));
}

// The value as the profile functions return it, before the cut to the maximum length:
// unquoted, and cut at a NUL (they return C strings).
std::string_view unquotedValue(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const std::size_t nul = value.find('\0');
    if (nul != std::string_view::npos)
        value = value.substr(0, nul);
    return value;
}

QByteArray finishValue(std::string_view value)
{
    value = unquotedValue(value);
    if (value.size() > static_cast<std::size_t>(TIniFile::MaxValueLength))
        value = value.substr(0, TIniFile::MaxValueLength);
    return QByteArray(value.data(), static_cast<qsizetype>(value.size()));
}

} // namespace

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

TIniFile::TIniFile(const QString& path, Keep keep)
{
    if (QFileInfo(path).isDir())
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        Parse(file.readAll(), keep);
}

TIniFile TIniFile::FromContent(const QByteArray& content, Keep keep)
{
    TIniFile ini;
    ini.Parse(content, keep);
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

void TIniFile::Parse(const QByteArray& content, Keep keep)
{
    const bool layout = keep == Keep::ValuesAndLayout;
    std::string_view text(content.constData(), static_cast<std::size_t>(content.size()));
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3); // a UTF-8 byte-order mark must not hide the first section

    QHash<QByteArray, QByteArray>* current = nullptr; // null: outside any section, or in a repeated one
    QByteArray currentName;                            // folded
    QHash<QByteArray, int> sectionLines;               // folded name -> line of its first header
    QHash<QByteArray, int> keyLines;                   // key lines of the current section, in layout mode
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimBlanks(text.substr(0, end));
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n')
            ++next; // CR LF ends one line
        text.remove_prefix(next);

        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view written =
                trimBlanks(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            currentName = FoldName(toView(written));
            // Only the first section of a name counts; a repeated one is skipped whole.
            const auto first = sectionLines.constFind(currentName);
            const bool repeated = first != sectionLines.constEnd();
            current = repeated ? nullptr : &FSections[currentName];
            if (!repeated)
                sectionLines.insert(currentName, lineNo);
            if (layout) {
                FLayout.Sections.push_back(
                    {toView(written).toByteArray(), currentName, lineNo, repeated ? *first : lineNo});
                keyLines.clear();
            }
            continue;
        }
        if (!current)
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view writtenKey = trimBlanks(line.substr(0, eq));
        const QByteArray key = FoldName(toView(writtenKey));
        const std::string_view value = trimBlanks(line.substr(eq + 1));
        if (!current->contains(key))
            current->insert(key, finishValue(value));
        if (layout) {
            const int firstLine = keyLines.value(key, lineNo);
            keyLines.insert(key, firstLine);
            FLayout.Keys.push_back({currentName, toView(writtenKey).toByteArray(), key, lineNo, firstLine,
                                    static_cast<qsizetype>(unquotedValue(value).size())});
        }
    }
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

QByteArray TIniFile::ReadString(const QByteArray& section, const QByteArray& key,
                                const QByteArray& defaultValue) const
{
    const QByteArray* value = Find(section, key);
    return value ? *value : defaultValue;
}

int32_t TIniFile::ReadInteger(const QByteArray& section, const QByteArray& key, int32_t defaultValue) const
{
    const QByteArray* value = Find(section, key);
    return value ? StrToIntDef(*value, defaultValue) : defaultValue;
}
