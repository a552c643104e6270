// SPDX-License-Identifier: MIT
#pragma once
// Unsaved changes kept on the disk, so that a crash or a power cut loses at most the last few
// seconds: every few seconds after a change, the bytes each unsaved file would be saved with go
// into one file in the user's data folder for the program folder (UserDataFolder), written
// whole or not at all by the safe writer; it goes once everything is saved or the changes are
// discarded. When the folder is opened again, the kept changes are offered back.
//
// The kept file, in the order written:
//   quiz-editor unsaved 1 LF
//   for each file: its path's length SP the path LF, its stamp on the disk when it was read or
//   saved (device SP inode SP size SP modification time in ns) LF, the length of its bytes LF,
//   the bytes, LF

#include "TextSource.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <optional>
#include <vector>

class QWidget;

namespace QuizEditor {

class FolderDocument;

// What was kept of one file.
struct KeptFile {
    QByteArray Path;
    TFileStamp Stamp; // the file on the disk when its changes began
    QByteArray Bytes;
};

class UnsavedKeeper : public QObject {
    Q_OBJECT

public:
    UnsavedKeeper(FolderDocument& document, int intervalMs, QObject* parent = nullptr);

    // The file the changes of the open folder are kept in.
    QByteArray KeptPath() const;
    // Writes the unsaved changes now (or removes the kept file when there are none).
    void KeepNow();
    // Removes what is kept: the changes were discarded.
    void Forget();
    // After the folder was opened: offers the changes kept for it back (restore or discard).
    // True when they were restored.
    bool OfferBack(QWidget* parent);

    static std::optional<std::vector<KeptFile>> ReadKept(const QByteArray& path);
    static QByteArray Serialize(const std::vector<KeptFile>& files);

private:
    FolderDocument& FDocument;
    QTimer FTimer;
    bool FPending = false;
};

} // namespace QuizEditor
