#include "platform/TextFiles.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kChunk = 64 * 1024;
constexpr char kCtrlZ = 0x1A;

struct Faults {
    int readLine = 0; // lines left until the failing one; 0 = off
    int readErrno = 0;
    qint64 writeBudget = -1; // bytes that may still be written; -1 = off
    int writeErrno = 0;
};

Faults& faults()
{
    static Faults f;
    return f;
}

QByteArray localPath(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

namespace TextFileFaults {

void FailReadAtLine(int line, int errorCode)
{
    faults().readLine = line;
    faults().readErrno = errorCode;
}

void FailWriteAfter(qint64 bytes, int errorCode)
{
    faults().writeBudget = bytes;
    faults().writeErrno = errorCode;
}

void Reset()
{
    faults() = Faults{};
}

} // namespace TextFileFaults

TTextReader::~TTextReader()
{
    Close();
}

bool TTextReader::Open(const QString& path)
{
    Close();
    if (path.contains(QChar(0)))
        return false;
    const int handle = ::open(localPath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat info {};
    if (::fstat(handle, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(handle);
        return false;
    }
    FHandle = handle;
    FBuffer.clear();
    FPos = 0;
    FAtEnd = false;
    // A small file gets a small buffer: fresh memory costs a page fault per page touched.
    FChunk = info.st_size > 0 && info.st_size < kChunk ? std::max<qsizetype>(4096, info.st_size + 1) : kChunk;
    return true;
}

void TTextReader::OpenBytes(QByteArrayView bytes, qsizetype chunk)
{
    Close();
    FMemory = bytes;
    FFromMemory = true;
    FBuffer.clear();
    FPos = 0;
    FAtEnd = false;
    FChunk = chunk > 0 ? chunk : kChunk;
}

void TTextReader::Close()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
    FMemory = QByteArrayView();
    FFromMemory = false;
    FBuffer.clear();
    FPos = 0;
}

void TTextReader::Fail(int errorCode)
{
    Close();
    throw EInOutError(errorCode);
}

bool TTextReader::Fill()
{
    if (FAtEnd || (FHandle < 0 && !FFromMemory))
        return false;
    qsizetype got;
    if (FFromMemory) {
        got = std::min(FChunk, FMemory.size());
        FBuffer.resize(got);
        if (got > 0)
            std::memcpy(FBuffer.data(), FMemory.data(), static_cast<size_t>(got));
        FMemory = FMemory.sliced(got);
    } else {
        FBuffer.resize(FChunk);
        ssize_t put;
        do {
            put = ::read(FHandle, FBuffer.data(), static_cast<size_t>(FChunk));
        } while (put < 0 && errno == EINTR);
        if (put < 0)
            Fail(errno);
        got = put;
        FBuffer.resize(got);
    }
    FPos = 0;
    if (got == 0) {
        FAtEnd = true;
        return false;
    }
    return true;
}

bool TTextReader::Eof()
{
    if (FPos >= FBuffer.size() && !Fill())
        return true;
    return FBuffer[FPos] == kCtrlZ;
}

QByteArray TTextReader::ReadLine()
{
    QByteArray line;
    ReadLine(line);
    return line;
}

void TTextReader::ReadLine(QByteArray& line)
{
    if (faults().readLine > 0 && --faults().readLine == 0)
        Fail(faults().readErrno);

    line.resize(0); // keeps the memory of the previous line
    for (;;) {
        if (FPos >= FBuffer.size() && !Fill())
            return;
        const char* begin = FBuffer.constData() + FPos;
        const char* end = FBuffer.constData() + FBuffer.size();
        // The line runs to the first CR, or to a Ctrl+Z before it.
        const char* stop = static_cast<const char*>(std::memchr(begin, '\r', static_cast<size_t>(end - begin)));
        if (!stop)
            stop = end;
        if (const void* z = std::memchr(begin, kCtrlZ, static_cast<size_t>(stop - begin)))
            stop = static_cast<const char*>(z);
        if (stop != begin)
            line.append(begin, stop - begin);
        FPos += stop - begin;
        if (stop == end)
            continue;
        if (*stop == kCtrlZ)
            return; // the Ctrl+Z stays, so Eof() reports the end
        ++FPos; // the CR
        if (FPos >= FBuffer.size() && !Fill())
            return;
        if (FBuffer[FPos] == '\n')
            ++FPos;
        return;
    }
}

TTextWriter::~TTextWriter()
{
    Discard();
}

bool TTextWriter::Open(const QString& path)
{
    Discard();
    if (path.contains(QChar(0)))
        return false;
    FTarget = localPath(path);
    struct stat target {};
    const bool exists = ::stat(FTarget.constData(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode))
        return false;

    const qsizetype slash = FTarget.lastIndexOf('/');
    FTemporary = FTarget.left(slash + 1) + '.' + FTarget.mid(slash + 1) + ".XXXXXX";
    const int handle = ::mkostemp(FTemporary.data(), O_CLOEXEC);
    if (handle < 0)
        return false;
    // A new file gets the usual permissions; a replaced one keeps its own.
    mode_t mode = 0666;
    if (exists) {
        mode = target.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(handle, mode);
    FHandle = handle;
    FBuffer.clear();
    return true;
}

void TTextWriter::Write(QByteArrayView bytes)
{
    FBuffer.append(bytes);
    if (FBuffer.size() >= kChunk)
        Flush();
}

void TTextWriter::Flush()
{
    const char* data = FBuffer.constData();
    qsizetype left = FBuffer.size();
    while (left > 0) {
        qsizetype chunk = left;
        Faults& f = faults();
        if (f.writeBudget >= 0 && chunk > f.writeBudget) {
            chunk = f.writeBudget;
            if (chunk == 0)
                Fail(f.writeErrno);
        }
        const ssize_t put = ::write(FHandle, data, static_cast<size_t>(chunk));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        if (f.writeBudget >= 0)
            f.writeBudget -= put;
        data += put;
        left -= put;
    }
    FBuffer.clear();
}

void TTextWriter::Commit()
{
    Flush();
    if (::fsync(FHandle) != 0)
        Fail(errno);
    const int handle = FHandle;
    FHandle = -1;
    if (::close(handle) != 0) {
        const int error = errno;
        ::unlink(FTemporary.constData());
        throw EInOutError(error);
    }
    if (::rename(FTemporary.constData(), FTarget.constData()) != 0) {
        const int error = errno;
        ::unlink(FTemporary.constData());
        throw EInOutError(error);
    }
}

void TTextWriter::Fail(int errorCode)
{
    Discard();
    throw EInOutError(errorCode);
}

void TTextWriter::Discard()
{
    if (FHandle < 0)
        return;
    ::close(FHandle);
    FHandle = -1;
    ::unlink(FTemporary.constData());
    FBuffer.clear();
}
