// SPDX-License-Identifier: MIT
#include "TextReader.h"

#include "Exceptions.h"
#include "TextFileSeams.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr qsizetype kChunk = 64 * 1024;       // a piece of text in memory, or of a pipe
constexpr qsizetype kFilePiece = 1024 * 1024; // the largest piece of a file read at once
constexpr char kCtrlZ = 0x1A;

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

} // namespace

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
    const TOpenedFile file = OpenForReading(path);
    FOpenFailure = file.Failure;
    if (file.Handle < 0)
        return false;
    FHandle = file.Handle;
    FStamp = file.Stamp;
    // A file up to a megabyte comes in one piece, as big as the file (fresh memory costs a
    // page fault per page touched, so a small file gets a small buffer); a bigger one comes
    // in pieces of that size.
    FChunk = std::clamp<qsizetype>(FStamp.Size + 1, 4096, kFilePiece);
    if (TTextFileSeams* seams = TextFileSeams())
        FChunk = seams->FilePiece(FChunk);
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

    FLines = 0;
    FAtLineStart = true;

    char head[3] = {0, 0, 0};
    qsizetype got = 0;
    if (FFromMemory) {
        got = std::min<qsizetype>(3, FMemory.size());
        std::memcpy(head, FMemory.data(), static_cast<size_t>(got));
    } else {
        const ssize_t n = ::pread(FHandle, head, 3, 0);
        got = n > 0 ? n : 0;
    }
    const TMarkFound found = DetectMark(QByteArrayView(head, got));
    FMark = found.Mark;
    FConvertPending = IsUtf16(FMark);
    const qsizetype skip = found.Length;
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
    TUtf16Decoder decoder(FMark);
    FConverted.clear();
    // A small text gets a small buffer.
    const qint64 available = FFromMemory ? FMemory.size() : std::max<qint64>(FStamp.Size - FSkip, 0);
    QByteArray piece(static_cast<qsizetype>(std::clamp<qint64>(std::min(available, rawLimit) + 1, 1, kChunk)),
                     Qt::Uninitialized);
    for (qint64 taken = 0;;) {
        const qsizetype want = static_cast<qsizetype>(std::min<qint64>(piece.size(), rawLimit - taken));
        if (want <= 0) {
            FConvertedInFull = !SourceHasMore();
            break;
        }
        const qsizetype got = Pull(piece.data(), want);
        if (got == 0)
            break;
        taken += got;
        decoder.Decode(QByteArrayView(piece.constData(), got), FConverted);
    }
    if (FConvertedInFull)
        decoder.Finish(FConverted);
    // A second mark right after the first is dropped as a mark too.
    if (decoder.MarkDropped())
        FSkip += 2;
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
    if (TTextFileSeams* seams = TextFileSeams()) {
        if (const int error = seams->BeforeReadLine())
            Fail(error);
    }
    ++FLines;
    FAtLineStart = false;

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
        ++FPos;                                 // the line end
        FAtLineStart = true;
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

int TTextReader::CtrlZLine() const
{
    if (FStopped != TReadStatus::Line || FPos >= FBuffer.size() || FBuffer[FPos] != kCtrlZ)
        return 0;
    return FLines + (FAtLineStart ? 1 : 0);
}

TTextReader::TAfterCtrlZ TTextReader::AfterCtrlZ(qint64 max)
{
    TAfterCtrlZ after;
    if (CtrlZLine() == 0)
        return after;
    const auto take = [&](QByteArrayView bytes) {
        bytes = bytes.first(static_cast<qsizetype>(std::min<qint64>(bytes.size(), max - after.Bytes)));
        after.Bytes += bytes.size();
        after.Text = after.Text ||
                     std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
    };
    take(QByteArrayView(FBuffer).sliced(FPos + 1));
    QByteArray piece(kChunk, Qt::Uninitialized);
    while (after.Bytes < max) {
        const qsizetype got = Pull(piece.data(), piece.size());
        if (got == 0)
            break;
        take(QByteArrayView(piece.constData(), got));
    }
    FBuffer.clear();
    FPos = 0;
    FAtEnd = true;
    return after;
}

TTextRest TTextReader::RestFromLastLine() const
{
    TTextRest rest;
    if (FStamp.Size < 0)
        return rest;
    rest.File = FStamp;
    rest.Mark = FMark;
    rest.LfLineEnds = LfLineEnds();
    if (IsUtf16(FMark)) {
        // The text taken in is the UTF-8 form of the file: as many UTF-16 units as it makes,
        // after the marks. (The conversion gives one unit per unit, a bad one included.)
        const qsizetype before = static_cast<qsizetype>(std::min<qint64>(FLineStart, FConverted.size()));
        rest.Offset = FSkip + 2 * static_cast<qint64>(QString::fromUtf8(FConverted.constData(), before).size());
    } else {
        rest.Offset = FSkip + FLineStart;
    }
    return rest;
}
