// SPDX-License-Identifier: MIT
#pragma once
// Where every text the program reads comes from, decided in one place for the question files,
// the correction file and the catalogue alike: how a file is opened for reading (and why it
// could not be), what a byte-order mark at its start says, and how a UTF-16 text becomes the
// UTF-8 form the readers work on.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

struct stat;

// Enough of a file's state to tell later whether it is still the file as it was: the same
// file (device and inode), its size and the time of its last change.
struct TFileStamp {
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = -1; // -1: no file
    qint64 ModifiedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const struct stat& info);

// Why a file could not be opened for reading.
enum class TOpenFailure {
    None,
    Missing,     // no such file (or a part of its path is no folder)
    Directory,   // a folder, not a file
    NotRegular,  // a pipe, a device, a socket
    NotReadable, // the user may not read it
    Other,       // another error of the system
};

// A file opened for reading, or why it is not. The caller owns the handle and closes it.
struct TOpenedFile {
    int Handle = -1;
    TFileStamp Stamp;
    TOpenFailure Failure = TOpenFailure::None;
    int Error = 0; // the system's error number of the failure (0 for Directory and NotRegular)
};

// Opens a regular file for reading. Opening never waits (for the writer of a pipe, say), and
// anything but a regular file is refused.
TOpenedFile OpenForReading(const QByteArray& path);

// What the start of a text says of its encoding: a UTF-8 byte-order mark (EF BB BF), or a
// UTF-16 one in either byte order (FF FE little-endian, FE FF big-endian).
enum class TTextMark { None, Utf8, Utf16LE, Utf16BE };

struct TMarkFound {
    TTextMark Mark = TTextMark::None;
    qsizetype Length = 0; // the bytes of the mark
};

// The mark at the start of `head` (its first three bytes are enough).
TMarkFound DetectMark(QByteArrayView head);

inline bool IsUtf16(TTextMark mark)
{
    return mark == TTextMark::Utf16LE || mark == TTextMark::Utf16BE;
}

// Turns UTF-16 text into UTF-8, taken in pieces of any size; a unit or a pair of surrogates
// split between two pieces comes out whole. The rules, the same for every reader:
// - a surrogate that is not half of a pair becomes "?";
// - at the start of a text (DropFirstMark), a U+FEFF right after the mark is a second mark
//   and is dropped; in the middle of a text it is a character;
// - an odd last byte, which no unit can hold, becomes U+FFFD, the replacement character
//   (Finish), as any byte that is no character does: the fault stays visible where it is.
class TUtf16Decoder {
public:
    enum class TStart { DropFirstMark, KeepFirstMark };

    explicit TUtf16Decoder(TTextMark mark, TStart start = TStart::DropFirstMark);

    // Appends the UTF-8 form of the next piece to out.
    void Decode(QByteArrayView piece, QByteArray& out);
    // At the end of the text: appends what is still waiting (a high surrogate alone, an odd
    // byte).
    void Finish(QByteArray& out);
    // The text began with a second mark, which was dropped.
    bool MarkDropped() const { return FMarkDropped; }

private:
    // Writes what the unit gives at out; returns the end.
    char* Unit(char16_t unit, char* out);

    bool FBigEndian;
    bool FAtStart;
    bool FMarkDropped = false;
    bool FHasByte = false; // a byte waiting for the other half of its unit
    unsigned char FByte = 0;
    char16_t FHigh = 0; // a high surrogate waiting for its low one
};
