// SPDX-License-Identifier: MIT
#include "TextWriter.h"

#include "Exceptions.h"
#include "FileLinks.h"
#include "Paths.h"
#include "TextFileSeams.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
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

constexpr qsizetype kChunk = 64 * 1024;       // the bytes gathered before a write
constexpr qsizetype kCopyPiece = 1024 * 1024; // the largest piece of a file copied at once
constexpr char kCtrlZ = 0x1A;

// ---- The bytes themselves -------------------------------------------------------------------

// Writes every byte; 0, or the errno of the failure. A test's seams may hold a write back,
// cut it short or fail it.
int writeAll(int handle, const char* data, qsizetype size, TWriteKind kind = TWriteKind::Content)
{
    TTextFileSeams* seams = TextFileSeams();
    while (size > 0) {
        qsizetype chunk = size;
        if (seams) {
            int error = 0;
            chunk = std::min(seams->BeforeWrite(size, kind, error), size);
            if (chunk <= 0)
                return error;
        }
        const ssize_t put = ::write(handle, data, static_cast<size_t>(chunk));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (seams)
            seams->AfterWrite(put, kind);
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
int copyBytes(int from, qint64 at, qint64 size, int to, TWriteKind kind)
{
    QByteArray piece(static_cast<qsizetype>(std::clamp<qint64>(size, 1, kCopyPiece)), Qt::Uninitialized);
    while (size > 0) {
        const ssize_t got =
            readAt(from, piece.data(), static_cast<qsizetype>(std::min<qint64>(piece.size(), size)), at);
        if (got < 0)
            return errno;
        if (got == 0)
            return EIO; // shorter than it was a moment ago: cut by someone who took no lock
        if (const int error = writeAll(to, piece.constData(), got, kind))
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

// ---- The copy kept while a file is rewritten in place ---------------------------------------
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
    return folder + name + kCopyInfix +
           QCryptographicHash::hash(targetPath, QCryptographicHash::Sha1).toHex().left(kCopyDigest);
}

bool isCopyName(const QByteArray& name)
{
    const qsizetype at = name.lastIndexOf(kCopyInfix);
    return at > 0 && !name.startsWith('.') && name.size() - at - qsizetype(sizeof kCopyInfix - 1) == kCopyDigest;
}

QByteArray copyHeader(const QByteArray& targetPath, const struct stat& info)
{
    return kCopyMagic + QByteArray::number(targetPath.size()) + ' ' + targetPath + '\n' +
           QByteArray::number(static_cast<quint64>(info.st_dev)) + ' ' +
           QByteArray::number(static_cast<quint64>(info.st_ino)) + ' ' +
           QByteArray::number(static_cast<qint64>(info.st_size)) + '\n';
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
    struct stat info { };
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
    struct stat info { };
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
        error = copyBytes(target, 0, info.st_size, handle, TWriteKind::Content);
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
    struct stat info { };
    if (::fstat(FHandle, &info) != 0 || ::ftruncate(target, 0) != 0 || ::lseek(target, 0, SEEK_SET) < 0)
        return errno;
    if (const int error =
            copyBytes(FHandle, FContentOffset, info.st_size - FContentOffset, target, TWriteKind::Restore))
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
    struct stat info { };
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
        struct stat info { };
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

bool InterruptedRewriteWaits(const QByteArray& copyFolder, const QByteArray& path)
{
    if (copyFolder.isEmpty() || path.isEmpty())
        return false;
    const QByteArray target = FollowLinks(path); // as the writer names its copy
    const int handle = ::open(copyPath(copyFolder, target).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0)
        return false;
    TCopyHeader header;
    const bool complete = readCopyHeader(handle, header);
    ::close(handle);
    struct stat info { };
    // A copy of another file that has the path now belongs to none: recovery drops it.
    return complete && header.TargetPath == target && ::stat(target.constData(), &info) == 0 &&
           header.Device == static_cast<quint64>(info.st_dev) && header.Inode == static_cast<quint64>(info.st_ino);
}

// ---- The writer -----------------------------------------------------------------------------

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
    FTarget = FollowLinks(path);
    struct stat target { };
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
            FEarlierStamp = StampOf(target);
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
    struct stat info { };
    if (!error && ::fstat(target, &info) != 0)
        error = errno;
    if (!error)
        error = readable ? FCopy.Make(copyFolder, FTarget, target) : EACCES;
    if (error)
        Fail(error);
    FEarlierStamp = StampOf(info);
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
            struct stat info { };
            const QByteArray path = directory + name;
            if (name.size() == prefix.size() + 6 && name.startsWith(prefix) && ::lstat(path.constData(), &info) == 0 &&
                S_ISREG(info.st_mode) && now - info.st_mtime > 600)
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
    const bool utf16 = IsUtf16(rest.Mark);
    // The rest starts inside the text: a U+FEFF first in it is a character, not a mark.
    TUtf16Decoder decoder(rest.Mark, TUtf16Decoder::TStart::KeepFirstMark);
    QByteArray converted;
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
        converted.resize(0);
        decoder.Decode(bytes, converted);
        WriteConverted(converted, rest.LfLineEnds, ended, previous);
    }
    if (utf16) {
        converted.resize(0);
        decoder.Finish(converted);
        WriteConverted(converted, rest.LfLineEnds, ended, previous);
    }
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
