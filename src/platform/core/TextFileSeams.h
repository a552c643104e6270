// SPDX-License-Identifier: MIT
#pragma once
// The points where tests step into the reading and writing of text files: a read that fails
// at a chosen line, the size of the pieces a file is read in, and what may be written of a
// piece. The program installs no seams, and then the files are read and written their normal
// way; the faults themselves (a failing write, a crash, a slow disk) are test code
// (tests/support), linked only into the tests and their tools.

#include <QtGlobal>
#include <utility>

// Which of a test's faults a write meets: the copy of a rewrite in place meets them all;
// putting earlier content back (after a failure, or in a recovery) meets only the crash.
enum class TWriteKind { Content, Restore };

class TTextFileSeams {
public:
    virtual ~TTextFileSeams() = default;

    // Before each line is read: 0, or the errno the reading fails with.
    virtual int BeforeReadLine() { return 0; }
    // The size of the pieces a file is read in, given the size it would get.
    virtual qsizetype FilePiece(qsizetype normal) { return normal; }
    // Before up to `size` bytes are written: how many may be written now. 0 stops the write
    // with the errno put into `error`.
    virtual qsizetype BeforeWrite(qsizetype size, TWriteKind, int& error)
    {
        error = 0;
        return size;
    }
    // After `written` bytes were written.
    virtual void AfterWrite(qsizetype, TWriteKind) { }
};

namespace TextFileSeamsDetail {
inline TTextFileSeams* Installed = nullptr;
}

// The seams in place (nullptr: none). Asked at every line and every write, so inline.
inline TTextFileSeams* TextFileSeams()
{
    return TextFileSeamsDetail::Installed;
}

// Installs seams (nullptr: none) and returns those in place before, so that seams nest.
inline TTextFileSeams* SetTextFileSeams(TTextFileSeams* seams)
{
    return std::exchange(TextFileSeamsDetail::Installed, seams);
}
