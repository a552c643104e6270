// SPDX-License-Identifier: MIT
#include "TextSource.h"

#include "TextCodec.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens regular files, recognises byte-order marks and converts UTF-16 to UTF-8. The opener checks
// and stamps the file through the handle it has just opened, so both describe that very file even
// if the path changes meanwhile. The decoder is stateful: Decode takes the pieces in order,
// holding back an odd byte or a high surrogate between calls, and Finish must come once after the
// last piece to write out what still waits.
TFileStamp StampOf(const struct stat& info)
{
    TFileStamp stamp;
    stamp.Device = static_cast<quint64>(info.st_dev);
    stamp.Inode = static_cast<quint64>(info.st_ino);
    stamp.Size = static_cast<qint64>(info.st_size);
    stamp.ModifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

TOpenedFile OpenForReading(const QByteArray& path)
{
    TOpenedFile file;
    // The system call would stop at a NUL, so "a\0b" would open the file "a" instead.
    if (path.isEmpty() || path.contains('\0')) {
        file.Failure = TOpenFailure::Missing;
        file.Error = ENOENT;
        return file;
    }
    // Non-blocking, so that a pipe without a writer cannot hold the program; anything but a
    // regular file is then refused.
    const int handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0) {
        file.Error = errno;
        switch (file.Error) {
        case ENOENT:
        case ENOTDIR:
            file.Failure = TOpenFailure::Missing;
            break;
        case EACCES:
        case EPERM:
            file.Failure = TOpenFailure::NotReadable;
            break;
        default:
            file.Failure = TOpenFailure::Other;
            break;
        }
        return file;
    }
    struct stat info { };
    if (::fstat(handle, &info) != 0) {
        // Taken before the close, which may change errno.
        file.Error = errno;
        file.Failure = TOpenFailure::Other;
        ::close(handle);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.Failure = S_ISDIR(info.st_mode) ? TOpenFailure::Directory : TOpenFailure::NotRegular;
        ::close(handle);
        return file;
    }
    // Set only after both checks: every failure returns -1 and leaves the caller nothing to close.
    file.Handle = handle;
    file.Stamp = StampOf(info);
    return file;
}

TMarkFound DetectMark(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        return {TTextMark::Utf8, 3};
    if (head.startsWith("\xFF\xFE"))
        return {TTextMark::Utf16LE, 2};
    if (head.startsWith("\xFE\xFF"))
        return {TTextMark::Utf16BE, 2};
    return {};
}

TUtf16Decoder::TUtf16Decoder(TTextMark mark, TStart start)
    : FBigEndian(mark == TTextMark::Utf16BE), FAtStart(start == TStart::DropFirstMark)
{
}

namespace {

bool isHigh(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool isLow(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

char* TUtf16Decoder::Unit(char16_t unit, char* out)
{
    // Only the first unit of the text is tested; a later U+FEFF is written as a character.
    if (FAtStart) {
        FAtStart = false;
        if (unit == 0xFEFF) {
            FMarkDropped = true;
            return out;
        }
    }
    // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. Without a low one, the
    // waiting unit becomes "?" and the new unit is still handled below.
    if (FHigh != 0) {
        const char16_t high = FHigh;
        FHigh = 0;
        if (isLow(unit))
            return PutUtf8(out, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(unit) - 0xDC00));
        *out++ = '?';
    }
    if (isHigh(unit))
        FHigh = unit;
    else if (isLow(unit))
        *out++ = '?';
    else
        out = PutUtf8(out, unit);
    return out;
}

void TUtf16Decoder::Decode(QByteArrayView piece, QByteArray& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    const auto* end = p + piece.size();
    if (p == end)
        return;
    // Written in place: a unit gives at most 3 bytes (a pair 4 for its two units), and a high
    // surrogate left waiting by the piece before may add a "?".
    const qsizetype start = out.size();
    out.resize(start + 3 * ((piece.size() + 1) / 2) + 1);
    char* o = out.data() + start;
    // The held byte comes first in the text, so it is the upper half in big-endian order and the
    // lower half otherwise.
    if (FHasByte) {
        FHasByte = false;
        o = Unit(static_cast<char16_t>(FBigEndian ? (FByte << 8) | *p : (*p << 8) | FByte), o);
        ++p;
    }
    for (; end - p >= 2; p += 2) {
        const auto unit = static_cast<char16_t>(FBigEndian ? (p[0] << 8) | p[1] : (p[1] << 8) | p[0]);
        if (unit < 0x80 && FHigh == 0 && !FAtStart) // most of a catalogue: nothing waits, one byte out
            *o++ = static_cast<char>(unit);
        else
            o = Unit(unit, o);
    }
    if (p != end) {
        FHasByte = true;
        FByte = *p;
    }
    // Cuts off the unused part of the worst-case room.
    out.resize(o - out.constData());
}

void TUtf16Decoder::Finish(QByteArray& out)
{
    // The surrogate came before any odd byte, so its "?" is written first.
    if (FHigh != 0) {
        FHigh = 0;
        out += '?';
    }
    if (FHasByte) {
        FHasByte = false;
        char replacement[4];
        out.append(replacement, PutUtf8(replacement, 0xFFFD) - replacement);
    }
}
