// SPDX-License-Identifier: MIT
#pragma once
// Text files read line by line, as the question files and the correction file need them.
//
// - Only a regular file opens (OpenForReading): a pipe, a device or a directory does not, and
//   opening never waits for the other end of a pipe.
// - A UTF-8 byte-order mark at the start is skipped. A text that starts with a UTF-16
//   byte-order mark (either byte order) is read as UTF-16 and handed out as UTF-8
//   (TUtf16Decoder has the rules).
// - A line ends at CR, and an LF right after the CR belongs to the line end; a lone LF stays
//   inside the line. A text without any CR before its end (or its Ctrl+Z) takes LF as its
//   line end instead, as files written on Linux have it. Finding that out costs one look
//   ahead for a CR, made only when an LF comes before the first CR.
// - Ctrl+Z (0x1A) ends the text wherever it stands. Bytes are kept exactly, NUL included.
// - Limits (SetLimits) bound the length of one line and the bytes one reading may take in;
//   reaching one stops the reading with a status instead of a line, never with a freeze or
//   unbounded memory.
//
// Open failures are reported by the return value of Open (the caller shows its dialog) and
// OpenFailure says why; any later failure closes the file and throws EInOutError.

#include "TextSource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <limits>

struct TTextRest;

enum class TReadStatus {
    Line,        // a line was read (an empty one at the end of the text)
    LineTooLong, // the line is longer than the limit; nothing more is read
    TooMuchText, // the limit of bytes is reached; nothing more is read
};

class TTextReader {
public:
    using TMark = TTextMark;

    TTextReader() = default;
    ~TTextReader();
    TTextReader(const TTextReader&) = delete;
    TTextReader& operator=(const TTextReader&) = delete;

    // False when the path cannot be opened for reading or is not a regular file.
    bool Open(const QByteArray& path);
    bool Open(const QString& path);
    // Why the last Open failed.
    TOpenFailure OpenFailure() const { return FOpenFailure; }
    // Reads bytes already in memory through the same steps, handed out in pieces of `chunk`
    // bytes as a file's reads would be (0: 64 KiB). The bytes must outlive the reading.
    void OpenBytes(QByteArrayView bytes, qsizetype chunk = 0);

    // From now on: the longest line, and how many more bytes of text may be taken in (after
    // the conversion of UTF-16). Unlimited until set.
    void SetLimits(qsizetype maxLine, qint64 maxBytes);
    // The bytes of text taken in since Open.
    qint64 BytesRead() const { return FRead; }

    // True at the end of the text (its physical end or a Ctrl+Z) and after a limit stopped
    // the reading.
    bool Eof();
    // Reads the next line without its line end; the line's memory is reused.
    TReadStatus ReadLine(QByteArray& line);
    // The same as a view, without a copy where it can be: it stays valid until the next read.
    TReadStatus ReadLine(QByteArrayView& line);
    QByteArray ReadLine();
    void Close();

    TMark Mark() const { return FMark; }
    // The text is read with LF line ends (known once a line end has been read).
    bool LfLineEnds() const { return FLineEnd == TLineEnd::Lf; }

    // For an editor that writes back the bytes it read: where the next line starts in the text
    // taken in (after the line end of the line read last, or at the Ctrl+Z that ends the text),
    // and the bytes of the file before its text (its marks, a UTF-16 text's second one
    // included, known once the first line has been read).
    qint64 TextPosition() const { return FRead - FBuffer.size() + FPos; }
    qsizetype MarkLength() const { return FSkip; }

    // Once Eof reports the end, for telling an author what is never read: the line that the
    // Ctrl+Z which ended the text stands on (numbered as ReadLine gave the lines, from 1), or
    // 0 when no Ctrl+Z ended it.
    int CtrlZLine() const;
    // The text after that Ctrl+Z, as far as `max` bytes of it: how many bytes there are, and
    // whether any of them is more than white space (bytes 0..32). Reads on; the reading is over
    // afterwards.
    struct TAfterCtrlZ {
        qint64 Bytes = 0;
        bool Text = false;
    };
    TAfterCtrlZ AfterCtrlZ(qint64 max);

    // The file from the start of the line read last (or of the line at which a limit stopped
    // the reading) to its end, for a writer to copy after new lines. Asked before Close; a
    // reading from memory has none.
    TTextRest RestFromLastLine() const;

private:
    enum class TLineEnd { Unknown, Cr, Lf };

    void Start();
    bool Fill(); // false at the end of the text or when the byte limit is reached
    qsizetype Pull(char* into, qsizetype size);
    bool SourceHasMore();
    bool TextGoesOn(); // at the byte limit: is there more text than the limit lets in?
    void ConvertUtf16();
    // Called at the first LF before any CR: is there a CR before the end of the text?
    bool CrFollows(const char* from);
    TReadStatus Stop(TReadStatus status);
    [[noreturn]] void Fail(int errorCode);

    int FHandle = -1; // the file, or -1
    bool FFromMemory = false;
    QByteArrayView FMemory; // the bytes not yet taken in, when reading from memory
    QByteArray FConverted;  // the UTF-8 form of a UTF-16 text
    bool FConvertPending = false;
    bool FConvertedInFull = true; // false: the UTF-16 text was longer than the limit allowed
    QByteArray FBuffer;
    QByteArray FLine;     // a line that goes on from one piece into the next
    qsizetype FChunk = 0; // bytes asked for per read
    qsizetype FPos = 0;
    qsizetype FCtrlZ = 0; // the first Ctrl+Z in FBuffer, or its size
    bool FAtEnd = false;
    bool FOverLimit = false;
    qsizetype FMaxLine = std::numeric_limits<qsizetype>::max();
    qint64 FMaxBytes = std::numeric_limits<qint64>::max();
    qint64 FRead = 0;
    qint64 FLineStart = 0;    // the text's bytes taken in before the line read last
    int FLines = 0;           // lines handed out
    bool FAtLineStart = true; // the last line handed out ended at a line end
    qsizetype FSkip = 0;      // the bytes of the file before its text: its marks
    TFileStamp FStamp;
    TOpenFailure FOpenFailure = TOpenFailure::None;
    TMark FMark = TMark::None;
    TLineEnd FLineEnd = TLineEnd::Unknown;
    TReadStatus FStopped = TReadStatus::Line;
};

// The lines of a file that a reading never took in: from the start of a line to the end of
// the file, and how that text is read.
struct TTextRest {
    TFileStamp File;    // the file as it was read
    qint64 Offset = -1; // where the rest starts, in the file's bytes; -1: no rest
    TTextMark Mark = TTextMark::None;
    bool LfLineEnds = false;
};
