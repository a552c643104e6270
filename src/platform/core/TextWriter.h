// SPDX-License-Identifier: MIT
#pragma once
// Text files written with CR LF line ends, as the correction file needs them, so that after
// any failure or crash the file is its earlier content or its new one, whole.

#include "TextReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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

// Whether a complete copy of the file's earlier content waits in the folder, left by a rewrite
// in place that a crash cut short: the file is torn until RecoverInterruptedRewrites runs.
bool InterruptedRewriteWaits(const QByteArray& copyFolder, const QByteArray& path);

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
    QByteArray FTarget;            // the file to replace (a link's target, not the link)
    QByteArray FTemporary;         // the temporary file's name, once it has one
    QByteArray FBuffer;
    int FEarlier = -1; // the earlier file, for reading its rest (not in place: the copy has it)
    TFileStamp FEarlierStamp;
    TRewriteCopy FCopy;
};
