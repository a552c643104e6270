// SPDX-License-Identifier: MIT
#pragma once
// The catalogue's INI text, read with the lookup rules of the Windows profile functions:
// section and key names match without regard to ASCII case, blanks (spaces and tabs) around
// names and values are ignored, a value in matching quotes loses them, the first section of a
// name and the first key of a name in it win, and a value is cut at a NUL byte and to 2047
// bytes. A missing or unreadable file, or anything but a regular file, reads as an empty one.
// A UTF-8 byte-order mark is skipped and a UTF-16 text (with its mark) is read as its UTF-8
// form, as every text file is (TextSource.h).
//
// The text is read whole, at most MaxTextBytes of it, and split in one pass into its entries:
// views into the text, each with its line and where the line stands, for the lookups, for
// pointing an author at a line, and for changing a line in place (TIniEditor).

#include "TextSource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// A section header, or a key line of the section above it. Lines before the first header
// hold no entries: the lookup never reads them.
struct TIniEntry {
    QByteArrayView Name;   // as written, without the blanks around it
    QByteArrayView Value;  // a key's value without the blanks around it and matching quotes, not yet cut
    qsizetype Offset = 0;  // where the line starts in the text
    qsizetype ValueAt = 0; // a key: where the text after its "=" starts
    int Line = 0;          // from 1; CR LF, CR and LF each end one line, as an editor counts them
    bool IsSection = false;
};

// For each entry, the index of the entry that a lookup of its name finds in its place: the
// first header of the name, or the first key of the name in the same section. An entry counts
// when it is its own and, for a key, its section's header counts too.
std::vector<int> FirstOfEachName(const std::vector<TIniEntry>& entries);

class TIniFile {
public:
    static constexpr qsizetype MaxValueLength = 2047;
    // The part of a file that is read: far beyond any catalogue, and a bound on the memory a
    // damaged or hostile one can take.
    static constexpr qint64 MaxTextBytes = 16 * 1024 * 1024;

    explicit TIniFile(const QByteArray& path);
    explicit TIniFile(const QString& path);
    // The same reading of a text already decoded (no byte-order mark, UTF-8 for UTF-16).
    static TIniFile FromText(const QByteArray& text);
    // The same reading of a file's bytes in memory (its mark decides the encoding).
    static TIniFile FromContent(QByteArrayView content);
    // The bytes of a file not saved yet, read as the file will be: up to MaxTextBytes, as above.
    static TIniFile FromFileBytes(QByteArrayView content);

    bool ValueExists(QByteArrayView section, QByteArrayView key) const;
    // The value as bytes, or the default when the section or key is missing.
    QByteArray ReadString(QByteArrayView section, QByteArrayView key, const QByteArray& defaultValue) const;
    // The value read as an integer, or the default when it is missing or not a number.
    int32_t ReadInteger(QByteArrayView section, QByteArrayView key, int32_t defaultValue) const;

    // The entries that a lookup finds, or null.
    const TIniEntry* FindSection(QByteArrayView section) const;
    const TIniEntry* FindKey(QByteArrayView section, QByteArrayView key) const;
    // Every header and key line in text order, repeats included.
    const std::vector<TIniEntry>& Entries() const { return FEntries; }
    // The text as the entries read it: without its mark, in UTF-8, up to where the reading stopped.
    const QByteArray& Text() const { return FText; }

    // Why the file could not be opened (None: it was read), and the system's error number.
    TOpenFailure OpenFailure() const { return FFailure; }
    int OpenError() const { return FError; }
    // The byte-order mark the text starts with.
    TTextMark Mark() const { return FMark; }
    // A file longer than MaxTextBytes is read up to the end of the last line that lies within
    // them: the first line not read, or 0 when the file was read whole.
    int FirstUnreadLine() const { return FFirstUnreadLine; }

    // A value as the profile functions return it: cut at a NUL byte and to MaxValueLength
    // bytes, a cut inside a UTF-8 character moved back to its start.
    static QByteArray FinishValue(QByteArrayView value);
    // The length a value has before the cut to MaxValueLength (after the one at a NUL).
    static qsizetype UncutLength(QByteArrayView value);

private:
    TIniFile() = default;
    void Read(QByteArrayView content, bool cut);

    QByteArray FText;
    std::vector<TIniEntry> FEntries;
    TOpenFailure FFailure = TOpenFailure::None;
    int FError = 0;
    TTextMark FMark = TTextMark::None;
    int FFirstUnreadLine = 0;
};

// Changes to an INI text that leave the rest of it as it was: its comments, blank lines,
// order, line ends and encoding (a UTF-8 byte-order mark stays, a UTF-16 text stays UTF-16).
// A change lands where the lookup looks: in the first section of a name, on the first key of
// a name, found by TIniFile's own entries.
class TIniEditor {
public:
    // The bytes of the file (empty for a new one).
    explicit TIniEditor(const QByteArray& content);

    // The text is UTF-16; values are then given in UTF-8 and written back in UTF-16.
    bool IsUtf16() const { return ::IsUtf16(FMark); }
    // The text as the lookup reads it: without its byte-order mark, UTF-8 for a UTF-16 file.
    const QByteArray& Text() const { return FText; }
    // The lookup over the text as it is now.
    TIniFile Values() const { return TIniFile::FromText(FText); }
    bool HasSection(QByteArrayView section) const { return Values().FindSection(section) != nullptr; }

    // Sets a key's value: the text after the key's "=" rewritten, or the key added right after
    // the section's header, or the section added at the end. A value with blanks at its ends or
    // in matching quotes is put in quotes, so that it reads back as given; it must not hold a
    // line end.
    void SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    // Appends a section with its keys at the end of the text.
    void AppendSection(const QByteArray& section, const std::vector<std::pair<QByteArray, QByteArray>>& keys);

    // For an editor that reorders and removes the catalogue's tests, every section of the name
    // (as the lookup compares names) at once, so that the one the lookup finds stays the first:
    // the headers renamed, the rest of their lines as they are; or the sections removed, each
    // from its header to the next header.
    void RenameSections(QByteArrayView section, const QByteArray& name);
    void RemoveSections(QByteArrayView section);

    // The whole text in the file's encoding, mark included.
    QByteArray Content() const;

private:
    QByteArray FText;
    TTextMark FMark = TTextMark::None;
    QByteArray FLineEnd = "\r\n"; // the text's own, CR LF for a new file
};
