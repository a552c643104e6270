#include "platform/IniFiles.h"

#include "platform/IntParse.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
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

// Names match without regard to ASCII case, as the profile functions compare them.
QByteArray foldName(std::string_view name)
{
    QByteArray folded(name.data(), static_cast<qsizetype>(name.size()));
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// The value as the profile functions return it: unquoted, cut at a NUL (they return C
// strings) and to the maximum length.
QByteArray finishValue(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const std::size_t nul = value.find('\0');
    if (nul != std::string_view::npos)
        value = value.substr(0, nul);
    if (value.size() > static_cast<std::size_t>(TIniFile::MaxValueLength))
        value = value.substr(0, TIniFile::MaxValueLength);
    return QByteArray(value.data(), static_cast<qsizetype>(value.size()));
}

} // namespace

TIniFile::TIniFile(const QString& path)
{
    if (QFileInfo(path).isDir())
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        Parse(file.readAll());
}

TIniFile TIniFile::FromContent(const QByteArray& content)
{
    TIniFile ini;
    ini.Parse(content);
    return ini;
}

void TIniFile::Parse(const QByteArray& content)
{
    std::string_view text(content.constData(), static_cast<std::size_t>(content.size()));
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3); // a UTF-8 byte-order mark must not hide the first section

    QHash<QByteArray, QByteArray>* current = nullptr; // null: outside any section, or in a repeated one
    QSet<QByteArray> seenSections;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            const QByteArray name = foldName(trimBlanks(
                line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
            // Only the first section of a name counts; a repeated one is skipped whole.
            current = seenSections.contains(name) ? nullptr : &FSections[name];
            seenSections.insert(name);
            continue;
        }
        if (!current)
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const QByteArray key = foldName(trimBlanks(line.substr(0, eq)));
        if (!current->contains(key))
            current->insert(key, finishValue(trimBlanks(line.substr(eq + 1))));
    }
}

const QByteArray* TIniFile::Find(const QByteArray& section, const QByteArray& key) const
{
    const auto s = FSections.constFind(foldName(std::string_view(section.constData(), section.size())));
    if (s == FSections.constEnd())
        return nullptr;
    const auto k = s->constFind(foldName(std::string_view(key.constData(), key.size())));
    return k == s->constEnd() ? nullptr : &*k;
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
