#pragma once
// Text files read line by line and written with CR LF line ends, as the question files and
// the correction file need them.
//
// Reading: a line ends at CR, and an LF right after the CR belongs to the line end; a lone
// LF stays inside the line. Ctrl+Z (0x1A) ends the file wherever it stands. Bytes are kept
// exactly, NUL included, and lines have no length limit.
//
// Open failures are reported by the return value of Open (the caller shows its dialog);
// any later failure closes the file and throws EInOutError.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TTextReader {
public:
    TTextReader() = default;
    ~TTextReader();
    TTextReader(const TTextReader&) = delete;
    TTextReader& operator=(const TTextReader&) = delete;

    // False when the path cannot be opened for reading or names a directory.
    bool Open(const QString& path);
    // Reads bytes already in memory, handed out in pieces of `chunk` bytes as a file's reads
    // would be (0: the size a file gets); the bytes must outlive the reading.
    void OpenBytes(QByteArrayView bytes, qsizetype chunk = 0);
    // True at the physical end of the file or at a Ctrl+Z.
    bool Eof();
    // Reads the next line without its line end.
    QByteArray ReadLine();
    // The same into a buffer whose memory is reused from line to line.
    void ReadLine(QByteArray& line);
    void Close();

private:
    bool Fill(); // false at the physical end
    [[noreturn]] void Fail(int errorCode);

    int FHandle = -1;          // the file, or -1
    QByteArrayView FMemory;    // the bytes not yet handed out, when reading from memory
    bool FFromMemory = false;
    QByteArray FBuffer;
    qsizetype FChunk = 0; // bytes asked for per read
    qsizetype FPos = 0;
    bool FAtEnd = false;
};

// Writes a file in place of an existing one only when everything was written: the bytes go
// to a temporary file in the same folder, which then replaces the target. A failure leaves
// the earlier file untouched.
class TTextWriter {
public:
    TTextWriter() = default;
    ~TTextWriter();
    TTextWriter(const TTextWriter&) = delete;
    TTextWriter& operator=(const TTextWriter&) = delete;

    // False when the file cannot be created (or the target is a directory).
    bool Open(const QString& path);
    void Write(QByteArrayView bytes);
    // Flushes, syncs and puts the file in place of the target.
    void Commit();

private:
    void Flush();
    [[noreturn]] void Fail(int errorCode);
    void Discard();

    int FHandle = -1;
    QByteArray FTarget;
    QByteArray FTemporary;
    QByteArray FBuffer;
};

// Tests only: make reading or writing fail at a chosen point with a chosen errno.
namespace TextFileFaults {
// The n-th line read from now on (1-based) fails; 0 switches the fault off.
void FailReadAtLine(int line, int errorCode);
// Writing fails once more than `bytes` bytes have been written from now on; -1 switches it off.
void FailWriteAfter(qint64 bytes, int errorCode);
// Switches both faults off.
void Reset();
} // namespace TextFileFaults
