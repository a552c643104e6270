// SPDX-License-Identifier: MIT
#pragma once
// A question file as an editor holds it: the bytes as they were read, split into the lines the
// trainer reads (TTextReader: the marks, UTF-16, the line ends, a Ctrl+Z, a load's limits), so
// that writing it back gives the same bytes, and a line that was changed is written anew, alone,
// in the file's own encoding and with its own line end. The marks, the bytes from a Ctrl+Z on
// and every line not changed are written exactly as they were read.
//
// A line is held as the reader hands it out: the file's bytes, or UTF-8 for a UTF-16 file. A
// file that the trainer reads only in part (a line or the text beyond a load's limits), or that
// was not read whole, is held for showing only: its lines cannot change.

#include "TextEncoding.h"
#include "TextReader.h"
#include "uQuestions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

class TQuestionFileText {
public:
    // One line, as the file holds it: for taking a line out and putting it back exactly (a
    // line not changed goes back to its bytes as read). Meaningful only to the file it came from.
    class TLine {
    public:
        TLine() = default;

    private:
        friend class TQuestionFileText;
        // Offsets fit 32 bits: no more than MaxQuestionFileBytes is ever read.
        qint32 RawAt = -1; // its text in the bytes read; -1 for a line written anew
        qint32 RawLength = 0;
        qint32 TextAt = -1; // its text in the text as read (the bytes, or their UTF-8 form)
        qint32 TextLength = 0;
        QByteArray Text;       // a line written anew
        quint8 End = 0;        // its line end as the reader reads it (TQuestionFileText::EndOf)
        bool EndAsRead = true; // the line end is the one that was read
    };

    // Why the lines cannot change.
    enum class TLock {
        None,
        LineTooLong, // the trainer stops at a line longer than MaxLineBytes
        TooMuchText, // the trainer stops after MaxLoadBytes of text
        NotWhole,    // only the start of the file was read
        Unaligned,   // the lines as read do not add up to the file's bytes (never expected)
    };

    // A new, empty file: UTF-8 without a mark, lines ended by CR LF.
    TQuestionFileText();
    // The bytes of a file, read as a load reads them; `whole` false: only its start.
    explicit TQuestionFileText(QByteArray bytes, bool whole = true);

    TLock Lock() const { return FLock; }
    bool IsEditable() const { return FLock == TLock::None; }
    TTextMark Mark() const { return FMark; }
    TTextEncoding Encoding() const { return FEncoding; }
    // The line end a new line gets: the file's first, or CR LF in a file without one.
    QByteArray LineEnd() const { return FLineEnd; }

    int LineCount() const { return static_cast<int>(FLines.size()); }
    QByteArrayView Line(int i) const;
    // The line is not as it was read (its text or its line end).
    bool IsChanged(int i) const;

    // The changes of an editable file. A text is given in the form Line gives it, without a
    // line end and without a Ctrl+Z.
    void SetLine(int i, QByteArray text);
    void InsertLine(int i, QByteArray text);
    void RemoveLine(int i);
    TLine LineAt(int i) const { return FLines[static_cast<std::size_t>(i)]; }
    void PutLine(int i, TLine line);
    void InsertLine(int i, TLine line);
    // A Windows-1250 file in UTF-8 from now on: each of its lines written anew, its texts as
    // the trainer showed them (a text that is valid UTF-8 stays as it is, the others are
    // converted), which then hold any character.
    void ConvertToUtf8();

    // The file's bytes as they would be written: the same bytes as read while nothing changed.
    QByteArray Bytes() const;
    // Whether the bytes would start as the file's did: a new first line of a file without a
    // mark may start with bytes that read as one (Windows-1250 "ď»ż" is the bytes of the UTF-8
    // mark, "˙ţ" those of a UTF-16 one), and the trainer would then read the whole file anew.
    bool StartsAsRead() const;

    // The line with its field n (0 the question, 1 the right answer, ...) replaced by text, as
    // CutField finds the field; the blanks around the field and the other fields stay, and the
    // empty fields a shorter line lacks are added before it.
    static QByteArray WithField(QByteArrayView line, int n, QByteArrayView text);

private:
    // A line end as a line keeps it: 0 none, 1 CR LF, 2 CR, 3 LF.
    static QByteArrayView EndOf(quint8 end);
    static int EndNumber(QByteArrayView end); // -1 for anything else
    void AppendEnd(QByteArray& out, quint8 end) const;
    void Read(bool whole);
    void ReadAligned(TTextReader& reader, bool whole);
    bool AlignUtf16();
    void FixLineEnd(int i);
    QByteArrayView TextOf(const TLine& line) const;

    QByteArray FBytes;   // the bytes read
    QByteArray FDecoded; // their UTF-8 form, for a UTF-16 file
    qsizetype FMarkLength = 0;
    qsizetype FTailAt = 0; // where the bytes from a Ctrl+Z on (or the end) start
    std::vector<TLine> FLines;
    TLock FLock = TLock::None;
    TTextMark FMark = TTextMark::None;
    TTextEncoding FEncoding = TTextEncoding::Utf8;
    QByteArray FLineEnd = "\r\n";
    bool FChanged = false; // a line was changed, added, removed or put back since the reading
};

// What a field of a question line cannot hold: a ";" becomes a ",", a line break (CR, LF, and
// the other breaks of Unicode) a space, any other control character a space too, and a U+FEFF,
// which the start of a file would read as a mark, goes. Tells what it replaced.
struct TFieldCleanup {
    bool Semicolons = false;
    bool LineBreaks = false;
};
QString CleanFieldText(const QString& text, TFieldCleanup* cleanup = nullptr);

// A file's bytes for an editor: opened as the trainer opens a file (a regular one only, without
// waiting), read to its end or to at most `max` bytes.
struct TFileBytes {
    QByteArray Bytes;
    bool Whole = false; // the file ended within the bytes
    TFileStamp Stamp;
    TOpenFailure Failure = TOpenFailure::None;
    int Error = 0; // the system's error number of a failure
};
TFileBytes ReadFileBytes(const QByteArray& path, qint64 max);

// A question file read from the disk for an editor, whole up to the most a load can take in.
struct TQuestionFileRead {
    TQuestionFileText Text;
    TFileStamp Stamp;
    TOpenFailure Failure = TOpenFailure::None;
    int Error = 0;
};
TQuestionFileRead ReadQuestionFileText(const QByteArray& path);

// The most of a question file that is read: what a load takes in at most, UTF-16 being twice
// the text.
constexpr qint64 MaxQuestionFileBytes = 2 * MaxLoadBytes + 8;
