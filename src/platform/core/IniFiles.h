// SPDX-License-Identifier: MIT
#pragma once
// A read-only INI file with the lookup rules of the Windows profile functions: section and
// key names match without regard to case, white space around names and values is ignored,
// a value in matching quotes loses them, the first matching section and key win, and a
// value is cut to 2047 bytes. A missing or unreadable file, or anything but a regular file,
// behaves as an empty one. A file saved as UTF-16 (with its byte-order mark, either byte
// order) reads the same as its UTF-8 form, and a UTF-8 byte-order mark is skipped; the file
// is opened and its text decoded as every text file is (TextSource.h).
//
// The file is read once, front to back, in pieces: the time taken grows with its size, the
// memory held does not. Only the sections and keys that a filter asks for are kept (all of
// them without one), and only the first MaxFileBytes bytes are read.

#include "TextSource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where the sections and keys of an INI text stand, for pointing an author at a line.
// Lines are numbered as an editor shows them (CR LF, CR and LF each end one line). The names
// are views of bytes the layout keeps; a copy of the layout shares them.
class TIniLayout {
public:
    struct Section {
        QByteArrayView Name;   // as written
        QByteArrayView Folded; // lower case, as names are compared
        int Line = 0;
        int FirstLine = 0; // the line of the first section of this name; Line when this is it
    };
    // A key of a section that counts (the first of its name); keys of a repeated section
    // are never read and are not listed.
    struct Key {
        QByteArrayView Section; // folded
        QByteArrayView Name;    // as written
        QByteArrayView Folded;
        int Line = 0;
        int FirstLine = 0;         // the line of the first key of this name in the section
        qsizetype ValueLength = 0; // the value's length before the cut to MaxValueLength
    };

    std::vector<Section> Sections; // every section header, repeats included, in file order
    std::vector<Key> Keys;         // every key line of a counting section, repeats included

    // The line of the section or key that counts, or 0 when there is none.
    int SectionLine(QByteArrayView section) const;
    int KeyLine(QByteArrayView section, QByteArrayView key) const;

    // Lists a section header, and a key line of the section listed last.
    void AddSection(QByteArrayView written, int line, int firstLine);
    void AddKey(QByteArrayView written, int line, int firstLine, qsizetype valueLength);

private:
    // A copy of the name, as written or folded, in memory that stays where it is.
    QByteArrayView Keep(QByteArrayView name, bool fold);

    struct TNames {
        std::array<std::byte, 1024> FirstBlock;
        std::pmr::monotonic_buffer_resource Memory{FirstBlock.data(), FirstBlock.size()};
    };
    std::shared_ptr<TNames> FNames; // made with the first name
};

// Which sections and keys to keep, by their names as written (compare them without regard
// to ASCII case). An empty function keeps everything of its kind.
struct TIniFilter {
    std::function<bool(QByteArrayView section)> Section;
    std::function<bool(QByteArrayView section, QByteArrayView key)> Key;
};

class TIniFile {
public:
    static constexpr qsizetype MaxValueLength = 2047;
    // The part of a file that is read; no catalogue comes near it.
    static constexpr qint64 MaxFileBytes = 128 * 1024 * 1024;

    // What became of the file.
    enum class Source {
        Read,        // opened and read (an empty file, or text in memory, too)
        Missing,     // no such file
        NotReadable, // there, but not a regular file the user may read
    };

    enum class Keep {
        Values,          // what the program reads
        ValuesAndLayout, // and where every section and key stands (for the checker)
    };

    explicit TIniFile(const QByteArray& path, const TIniFilter& filter = {}, Keep keep = Keep::Values);
    explicit TIniFile(const QString& path, Keep keep = Keep::Values);
    // The same lookup over text already in memory, handed to the reader in pieces of `chunk`
    // bytes as a file's reads would be (0: the size a file gets).
    static TIniFile FromContent(const QByteArray& content, Keep keep = Keep::Values, const TIniFilter& filter = {},
                                qsizetype chunk = 0);

    bool ValueExists(QByteArrayView section, QByteArrayView key) const;
    // The value as bytes, or the default when the section or key is missing.
    QByteArray ReadString(QByteArrayView section, QByteArrayView key, const QByteArray& defaultValue) const;
    // The value read as an integer, or the default when it is missing or not a number.
    int32_t ReadInteger(QByteArrayView section, QByteArrayView key, int32_t defaultValue) const;

    Source State() const { return FState; }
    // Why the file could not be opened, and the system's error number.
    TOpenFailure OpenFailure() const { return FFailure; }
    int OpenError() const { return FError; }
    // The byte-order mark the text starts with.
    TTextMark Mark() const { return FMark; }

    // Empty unless the layout was asked for.
    const TIniLayout& Layout() const { return FLayout; }

private:
    class Parser;

    // Names hashed and compared without regard to ASCII case, so that a name is looked up as
    // it is written: neither a lookup nor the reading makes a folded copy of it.
    struct TNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept;
    };
    struct TNameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    // A key of a section: the section's number (in the store's Sections) and the key's name.
    // A lookup takes a view of the name; the table keeps its own copy.
    struct TKeyView {
        int Section = 0;
        std::string_view Name;
    };
    struct TKeyName {
        int Section = 0;
        std::string Name;
        operator TKeyView() const { return {Section, Name}; }
    };
    struct TKeyHash {
        using is_transparent = void;
        std::size_t operator()(TKeyView key) const noexcept;
    };
    struct TKeyEqual {
        using is_transparent = void;
        bool operator()(TKeyView a, TKeyView b) const noexcept;
    };

    // The sections that count (the first of each name) with their numbers, and the first
    // value of each key name in them. Their entries come from one growing block of memory,
    // released at once with the file: a catalogue of a hundred keys costs a few allocations,
    // not a few hundred.
    struct TStore {
        std::array<std::byte, 2048> FirstBlock; // enough for a small catalogue
        std::pmr::monotonic_buffer_resource Memory{FirstBlock.data(), FirstBlock.size()};
        std::pmr::unordered_map<std::string, int, TNameHash, TNameEqual> Sections{&Memory};
        std::pmr::unordered_map<TKeyName, QByteArray, TKeyHash, TKeyEqual> Values{&Memory};
    };

    TIniFile() = default;
    const QByteArray* Find(QByteArrayView section, QByteArrayView key) const;
    TStore& Store();

    std::unique_ptr<TStore> FStore; // made when the first section is kept
    TIniLayout FLayout;
    Source FState = Source::Read;
    TOpenFailure FFailure = TOpenFailure::None;
    int FError = 0;
    TTextMark FMark = TTextMark::None;
};

// Changes to an INI text that leave the rest of it as it was: its comments, blank lines,
// order, line ends and encoding (a UTF-8 byte-order mark stays, a UTF-16 text stays UTF-16).
// The lines changed are found with TIniFile's own lookup, so a change lands where a reader
// looks: in the first section of a name, on the first key of a name.
class TIniEditor {
public:
    // The bytes of the file (empty for a new one).
    explicit TIniEditor(const QByteArray& content);

    // The text is UTF-16; values are then given in UTF-8 and written back in UTF-16.
    bool IsUtf16() const { return ::IsUtf16(FMark); }
    // The text as the lookup reads it: without its byte-order mark, UTF-8 for a UTF-16 file.
    const QByteArray& Text() const { return FText; }
    // The lookup over the text as it is now.
    TIniFile Values() const;
    bool HasSection(const QByteArray& section) const;

    // Sets a key's value: the line of the key rewritten after its "=", or the key added right
    // after the section's header, or the section added at the end. A value with blanks at its
    // ends or in matching quotes is put in quotes, so that it reads back as given; it must not
    // hold a line end.
    void SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    // Appends a section with its keys at the end of the text.
    void AppendSection(const QByteArray& section, const std::vector<std::pair<QByteArray, QByteArray>>& keys);

    // The whole text in the file's encoding, mark included.
    QByteArray Content() const;

private:
    // Where line n (1-based, numbered as the lookup numbers them) starts and ends, without
    // its line end; {-1, -1} past the last line.
    std::pair<qsizetype, qsizetype> LineSpan(int n) const;
    void InsertLine(qsizetype at, const QByteArray& line);
    static QByteArray KeyLine(const QByteArray& key, const QByteArray& value);

    QByteArray FText;
    TTextMark FMark = TTextMark::None;
    QByteArray FLineEnd = "\r\n"; // the text's own, CR LF for a new file
};
