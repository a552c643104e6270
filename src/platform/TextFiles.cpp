// SPDX-License-Identifier: MIT
#include "platform/TextFiles.h"

#include "platform/Exceptions.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr qsizetype kChunk = 64 * 1024;       // a piece of text in memory, or of a pipe
constexpr qsizetype kFilePiece = 1024 * 1024; // the largest piece of a file read at once
constexpr char kCtrlZ = 0x1A;

struct Faults {
    int readLine = 0; // lines left until the failing one; 0 = off
    int readErrno = 0;
    qint64 writeBudget = -1; // bytes that may still be written; -1 = off
    int writeErrno = 0;
    qint64 crashBudget = -1; // bytes until the simulated crash; -1 = off
    int writeDelayMs = 0;
};

Faults& faults()
{
    static Faults f;
    return f;
}

// The first of CR and LF in [begin, end), or end.
const char* findLineEnd(const char* begin, const char* end)
{
    for (const char* p = begin; p != end; ++p) {
        if (*p == '\r' || *p == '\n')
            return p;
    }
    return end;
}

// Whether [begin, end) shows a CR before any Ctrl+Z: 1 yes, 0 a Ctrl+Z first, -1 neither.
int crBeforeCtrlZ(const char* begin, const char* end)
{
    const auto size = static_cast<size_t>(end - begin);
    const void* cr = std::memchr(begin, '\r', size);
    const void* z = std::memchr(begin, kCtrlZ, size);
    if (cr && (!z || cr < z))
        return 1;
    return z ? 0 : -1;
}

// The file a path names once every symbolic link on the way is followed; for a link to a
// file that does not exist yet, the path where it would be.
QByteArray followLinks(QByteArray path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n < 0 || n >= target.size())
            return path;
        target.truncate(n);
        if (!target.startsWith('/'))
            target = path.left(path.lastIndexOf('/') + 1) + target;
        path = target;
    }
    return path;
}

TFileStamp stampOf(const struct stat& info)
{
    TFileStamp stamp;
    stamp.Device = static_cast<quint64>(info.st_dev);
    stamp.Inode = static_cast<quint64>(info.st_ino);
    stamp.Size = static_cast<qint64>(info.st_size);
    stamp.ModifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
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

void CrashAfter(qint64 bytes)
{
    faults().crashBudget = bytes;
}

void DelayWrites(int milliseconds)
{
    faults().writeDelayMs = milliseconds;
}

void Reset()
{
    faults() = Faults{};
}

} // namespace TextFileFaults

// ---- Reading ----------------------------------------------------------------------------

TTextReader::~TTextReader()
{
    Close();
}

bool TTextReader::Open(const QString& path)
{
    return Open(QFile::encodeName(path));
}

bool TTextReader::Open(const QByteArray& path)
{
    Close();
    if (path.isEmpty() || path.contains('\0'))
        return false;
    // Non-blocking, so that a pipe without a writer cannot hold the program; anything but a
    // regular file is then refused.
    const int handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0)
        return false;
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        return false;
    }
    FHandle = handle;
    FStamp = stampOf(info);
    // A file up to a megabyte comes in one piece, as big as the file (fresh memory costs a
    // page fault per page touched, so a small file gets a small buffer); a bigger one comes
    // in pieces of that size.
    FChunk = std::clamp<qsizetype>(info.st_size + 1, 4096, kFilePiece);
    Start();
    return true;
}

void TTextReader::OpenBytes(QByteArrayView bytes, qsizetype chunk)
{
    Close();
    FStamp = TFileStamp();
    FMemory = bytes;
    FFromMemory = true;
    FChunk = chunk > 0 ? chunk : kChunk;
    Start();
}

// The state of a fresh reading, and what the first bytes say about the encoding.
void TTextReader::Start()
{
    FBuffer.clear();
    FPos = 0;
    FAtEnd = false;
    FOverLimit = false;
    FRead = 0;
    FLineStart = 0;
    FSkip = 0;
    FLineEnd = TLineEnd::Unknown;
    FStopped = TReadStatus::Line;
    FMark = TMark::None;
    FConvertPending = false;
    FConvertedInFull = true;

    unsigned char head[3] = {0, 0, 0};
    qsizetype got = 0;
    if (FFromMemory) {
        got = std::min<qsizetype>(3, FMemory.size());
        std::memcpy(head, FMemory.data(), static_cast<size_t>(got));
    } else {
        const ssize_t n = ::pread(FHandle, head, 3, 0);
        got = n > 0 ? n : 0;
    }
    qsizetype skip = 0;
    if (got == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
        FMark = TMark::Utf8;
        skip = 3;
    } else if (got >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
        FMark = TMark::Utf16LE;
        skip = 2;
        FConvertPending = true;
    } else if (got >= 2 && head[0] == 0xFE && head[1] == 0xFF) {
        FMark = TMark::Utf16BE;
        skip = 2;
        FConvertPending = true;
    }
    if (skip == 0)
        return;
    FSkip = skip;
    if (FFromMemory)
        FMemory = FMemory.sliced(skip);
    else if (::lseek(FHandle, skip, SEEK_SET) < 0)
        Fail(errno);
}

void TTextReader::SetLimits(qsizetype maxLine, qint64 maxBytes)
{
    FMaxLine = maxLine;
    FMaxBytes = FRead + maxBytes;
}

void TTextReader::Close()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
    FMemory = QByteArrayView();
    FFromMemory = false;
    FConverted = QByteArray();
    FBuffer = QByteArray();
    FPos = 0;
    FMaxLine = std::numeric_limits<qsizetype>::max();
    FMaxBytes = std::numeric_limits<qint64>::max();
}

void TTextReader::Fail(int errorCode)
{
    Close();
    throw EInOutError(errorCode);
}

// Takes up to size bytes from the source; 0 at its end.
qsizetype TTextReader::Pull(char* into, qsizetype size)
{
    if (FFromMemory) {
        const qsizetype got = std::min(size, FMemory.size());
        if (got > 0)
            std::memcpy(into, FMemory.data(), static_cast<size_t>(got));
        FMemory = FMemory.sliced(got);
        return got;
    }
    if (FHandle < 0)
        return 0;
    ssize_t got;
    do {
        got = ::read(FHandle, into, static_cast<size_t>(size));
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        Fail(errno);
    return got;
}

bool TTextReader::SourceHasMore()
{
    char probe;
    return Pull(&probe, 1) > 0;
}

// Whether text follows the bytes taken in: a Ctrl+Z next ends it as the end of the source does.
bool TTextReader::TextGoesOn()
{
    if (FFromMemory) // a UTF-16 text cut short at the limit goes on in the bytes not converted
        return FMemory.isEmpty() ? !FConvertedInFull : FMemory.front() != kCtrlZ;
    char probe;
    return Pull(&probe, 1) > 0 && probe != kCtrlZ;
}

// Reads the whole UTF-16 text (as far as the limit of bytes can need it) and goes on
// reading its UTF-8 form from memory.
void TTextReader::ConvertUtf16()
{
    FConvertPending = false;
    // Each UTF-8 byte of text takes at least one byte of UTF-16 (half a character).
    const qint64 allowed = FMaxBytes - FRead;
    const qint64 rawLimit = allowed > std::numeric_limits<qint64>::max() / 4 ? allowed : 2 * allowed + 4;
    QByteArray raw;
    for (;;) {
        const qsizetype piece = static_cast<qsizetype>(std::min<qint64>(kChunk, rawLimit - raw.size()));
        if (piece <= 0) {
            FConvertedInFull = !SourceHasMore();
            break;
        }
        const qsizetype old = raw.size();
        raw.resize(old + piece);
        const qsizetype got = Pull(raw.data() + old, piece);
        raw.truncate(old + got);
        if (got == 0)
            break;
    }
    QStringDecoder decoder(FMark == TMark::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
    // The decoder takes a second mark right after the first as its own and drops it.
    const QByteArrayView mark = FMark == TMark::Utf16LE ? QByteArrayView("\xFF\xFE") : QByteArrayView("\xFE\xFF");
    FSkip = raw.startsWith(mark) ? 4 : 2;
    FConverted = QString(decoder.decode(raw)).toUtf8();
    if (FHandle >= 0) {
        ::close(FHandle);
        FHandle = -1;
    }
    FFromMemory = true;
    FMemory = FConverted;
}

bool TTextReader::Fill()
{
    if (FConvertPending)
        ConvertUtf16();
    if (FAtEnd)
        return false;
    const qint64 allowed = FMaxBytes - FRead;
    if (allowed <= 0) {
        FAtEnd = true;
        FOverLimit = TextGoesOn();
        return false;
    }
    const qsizetype want = static_cast<qsizetype>(std::min<qint64>(FChunk, allowed));
    FBuffer.resize(want);
    const qsizetype got = Pull(FBuffer.data(), want);
    FBuffer.resize(got);
    FPos = 0;
    if (got == 0) {
        FAtEnd = true;
        FOverLimit = !FConvertedInFull;
        return false;
    }
    FRead += got;
    // Where a Ctrl+Z cuts this piece, found once rather than in every line.
    const void* z = std::memchr(FBuffer.constData(), kCtrlZ, static_cast<size_t>(got));
    FCtrlZ = z ? static_cast<const char*>(z) - FBuffer.constData() : got;
    return true;
}

bool TTextReader::Eof()
{
    if (FStopped != TReadStatus::Line)
        return true;
    if (FPos >= FBuffer.size() && !Fill())
        return !FOverLimit; // a limit reached is no end: ReadLine reports it
    return FBuffer[FPos] == kCtrlZ;
}

TReadStatus TTextReader::Stop(TReadStatus status)
{
    FStopped = status;
    return status;
}

bool TTextReader::CrFollows(const char* from)
{
    const char* end = FBuffer.constData() + FBuffer.size();
    const int inBuffer = crBeforeCtrlZ(from, end);
    if (inBuffer >= 0)
        return inBuffer == 1;
    // Look further without taking anything in, as far as the limit of bytes lets the
    // reading go.
    qint64 left = FMaxBytes - FRead;
    if (FFromMemory) {
        const QByteArrayView ahead = FMemory.first(static_cast<qsizetype>(std::min<qint64>(left, FMemory.size())));
        return crBeforeCtrlZ(ahead.data(), ahead.data() + ahead.size()) == 1;
    }
    off_t offset = ::lseek(FHandle, 0, SEEK_CUR);
    if (offset < 0)
        Fail(errno);
    QByteArray block(kChunk, Qt::Uninitialized);
    while (left > 0) {
        ssize_t got;
        do {
            got = ::pread(FHandle, block.data(), static_cast<size_t>(std::min<qint64>(kChunk, left)), offset);
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            Fail(errno);
        if (got == 0)
            return false;
        const int found = crBeforeCtrlZ(block.constData(), block.constData() + got);
        if (found >= 0)
            return found == 1;
        offset += got;
        left -= got;
    }
    return false;
}

QByteArray TTextReader::ReadLine()
{
    QByteArray line;
    ReadLine(line);
    return line;
}

TReadStatus TTextReader::ReadLine(QByteArray& line)
{
    QByteArrayView view;
    const TReadStatus status = ReadLine(view);
    line.resize(view.size()); // keeps the memory of the previous line
    if (!view.isEmpty())
        std::memcpy(line.data(), view.data(), static_cast<size_t>(view.size()));
    return status;
}

TReadStatus TTextReader::ReadLine(QByteArrayView& line)
{
    line = QByteArrayView();
    if (FStopped != TReadStatus::Line)
        return FStopped;
    FLineStart = FRead - FBuffer.size() + FPos;
    if (faults().readLine > 0 && --faults().readLine == 0)
        Fail(faults().readErrno);

    // The line is a view into the piece read last while it lies in that piece; one that goes
    // on into the next piece is copied, since reading that piece overwrites this one.
    bool copied = false;
    if (!FLine.isEmpty())
        FLine.resize(0);
    const auto keepACopy = [&] {
        if (!copied && !line.isEmpty()) {
            FLine.append(line.data(), line.size());
            copied = true;
        }
    };
    const auto finished = [&](TReadStatus status) {
        if (copied)
            line = FLine;
        return status;
    };
    for (;;) {
        if (FPos >= FBuffer.size()) {
            keepACopy();
            if (!Fill())
                return finished(FOverLimit ? Stop(TReadStatus::TooMuchText) : TReadStatus::Line);
        }
        const char* begin = FBuffer.constData() + FPos;
        const char* end = FBuffer.constData() + FBuffer.size();
        const char* stop;
        if (FLineEnd == TLineEnd::Unknown) {
            stop = findLineEnd(begin, end);
            if (stop != end && FBuffer.constData() + FCtrlZ >= stop) { // no Ctrl+Z before it
                if (*stop == '\r' || CrFollows(stop))
                    FLineEnd = TLineEnd::Cr;
                else
                    FLineEnd = TLineEnd::Lf;
                if (*stop == '\n' && FLineEnd == TLineEnd::Cr)
                    continue; // this LF stays in the line: look again for its CR
            }
        } else {
            const char separator = FLineEnd == TLineEnd::Cr ? '\r' : '\n';
            stop = static_cast<const char*>(std::memchr(begin, separator, static_cast<size_t>(end - begin)));
            if (!stop)
                stop = end;
        }
        // The line runs to its line end, or to a Ctrl+Z before it.
        if (const char* z = FBuffer.constData() + FCtrlZ; z < stop)
            stop = z;
        if (stop != begin) {
            const qsizetype before = copied ? FLine.size() : line.size();
            if (stop - begin > FMaxLine - before)
                return finished(Stop(TReadStatus::LineTooLong));
            if (copied)
                FLine.append(begin, stop - begin);
            else
                line = QByteArrayView(line.isEmpty() ? begin : line.data(), before + (stop - begin));
        }
        FPos += stop - begin;
        if (stop == end)
            continue;
        if (*stop == kCtrlZ)
            return finished(TReadStatus::Line); // the Ctrl+Z stays, so Eof() reports the end
        ++FPos; // the line end
        if (*stop == '\r') {
            if (FPos >= FBuffer.size()) {
                keepACopy(); // the LF that may follow is in the next piece
                if (!Fill())
                    return finished(TReadStatus::Line);
            }
            if (FBuffer[FPos] == '\n')
                ++FPos;
        }
        return finished(TReadStatus::Line);
    }
}

TTextRest TTextReader::RestFromLastLine() const
{
    TTextRest rest;
    if (FStamp.Size < 0)
        return rest;
    rest.File = FStamp;
    rest.Mark = FMark;
    rest.LfLineEnds = LfLineEnds();
    if (FMark == TMark::Utf16LE || FMark == TMark::Utf16BE) {
        // The text taken in is the UTF-8 form of the file: as many UTF-16 units as it makes,
        // after the marks. (The conversion gives one unit per unit, a bad one included.)
        const qsizetype before = static_cast<qsizetype>(std::min<qint64>(FLineStart, FConverted.size()));
        rest.Offset = FSkip + 2 * static_cast<qint64>(QString::fromUtf8(FConverted.constData(), before).size());
    } else {
        rest.Offset = FSkip + FLineStart;
    }
    return rest;
}

// ---- Writing: the bytes themselves ----------------------------------------------------------

namespace {

// Which of the tests' faults a write meets.
enum class TFaultsMet { All, CrashOnly };

// Writes every byte; 0, or the errno of the failure.
int writeAll(int handle, const char* data, qsizetype size, TFaultsMet met = TFaultsMet::All)
{
    Faults& f = faults();
    const bool failuresApply = met == TFaultsMet::All;
    while (size > 0) {
        qsizetype chunk = size;
        if (f.crashBudget >= 0 && chunk > f.crashBudget) {
            chunk = f.crashBudget;
            if (chunk == 0)
                ::_exit(70);
        }
        if (failuresApply && f.writeBudget >= 0 && chunk > f.writeBudget) {
            chunk = f.writeBudget;
            if (chunk == 0)
                return f.writeErrno;
        }
        if (f.writeDelayMs > 0)
            ::usleep(static_cast<useconds_t>(f.writeDelayMs) * 1000);
        const ssize_t put = ::write(handle, data, static_cast<size_t>(chunk));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (failuresApply && f.writeBudget >= 0)
            f.writeBudget -= put;
        if (f.crashBudget >= 0)
            f.crashBudget -= put;
        data += put;
        size -= put;
    }
    return 0;
}

// Reads up to size bytes at offset: the count, or -1 with errno set.
ssize_t readAt(int handle, char* into, qsizetype size, qint64 offset)
{
    ssize_t got;
    do {
        got = ::pread(handle, into, static_cast<size_t>(size), static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    return got;
}

// Appends `size` bytes of `from`, starting at offset `at`, to `to`; 0 or an errno.
int copyBytes(int from, qint64 at, qint64 size, int to, TFaultsMet met)
{
    QByteArray piece(static_cast<qsizetype>(std::clamp<qint64>(size, 1, kFilePiece)), Qt::Uninitialized);
    while (size > 0) {
        const ssize_t got = readAt(from, piece.data(), static_cast<qsizetype>(std::min<qint64>(piece.size(), size)), at);
        if (got < 0)
            return errno;
        if (got == 0)
            return EIO; // shorter than it was a moment ago: cut by someone who took no lock
        if (const int error = writeAll(to, piece.constData(), got, met))
            return error;
        at += got;
        size -= got;
    }
    return 0;
}

// Syncs a folder, so that a name just given there outlasts a power cut too.
void syncFolder(const QByteArray& folder)
{
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

} // namespace

// ---- Writing: the copy kept while a file is rewritten in place -------------------------------
//
// A copy is one file: a header that names the target, then the target's earlier bytes.
//   quiz-trainer rewrite copy 1 LF
//   <length of the path> SP <the target's path> LF
//   <device> SP <inode> SP <size of the content> LF
//   <content>

namespace {

constexpr char kCopyMagic[] = "quiz-trainer rewrite copy 1\n";
constexpr char kCopyInfix[] = ".before-rewrite.";
constexpr qsizetype kCopyDigest = 12;

// The copy's name for a target: the target's own name, and a digest of its path that keeps
// two targets of one name apart.
QByteArray copyPath(const QByteArray& folder, const QByteArray& targetPath)
{
    const QByteArray name = targetPath.mid(targetPath.lastIndexOf('/') + 1);
    return folder + name + kCopyInfix
        + QCryptographicHash::hash(targetPath, QCryptographicHash::Sha1).toHex().left(kCopyDigest);
}

bool isCopyName(const QByteArray& name)
{
    const qsizetype at = name.lastIndexOf(kCopyInfix);
    return at > 0 && !name.startsWith('.')
        && name.size() - at - qsizetype(sizeof kCopyInfix - 1) == kCopyDigest;
}

QByteArray copyHeader(const QByteArray& targetPath, const struct stat& info)
{
    return kCopyMagic + QByteArray::number(targetPath.size()) + ' ' + targetPath + '\n'
        + QByteArray::number(static_cast<quint64>(info.st_dev)) + ' '
        + QByteArray::number(static_cast<quint64>(info.st_ino)) + ' '
        + QByteArray::number(static_cast<qint64>(info.st_size)) + '\n';
}

struct TCopyHeader {
    QByteArray TargetPath;
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Length = 0; // of the header: the content follows
};

// Reads a copy's header: false unless the file is a complete copy.
bool readCopyHeader(int handle, TCopyHeader& header)
{
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    QByteArray head(8192, Qt::Uninitialized);
    const ssize_t got = readAt(handle, head.data(), head.size(), 0);
    if (got <= 0)
        return false;
    head.truncate(got);
    const qsizetype start = qsizetype(sizeof kCopyMagic - 1);
    if (!head.startsWith(kCopyMagic))
        return false;
    const qsizetype space = head.indexOf(' ', start);
    bool ok = false;
    const qsizetype pathLength = space < 0 ? 0 : head.mid(start, space - start).toLongLong(&ok);
    const qsizetype pathEnd = space + 1 + pathLength;
    if (!ok || pathLength <= 0 || pathEnd >= head.size() || head[pathEnd] != '\n')
        return false;
    header.TargetPath = head.mid(space + 1, pathLength);
    const qsizetype end = head.indexOf('\n', pathEnd + 1);
    const QList<QByteArray> numbers = head.mid(pathEnd + 1, end - pathEnd - 1).split(' ');
    if (end < 0 || numbers.size() != 3)
        return false;
    bool okDevice = false;
    bool okInode = false;
    bool okSize = false;
    header.Device = numbers[0].toULongLong(&okDevice);
    header.Inode = numbers[1].toULongLong(&okInode);
    const qint64 size = numbers[2].toLongLong(&okSize);
    header.Length = end + 1;
    return okDevice && okInode && okSize && size >= 0 && info.st_size == header.Length + size;
}

// Removes what crashed writers of a copy left: named temporary files, made where a folder
// takes no unnamed one. The caller holds the target's lock, so no live writer owns one.
void removeCopyLeftovers(const QByteArray& folder, const QByteArray& prefix)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() == prefix.size() + 6 && name.startsWith(prefix))
            ::unlink((folder + name).constData());
    }
    ::closedir(dir);
}

} // namespace

TRewriteCopy::~TRewriteCopy()
{
    Leave();
}

int TRewriteCopy::Make(const QByteArray& folder, const QByteArray& targetPath, int target)
{
    Leave();
    struct stat info {};
    if (::fstat(target, &info) != 0)
        return errno;
    MakePrivateFolders(folder);
    const QByteArray path = copyPath(folder, targetPath);
    // An unnamed file vanishes with a crash; where the folder takes none, a named temporary
    // file stands in, and the next copy made for this target removes what a crash left.
    QByteArray temporary;
    int handle = -1;
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) == 0)
        handle = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
    if (handle < 0) {
        const QByteArray prefix = '.' + path.mid(folder.size()) + '.';
        removeCopyLeftovers(folder, prefix);
        temporary = folder + prefix + "XXXXXX";
        handle = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (handle < 0)
            return errno;
    }
    const QByteArray header = copyHeader(targetPath, info);
    int error = writeAll(handle, header.constData(), header.size());
    if (!error)
        error = copyBytes(target, 0, info.st_size, handle, TFaultsMet::All);
    if (!error && ::fsync(handle) != 0)
        error = errno;
    // Complete and on disk: only now does the copy get its name, in place of one that was
    // never complete.
    if (!error && temporary.isEmpty()) {
        ::unlink(path.constData());
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(handle);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) != 0)
            error = errno;
    } else if (!error) {
        if (::rename(temporary.constData(), path.constData()) != 0)
            error = errno;
        else
            temporary.clear();
    }
    if (error) {
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        ::close(handle);
        return error;
    }
    syncFolder(folder);
    FHandle = handle;
    FPath = path;
    FContentOffset = header.size();
    return 0;
}

int TRewriteCopy::PutBack(int target) const
{
    struct stat info {};
    if (::fstat(FHandle, &info) != 0 || ::ftruncate(target, 0) != 0 || ::lseek(target, 0, SEEK_SET) < 0)
        return errno;
    if (const int error = copyBytes(FHandle, FContentOffset, info.st_size - FContentOffset, target, TFaultsMet::CrashOnly))
        return error;
    return ::fsync(target) == 0 ? 0 : errno;
}

void TRewriteCopy::Drop()
{
    if (!FPath.isEmpty())
        ::unlink(FPath.constData());
    Leave();
}

void TRewriteCopy::Leave()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
    FContentOffset = 0;
    FPath.clear();
}

int TRewriteCopy::RecoverLeftover(const QByteArray& folder, const QByteArray& targetPath, int target)
{
    const QByteArray path = copyPath(folder, targetPath);
    const int handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0)
        return 0;
    TRewriteCopy copy;
    copy.FHandle = handle;
    TCopyHeader header;
    struct stat info {};
    if (!readCopyHeader(handle, header) || header.TargetPath != targetPath || ::fstat(target, &info) != 0)
        return 0; // no complete copy of this target: left as it is
    copy.FPath = path;
    copy.FContentOffset = header.Length;
    if (header.Device != static_cast<quint64>(info.st_dev) || header.Inode != static_cast<quint64>(info.st_ino)) {
        copy.Drop(); // another file has the path now, written since: the copy belongs to none
        return 0;
    }
    if (const int error = copy.PutBack(target))
        return error; // the copy stays for the next try
    copy.Drop();
    return 0;
}

void RecoverInterruptedRewrites(const QByteArray& copyFolder)
{
    if (copyFolder.isEmpty())
        return;
    QList<QByteArray> copies;
    if (DIR* dir = ::opendir(copyFolder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (isCopyName(entry->d_name))
                copies.append(entry->d_name);
        }
        ::closedir(dir);
    }
    for (const QByteArray& name : copies) {
        const int handle = ::open((copyFolder + name).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (handle < 0)
            continue;
        TCopyHeader header;
        const bool complete = readCopyHeader(handle, header);
        ::close(handle);
        if (!complete)
            continue;
        // The target is opened as a writer opens it, and locked: no writer is under way then.
        // The copy is read again under the lock, as its writer may have finished meanwhile.
        const int target = ::open(header.TargetPath.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (target < 0)
            continue; // out of reach for now: the copy waits
        struct stat info {};
        int error = 0;
        if (::fstat(target, &info) == 0 && S_ISREG(info.st_mode) && ::flock(target, LOCK_EX) == 0) {
            error = TRewriteCopy::RecoverLeftover(copyFolder, header.TargetPath, target);
            ::flock(target, LOCK_UN);
        }
        ::close(target);
        if (error)
            throw EInOutError(error);
    }
}

// ---- Writing: the writer -----------------------------------------------------------------

TTextWriter::~TTextWriter()
{
    Discard();
}

bool TTextWriter::Open(const QString& path)
{
    return Open(QFile::encodeName(path));
}

bool TTextWriter::Open(const QByteArray& path, const QByteArray& copyFolder)
{
    Discard();
    if (path.isEmpty() || path.contains('\0'))
        return false;
    FTarget = followLinks(path);
    struct stat target {};
    const bool exists = ::stat(FTarget.constData(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode))
        return false;
    // The user must be allowed to write the file itself, not only the folder around it; its
    // earlier content is read too, where the user may.
    int existing = -1;
    bool readable = true;
    if (exists) {
        existing = ::open(FTarget.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (existing < 0) {
            readable = false;
            existing = ::open(FTarget.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        }
        if (existing < 0)
            return false;
        if (::fstat(existing, &target) != 0) {
            ::close(existing);
            return false;
        }
    }

    const qsizetype slash = FTarget.lastIndexOf('/');
    const QByteArray directory = slash < 0 ? QByteArray("./") : FTarget.left(slash + 1);
    if (OpenTemporary(directory, FTarget.mid(slash + 1))) {
        // The new file keeps the old one's permissions, but its writer may always read and
        // write it; a new file gets the usual ones.
        mode_t mode = 0666;
        if (exists) {
            mode = (target.st_mode & 07777) | S_IRUSR | S_IWUSR;
            FEarlierStamp = stampOf(target);
            if (readable)
                FEarlier = existing;
            else
                ::close(existing);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        ::fchmod(FHandle, mode);
        return true;
    }
    if (existing < 0)
        return false;
    return OpenInPlace(existing, readable, copyFolder);
}

// The folder takes no new file, but the file may be written: it is rewritten in place, under
// a lock that keeps two writers from mixing their lines, once a copy of its earlier content is
// safe in the copy folder. It is emptied at the first write.
bool TTextWriter::OpenInPlace(int target, bool readable, const QByteArray& copyFolder)
{
    if (copyFolder.isEmpty() || ::flock(target, LOCK_EX) != 0) {
        ::close(target);
        return false;
    }
    FHandle = target;
    FInPlace = true;
    // What a crashed rewrite left is put back first, so the copy is made of a whole file.
    int error = TRewriteCopy::RecoverLeftover(copyFolder, FTarget, target);
    struct stat info {};
    if (!error && ::fstat(target, &info) != 0)
        error = errno;
    if (!error)
        error = readable ? FCopy.Make(copyFolder, FTarget, target) : EACCES;
    if (error)
        Fail(error);
    FEarlierStamp = stampOf(info);
    FTruncatePending = true;
    return true;
}

bool TTextWriter::OpenTemporary(const QByteArray& directory, const QByteArray& baseName)
{
    FTemporary.clear();
#ifdef O_TMPFILE
    // An unnamed file vanishes with a crash; it is named only once complete. Naming it goes
    // through /proc.
    if (::access("/proc/self/fd", X_OK) == 0) {
        const int handle = ::open(directory.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (handle >= 0) {
            FHandle = handle;
            return true;
        }
        if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOENT)
            return false;
    }
#endif
    // A file system without unnamed files: a named temporary file, removed on failure. A
    // crash may leave one behind; a later save removes such leftovers once they are old
    // enough not to belong to a save still under way.
    const QByteArray prefix = '.' + baseName + '.';
    if (DIR* dir = ::opendir(directory.constData())) {
        const time_t now = ::time(nullptr);
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            struct stat info {};
            const QByteArray path = directory + name;
            if (name.size() == prefix.size() + 6 && name.startsWith(prefix) && ::lstat(path.constData(), &info) == 0
                && S_ISREG(info.st_mode) && now - info.st_mtime > 600)
                ::unlink(path.constData());
        }
        ::closedir(dir);
    }
    FTemporary = directory + prefix + "XXXXXX";
    const int handle = ::mkostemp(FTemporary.data(), O_CLOEXEC);
    if (handle < 0) {
        FTemporary.clear();
        return false;
    }
    FHandle = handle;
    return true;
}

void TTextWriter::Write(QByteArrayView bytes)
{
    if (FBuffer.capacity() < kChunk)
        FBuffer.reserve(kChunk + 1024); // one piece's room at once, not a growth per line
    FBuffer.append(bytes);
    if (FBuffer.size() >= kChunk)
        Flush();
}

void TTextWriter::WriteRest(const TTextRest& rest)
{
    // In place, the earlier content is in the copy; otherwise the earlier file still has it.
    const int source = FInPlace ? FCopy.Handle() : FEarlier;
    const qint64 base = FInPlace ? FCopy.ContentOffset() : 0;
    if (rest.Offset < 0 || source < 0 || rest.File != FEarlierStamp)
        Fail(ESTALE);
    const bool utf16 = rest.Mark == TTextReader::TMark::Utf16LE || rest.Mark == TTextReader::TMark::Utf16BE;
    // Not stateless, so a unit split between two pieces stays whole; a U+FEFF at the start of
    // the rest is text, not a mark. The first unit of a pair at the end of a piece waits for
    // the second.
    QStringDecoder decoder(rest.Mark == TTextReader::TMark::Utf16BE ? QStringConverter::Utf16BE
                                                                    : QStringConverter::Utf16LE,
                           QStringConverter::Flag::ConvertInitialBom);
    QString pending;
    bool ended = false;
    char previous = '\0';
    QByteArray piece(kChunk, Qt::Uninitialized);
    for (qint64 at = base + rest.Offset;;) {
        const ssize_t got = readAt(source, piece.data(), piece.size(), at);
        if (got < 0)
            Fail(errno);
        if (got == 0)
            break;
        at += got;
        const QByteArrayView bytes(piece.constData(), got);
        if (!utf16) {
            WriteConverted(bytes, rest.LfLineEnds, ended, previous);
            continue;
        }
        QString text = std::exchange(pending, QString()) + decoder.decode(bytes);
        if (!text.isEmpty() && text.back().isHighSurrogate())
            pending = text.sliced(text.size() - 1);
        text.chop(pending.size());
        WriteConverted(text.toUtf8(), rest.LfLineEnds, ended, previous);
    }
    if (!pending.isEmpty())
        WriteConverted(pending.toUtf8(), rest.LfLineEnds, ended, previous);
}

// Writes a piece of text of a rest; with LF line ends, an LF before the first Ctrl+Z gets a
// CR before it, unless it has one already. From the Ctrl+Z on, the bytes are as they were.
void TTextWriter::WriteConverted(QByteArrayView text, bool lfToCrLf, bool& ended, char& previous)
{
    if (!lfToCrLf || ended) {
        Write(text);
        return;
    }
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == kCtrlZ) {
            ended = true;
            break;
        }
        if (c == '\n' && previous != '\r') {
            Write(text.sliced(from, i - from));
            Write("\r");
            from = i;
        }
        previous = c;
    }
    Write(text.sliced(from));
}

void TTextWriter::Flush()
{
    if (FTruncatePending) {
        // The copy is safe: the earlier content may go now. (Putting back a leftover copy may
        // have moved the handle's offset.)
        FTruncatePending = false;
        if (::ftruncate(FHandle, 0) != 0 || ::lseek(FHandle, 0, SEEK_SET) < 0)
            Fail(errno);
    }
    if (FBuffer.isEmpty())
        return;
    const int error = writeAll(FHandle, FBuffer.constData(), FBuffer.size());
    FBuffer.clear();
    if (error)
        Fail(error);
}

void TTextWriter::Name()
{
    if (!FTemporary.isEmpty())
        return;
    const qsizetype slash = FTarget.lastIndexOf('/');
    const QByteArray stem = FTarget.left(slash + 1) + '.' + FTarget.mid(slash + 1) + '.';
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(FHandle);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = stem;
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            FTemporary = name;
            return;
        }
        if (errno != EEXIST)
            Fail(errno);
    }
    Fail(EEXIST);
}

void TTextWriter::Commit()
{
    Flush();
    if (::fsync(FHandle) != 0)
        Fail(errno);
    if (FEarlier >= 0)
        ::close(std::exchange(FEarlier, -1));
    if (FInPlace) {
        FCopy.Drop(); // the new content is on disk: the earlier one is no longer needed
        const int handle = std::exchange(FHandle, -1);
        FInPlace = false;
        ::flock(handle, LOCK_UN);
        if (::close(handle) != 0)
            throw EInOutError(errno);
        return;
    }
    Name();
    if (::rename(FTemporary.constData(), FTarget.constData()) != 0)
        Fail(errno);
    FTemporary.clear();
    const int handle = std::exchange(FHandle, -1);
    if (::close(handle) != 0)
        throw EInOutError(errno);
}

void TTextWriter::Fail(int errorCode)
{
    Discard();
    throw EInOutError(errorCode);
}

void TTextWriter::Discard()
{
    FBuffer.clear();
    if (FEarlier >= 0)
        ::close(std::exchange(FEarlier, -1));
    FEarlierStamp = TFileStamp();
    if (FHandle < 0)
        return;
    if (FInPlace) {
        // Once emptied, the file gets its earlier content back; where even that fails, the
        // copy stays for the next recovery.
        const bool emptied = FCopy.Handle() >= 0 && !FTruncatePending;
        if (!emptied || FCopy.PutBack(FHandle) == 0)
            FCopy.Drop();
        else
            FCopy.Leave();
        ::flock(FHandle, LOCK_UN);
    }
    ::close(FHandle);
    FHandle = -1;
    FInPlace = false;
    FTruncatePending = false;
    if (!FTemporary.isEmpty())
        ::unlink(FTemporary.constData());
    FTemporary.clear();
}
