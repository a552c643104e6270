// SPDX-License-Identifier: MIT
#pragma once
// A program folder as the checks read it: each file by the name the catalogue gives it, from
// the content held in memory for it (an editor's text not saved yet) where there is one, and
// otherwise from the disk, found as the trainer finds it (TFileFinder: any case, "\" between
// folders, a Windows-1250 name) and failing to open as it fails for the trainer.

#include "IniFiles.h"
#include "Paths.h"
#include "Types.h"

#include <QByteArray>
#include <map>

namespace QuizCheck {

class FolderContent {
public:
    // The folder's path as the file system names it; a "/" is added at its end when missing.
    explicit FolderContent(QByteArray directory);

    // Holds the bytes of the file `name` below the folder (written as on the disk, "/" between
    // folders; its mark and encoding as it would be saved): from now on they stand in for that
    // file, or for a file that is not on the disk yet. An empty name holds nothing.
    void SetContent(const QByteArray& name, QByteArray content);

    const QByteArray& Directory() const { return FDirectory; }

    // The bytes held for a name as the catalogue writes it, or null when the file is read from
    // the disk: the trainer's lookup of the name (TFileFinder) finds held files as it finds the
    // files on the disk.
    const QByteArray* HeldContent(const AnsiString& name) const;

    // The catalogue Test.ini, read as the trainer reads it.
    TIniFile Catalogue() const;

    // What the file a name reaches is known by: the same for two names of one file.
    QByteArray Identity(const AnsiString& name) const;

    // Forgets what the folder's listings showed, so that names are looked up on the disk as it
    // is now (a check of the whole folder does this first).
    void Rescan() const { FFinder.Forget(); }

private:
    QByteArray FDirectory;
    std::map<QByteArray, QByteArray> FHeld; // path -> the bytes held for it
    mutable TFileFinder FFinder;            // its listings are a cache
};

} // namespace QuizCheck
