#pragma once
// A read-only INI file with the lookup rules of the Windows profile functions: section and
// key names match without regard to case, white space around names and values is ignored,
// a value in matching quotes loses them, the first matching section and key win, and a
// value is cut to 2047 bytes. A missing or unreadable file behaves as an empty one.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

// Where the sections and keys of an INI text stand, for pointing an author at a line.
// Lines are numbered as an editor shows them (CR LF, CR and LF each end one line).
struct TIniLayout {
    struct Section {
        QByteArray Name;   // as written
        QByteArray Folded; // lower case, as names are compared
        int Line = 0;
        int FirstLine = 0; // the line of the first section of this name; Line when this is it
    };
    // A key of a section that counts (the first of its name); keys of a repeated section
    // are never read and are not listed.
    struct Key {
        QByteArray Section; // folded
        QByteArray Name;    // as written
        QByteArray Folded;
        int Line = 0;
        int FirstLine = 0;         // the line of the first key of this name in the section
        qsizetype ValueLength = 0; // the value's length before the cut to MaxValueLength
    };

    std::vector<Section> Sections; // every section header, repeats included, in file order
    std::vector<Key> Keys;         // every key line of a counting section, repeats included

    // The line of the section or key that counts, or 0 when there is none.
    int SectionLine(const QByteArray& section) const;
    int KeyLine(const QByteArray& section, const QByteArray& key) const;
};

class TIniFile {
public:
    static constexpr qsizetype MaxValueLength = 2047;

    enum class Keep {
        Values,          // what the program reads
        ValuesAndLayout, // and where every section and key stands (for the checker)
    };

    explicit TIniFile(const QString& path, Keep keep = Keep::Values);
    // The same lookup over text already in memory.
    static TIniFile FromContent(const QByteArray& content, Keep keep = Keep::Values);

    // Names as the lookup compares them: ASCII letters in lower case.
    static QByteArray FoldName(QByteArrayView name);

    bool ValueExists(const QByteArray& section, const QByteArray& key) const;
    // The value as bytes, or the default when the section or key is missing.
    QByteArray ReadString(const QByteArray& section, const QByteArray& key,
                          const QByteArray& defaultValue) const;
    // The value read as an integer, or the default when it is missing or not a number.
    int32_t ReadInteger(const QByteArray& section, const QByteArray& key, int32_t defaultValue) const;

    // Empty unless the layout was asked for.
    const TIniLayout& Layout() const { return FLayout; }

private:
    TIniFile() = default;
    void Parse(const QByteArray& content, Keep keep);
    const QByteArray* Find(const QByteArray& section, const QByteArray& key) const;

    // The file is parsed once: section -> key -> value, names folded to lower case,
    // holding only the first occurrence of each section and of each key in it.
    QHash<QByteArray, QHash<QByteArray, QByteArray>> FSections;
    TIniLayout FLayout;
};
