// SPDX-License-Identifier: MIT
#pragma once
// Where the program's files are: the directory of the running executable. Paths are bytes,
// as the file system keeps them: a folder or file name that is not valid UTF-8 (Windows-1250
// names from an old archive) is never converted on the way. Names from the catalogue are
// appended to the directory; material written on Windows is found even when the case of a
// name differs, "\" separates its directories, or its name is in Windows-1250.

#include <QByteArray>
#include <QHash>
#include <QString>

// The program directory, with its trailing "/".
QByteArray ProgramDirectory();

// The directory of the running executable, with its trailing "/", whatever the tests set as
// the program directory.
QByteArray ExecutableDirectory();

// Tests only: use another directory as the program directory; an empty one restores the real
// one. Returns the directory that was in place (empty for the real one), so seams can nest.
QString SetProgramDirectory(const QString& directory);
QByteArray SetProgramDirectory(const QByteArray& directory);

// The path of a file named relative to the program directory, exactly as written.
QByteArray ProgramFileName(const QByteArray& name);

// Whether anything (a file, a folder, …) is there.
bool PathExists(const QByteArray& path);

// Whether this user may write the file, or add files to the folder (a path ending in "/").
bool MayWrite(const QByteArray& path);

// This user's own folder for the program folder's files that the user may not keep in the
// program folder itself: $XDG_DATA_HOME (by default ~/.local/share), then "quiz-trainer", then
// a folder of its own for each program folder, so that two installations never share one.
// Ends in "/"; MakePrivateFolders makes it.
QByteArray UserDataFolder();
// The same for another program folder (a path ending in "/"), as a tool that checks it sees it.
QByteArray UserDataFolder(const QByteArray& programFolder);

// Makes every level of the folder (a path ending in "/") that is missing, private to the user.
void MakePrivateFolders(const QByteArray& folder);

// Finds the files a catalogue names below a directory. A name is tried as written, and then,
// when it is not valid UTF-8, in its UTF-8 form read as Windows-1250 (how files copied from
// Windows arrive); each form first exactly, then with every component matched without regard
// to case and "\" taken as a separator. Each directory is listed at most once in the life of
// a finder (one finder serves one load), so a folder of many files costs one listing.
class TFileFinder {
public:
    // directory ends in "/"; empty: the program directory at the time of each Find.
    explicit TFileFinder(QByteArray directory = QByteArray());

    // The path to open: the first form of the name that exists, or the name as written when
    // none does (so that opening it fails in the usual way).
    QByteArray Find(const QByteArray& name);

    // Forgets the listings, so that the next Find sees the folder as it is now.
    void Forget() { FListings.clear(); }

    // A file that Find finds as if it were on the disk, which it is not yet (a tool holds its
    // text in memory): its path below Directory(), "/" between folders; the folders on its way
    // are found as if they were there too.
    void AddUnsavedFile(const QByteArray& path);

    // The directory names are found below, with its trailing "/".
    QByteArray Directory() const;

private:
    // The path of name below directory with every component matched without regard to case,
    // or an empty array when some component matches nothing.
    QByteArray Lookup(const QByteArray& directory, const QByteArray& name);
    // The entry of directory whose name matches part without regard to case, or empty.
    QByteArray MatchEntry(const QByteArray& directory, const QByteArray& part);
    bool Exists(const QByteArray& path) const;

    QByteArray FDirectory;
    // directory -> name folded for comparison -> the entry's name as stored
    QHash<QByteArray, QHash<QByteArray, QByteArray>> FListings;
    // directory (ending in "/") -> the names of the unsaved files and folders in it
    QHash<QByteArray, QList<QByteArray>> FUnsaved;
};

// The name folded for a comparison without regard to case: Unicode case folding for a name in
// UTF-8, ASCII letters only for any other.
QByteArray FoldFileName(const QByteArray& name);

// Convenience for tools and tests: Find below a directory or the program directory, as text
// (for UTF-8 paths only).
QString ResolveFileNameIn(const QString& directory, const QByteArray& name);
QString ResolveFileName(const QByteArray& name);
