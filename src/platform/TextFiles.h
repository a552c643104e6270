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

// Enough of a file's state to tell later whether it is still the file as it was: the same
// file (device and inode), its size and the time of its last change.
struct TFileStamp {
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = -1; // -1: no file
    qint64 ModifiedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};

struct TTextRest;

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
    qint64 FLineStart = 0; // the text's bytes taken in before the line read last
    qsizetype FSkip = 0;   // the bytes of the file before its text: its marks
    TFileStamp FStamp;
    TMark FMark = TMark::None;
    TLineEnd FLineEnd = TLineEnd::Unknown;
    TReadStatus FStopped = TReadStatus::Line;
};

// The lines of a file that a reading never took in: from the start of a line to the end of
// the file, and how that text is read.
struct TTextRest {
    TFileStamp File;        // the file as it was read
    qint64 Offset = -1;     // where the rest starts, in the file's bytes; -1: no rest
    TTextReader::TMark Mark = TTextReader::TMark::None;
    bool LfLineEnds = false;
};

// The copy of a file's earlier content that is kept while the file is rewritten in place, so
// that a failure puts the content back and a crash leaves it to be put back later. The copy
// lives in a folder of the caller's choosing (never the target's, which takes no new file),
// named after the target; it counts only once it is complete and on disk, and it names the
// file it belongs to (path, device and inode). The caller holds the target's lock throughout.
class TRewriteCopy {
public:
    TRewriteCopy() = default;
    ~TRewriteCopy();
    TRewriteCopy(const TRewriteCopy&) = delete;
    TRewriteCopy& operator=(const TRewriteCopy&) = delete;

    // Writes the copy of the target's whole content (read through `target`, which must be
    // readable); 0 or the errno of the failure, when no copy is left behind.
    int Make(const QByteArray& folder, const QByteArray& targetPath, int target);
    // The earlier content, for reading: its file and where in it the content starts.
    int Handle() const { return FHandle; }
    qint64 ContentOffset() const { return FContentOffset; }
    // Empties the target and writes the earlier content back, synced; 0 or an errno.
    int PutBack(int target) const;
    // Removes the copy: the target is whole.
    void Drop();
    // Lets go of the copy without removing it, for a later recovery to put back.
    void Leave();

    // Puts back the copy that an interrupted rewrite of the target left in the folder, if any
    // (a copy of another file that now has the target's path is dropped); 0 or an errno.
    static int RecoverLeftover(const QByteArray& folder, const QByteArray& targetPath, int target);

private:
    int FHandle = -1;
    qint64 FContentOffset = 0;
    QByteArray FPath; // the complete copy's name, once it has one
};

// Puts back every file whose rewrite in place was cut short by a crash, from the copies in the
// folder; a copy whose file is out of reach stays for a later try. Throws EInOutError when
// putting back fails.
void RecoverInterruptedRewrites(const QByteArray& copyFolder);

// Writes a file in place of an existing one only when everything was written: the bytes go
// to an unnamed temporary file in the target's folder, which gets its name only when it is
// complete and then replaces the target, so a failure or a crash leaves the earlier file
// untouched and no leftover behind. A symbolic link stays a link: the file it points to is
// replaced. The file is readable and writable by the user who wrote it.
//
// Open refuses a target that is not a regular file or that the user may not write. Where the
// folder takes no new file (no permission, or no free inode) but the target may be written,
// the target is rewritten in place under a lock, so two writers never mix, and as safely: a
// copy of its earlier content is first written whole into the copy folder (TRewriteCopy); a
// failure puts that content back, and a crash leaves the copy for RecoverInterruptedRewrites.
// Without a copy folder, or when no copy can be written, the target is never touched.
class TTextWriter {
public:
    TTextWriter() = default;
    ~TTextWriter();
    TTextWriter(const TTextWriter&) = delete;
    TTextWriter& operator=(const TTextWriter&) = delete;

    // False when the file cannot be written (see above). Throws EInOutError when the file would
    // be rewritten in place and its copy cannot be written (the file is then as it was). A
    // rewrite in place first puts back what a crashed rewrite of the file left; a replaced
    // file needs no such care (the copy it may have left belongs to no file then).
    bool Open(const QByteArray& path, const QByteArray& copyFolder = QByteArray());
    bool Open(const QString& path);
    // The earlier file as Open found it (Size -1 when there was none).
    const TFileStamp& Earlier() const { return FEarlierStamp; }
    void Write(QByteArrayView bytes);
    // Writes the rest of the earlier file as this writer writes text: a UTF-16 text as UTF-8,
    // and LF line ends as CR LF (up to a Ctrl+Z); other bytes unchanged. The rest must belong
    // to the earlier file (its File equal to Earlier()).
    void WriteRest(const TTextRest& rest);
    // Flushes, syncs and puts the file in place of the target.
    void Commit();
    // Gives up: the target stays (or becomes again) as it was.
    void Cancel() { Discard(); }

private:
    void Flush();
    [[noreturn]] void Fail(int errorCode);
    void Discard();
    bool OpenTemporary(const QByteArray& directory, const QByteArray& baseName);
    void Name(); // gives the unnamed temporary file a name beside the target
    bool OpenInPlace(int target, bool readable, const QByteArray& copyFolder);
    void WriteConverted(QByteArrayView text, bool lfToCrLf, bool& ended, char& previous);

    int FHandle = -1;
    bool FInPlace = false;
    bool FTruncatePending = false; // in place: the target still holds its earlier content
    QByteArray FTarget;    // the file to replace (a link's target, not the link)
    QByteArray FTemporary; // the temporary file's name, once it has one
    QByteArray FBuffer;
    int FEarlier = -1; // the earlier file, for reading its rest (not in place: the copy has it)
    TFileStamp FEarlierStamp;
    TRewriteCopy FCopy;
};

// Tests only: make reading or writing fail at a chosen point with a chosen errno. The faults
// count every byte a writer writes, its copy for a rewrite in place included; putting earlier
// content back (after a failure, or in a recovery) meets only the crash.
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
