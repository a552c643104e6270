// SPDX-License-Identifier: MIT
#pragma once
// Text files read line by line and written with CR LF line ends, as the question files and
// the correction file need them.
//
// Reading:
// - Only a regular file opens: a pipe, a device or a directory does not, and opening never
//   waits for the other end of a pipe.
// - A UTF-8 byte-order mark at the start is skipped. A text that starts with a UTF-16
//   byte-order mark (either byte order) is read as UTF-16 and handed out as UTF-8.
// - A line ends at CR, and an LF right after the CR belongs to the line end; a lone LF stays
//   inside the line. A text without any CR before its end (or its Ctrl+Z) takes LF as its
//   line end instead, as files written on Linux have it. Finding that out costs one look
//   ahead for a CR, made only when an LF comes before the first CR.
// - Ctrl+Z (0x1A) ends the text wherever it stands. Bytes are kept exactly, NUL included.
// - Limits (SetLimits) bound the length of one line and the bytes one reading may take in;
//   reaching one stops the reading with a status instead of a line, never with a freeze or
//   unbounded memory.
//
// Open failures are reported by the return value of Open (the caller shows its dialog);
// any later failure closes the file and throws EInOutError.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <limits>

enum class TReadStatus {
    Line,        // a line was read (an empty one at the end of the text)
    LineTooLong, // the line is longer than the limit; nothing more is read
    TooMuchText, // the limit of bytes is reached; nothing more is read
};

class TTextReader {
public:
    // What the start of the text says of its encoding.
    enum class TMark { None, Utf8, Utf16LE, Utf16BE };

    TTextReader() = default;
    ~TTextReader();
    TTextReader(const TTextReader&) = delete;
    TTextReader& operator=(const TTextReader&) = delete;

    // False when the path cannot be opened for reading or is not a regular file.
    bool Open(const QByteArray& path);
    bool Open(const QString& path);
    // Reads bytes already in memory through the same steps, handed out in pieces of `chunk`
    // bytes as a file's reads would be (0: the size a file gets). The bytes must outlive the
    // reading.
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

    int FHandle = -1;       // the file, or -1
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
    TMark FMark = TMark::None;
    TLineEnd FLineEnd = TLineEnd::Unknown;
    TReadStatus FStopped = TReadStatus::Line;
};

// Writes a file in place of an existing one only when everything was written: the bytes go
// to an unnamed temporary file in the target's folder, which gets its name only when it is
// complete and then replaces the target, so a failure or a crash leaves the earlier file
// untouched and no leftover behind. A symbolic link stays a link: the file it points to is
// replaced. The file is readable and writable by the user who wrote it.
//
// Open refuses a target that is not a regular file or that the user may not write. Where the
// folder takes no new file but the target may be written, the target is rewritten in place
// instead (under a lock, so two writers never mix); only that case is not atomic.
class TTextWriter {
public:
    TTextWriter() = default;
    ~TTextWriter();
    TTextWriter(const TTextWriter&) = delete;
    TTextWriter& operator=(const TTextWriter&) = delete;

    // False when the file cannot be written (see above).
    bool Open(const QByteArray& path);
    bool Open(const QString& path);
    void Write(QByteArrayView bytes);
    // Flushes, syncs and puts the file in place of the target.
    void Commit();

private:
    void Flush();
    [[noreturn]] void Fail(int errorCode);
    void Discard();
    bool OpenTemporary(const QByteArray& directory, const QByteArray& baseName);
    void Name(); // gives the unnamed temporary file a name beside the target

    int FHandle = -1;
    bool FInPlace = false;
    QByteArray FTarget;    // the file to replace (a link's target, not the link)
    QByteArray FTemporary; // the temporary file's name, once it has one
    QByteArray FBuffer;
};

// Tests only: make reading or writing fail at a chosen point with a chosen errno.
namespace TextFileFaults {
// The n-th line read from now on (1-based) fails; 0 switches the fault off.
void FailReadAtLine(int line, int errorCode);
// Writing fails once more than `bytes` bytes have been written from now on; -1 switches it off.
void FailWriteAfter(qint64 bytes, int errorCode);
// The process ends at once, as in a crash, once more than `bytes` bytes have been written
// from now on (with exit status 70); -1 switches it off.
void CrashAfter(qint64 bytes);
// Every piece written from now on waits `milliseconds` first, so that two writers surely
// overlap; 0 switches it off.
void DelayWrites(int milliseconds);
// Switches every fault off.
void Reset();
} // namespace TextFileFaults
