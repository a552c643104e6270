#pragma once
// A read-only INI file with the lookup rules of the Windows profile functions: section and
// key names match without regard to case, white space around names and values is ignored,
// a value in matching quotes loses them, the first matching section and key win, and a
// value is cut to 2047 bytes. A missing or unreadable file behaves as an empty one.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>

class TIniFile {
public:
    static constexpr qsizetype MaxValueLength = 2047;

    explicit TIniFile(const QString& path);
    // The same lookup over text already in memory.
    static TIniFile FromContent(const QByteArray& content);

    // The value as bytes, or the default when the section or key is missing.
    QByteArray ReadString(const QByteArray& section, const QByteArray& key,
                          const QByteArray& defaultValue) const;
    // The value read as an integer, or the default when it is missing or not a number.
    int32_t ReadInteger(const QByteArray& section, const QByteArray& key, int32_t defaultValue) const;

private:
    TIniFile() = default;
    void Parse(const QByteArray& content);
    const QByteArray* Find(const QByteArray& section, const QByteArray& key) const;

    // The file is parsed once: section -> key -> value, names folded to lower case,
    // holding only the first occurrence of each section and of each key in it.
    QHash<QByteArray, QHash<QByteArray, QByteArray>> FSections;
};
