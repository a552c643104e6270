// SPDX-License-Identifier: MIT
#include "UnsavedKeeper.h"

#include "EditorDialogs.h"
#include "EditorTexts.h"
#include "EditorTrace.h"
#include "FolderDocument.h"

#include "Exceptions.h"
#include "Paths.h"
#include "TextCodec.h"
#include "TextWriter.h"

#include <QDateTime>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace QuizEditor {

namespace {

// Saves the unsaved changes of the open folder to one file in the user's data folder and offers
// them back later. Changes on the document's undo stack start a timer, whose end runs KeepNow;
// that collects the unsaved files, turns them into bytes with Serialize and writes them, or
// removes the kept file when nothing is unsaved. OfferBack goes the other way: ReadKept parses the
// file, the user decides, and the document takes the bytes back. Serialize and ReadKept have to
// agree on the layout byte for byte.
constexpr char kMagic[] = "quiz-editor unsaved 1\n";
constexpr char kKeptName[] = "quiz-editor-unsaved";

// Reads "<number> " or "<number>\n" at `at`; -1 when there is none.
qint64 number(const QByteArray& bytes, qsizetype& at, char end)
{
    const qsizetype stop = bytes.indexOf(end, at);
    if (stop < 0)
        return -1;
    bool ok = false;
    const qint64 value = bytes.mid(at, stop - at).toLongLong(&ok);
    // Moves past the end character even when the digits were bad, so each call starts at the next
    // field: "12 /q" read from 0 gives 12 and leaves `at` at 3.
    at = stop + 1;
    return ok ? value : -1;
}

} // namespace

UnsavedKeeper::UnsavedKeeper(FolderDocument& document, int intervalMs, QObject* parent)
    : QObject(parent), FDocument(document)
{
    FTimer.setSingleShot(true);
    FTimer.setInterval(intervalMs);
    connect(&FTimer, &QTimer::timeout, this, &UnsavedKeeper::KeepNow);
    // A running timer is not restarted, so steady typing cannot put the write off: the first
    // change sets the moment and later ones join it.
    connect(document.UndoStack(), &QUndoStack::indexChanged, this, [this] {
        if (!FTimer.isActive())
            FTimer.start();
    });
    // Reaching the clean state, as after a save, removes the kept file at once instead of after
    // the interval.
    connect(document.UndoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean)
            KeepNow();
    });
}

QByteArray UnsavedKeeper::KeptPath() const
{
    return UserDataFolder(FDocument.Folder()) + kKeptName;
}

QByteArray UnsavedKeeper::Serialize(const std::vector<KeptFile>& files)
{
    QByteArray out = kMagic;
    for (const KeptFile& file : files) {
        // The lengths written in front let paths and contents hold spaces, line ends or zero
        // bytes; the path "/q/a" becomes "4 /q/a".
        out += QByteArray::number(file.Path.size()) + ' ' + file.Path + '\n';
        out += QByteArray::number(file.Stamp.Device) + ' ' + QByteArray::number(file.Stamp.Inode) + ' ' +
               QByteArray::number(file.Stamp.Size) + ' ' + QByteArray::number(file.Stamp.ModifiedNs) + '\n';
        out += QByteArray::number(file.Bytes.size()) + '\n' + file.Bytes + '\n';
    }
    return out;
}

std::optional<std::vector<KeptFile>> UnsavedKeeper::ReadKept(const QByteArray& path)
{
    const TFileBytes read = ReadFileBytes(path, qint64(1) << 32);
    // A failed or partial read or a wrong first line gives nullopt; a file with the first line
    // alone gives an empty list.
    if (read.Failure != TOpenFailure::None || !read.Whole || !read.Bytes.startsWith(kMagic))
        return std::nullopt;
    const QByteArray& bytes = read.Bytes;
    std::vector<KeptFile> files;
    // sizeof counts the terminating zero of the literal, which is not in the file.
    qsizetype at = qsizetype(sizeof kMagic - 1);
    while (at < bytes.size()) {
        KeptFile file;
        const qint64 pathLength = number(bytes, at, ' ');
        // The line end after the path must lie inside the data, hence >= and not >; a file cut
        // short is refused as a whole.
        if (pathLength < 0 || at + pathLength >= bytes.size() || bytes[at + pathLength] != '\n')
            return std::nullopt;
        file.Path = bytes.mid(at, pathLength);
        at += pathLength + 1;
        // Each call moves `at`, so these four must run in the order Serialize wrote them.
        const qint64 device = number(bytes, at, ' ');
        const qint64 inode = number(bytes, at, ' ');
        file.Stamp.Size = number(bytes, at, ' ');
        file.Stamp.ModifiedNs = number(bytes, at, '\n');
        file.Stamp.Device = static_cast<quint64>(device);
        file.Stamp.Inode = static_cast<quint64>(inode);
        const qint64 length = number(bytes, at, '\n');
        if (length < 0 || at + length >= bytes.size() || bytes[at + length] != '\n')
            return std::nullopt;
        file.Bytes = bytes.mid(at, length);
        at += length + 1;
        files.push_back(std::move(file));
    }
    return files;
}

void UnsavedKeeper::KeepNow()
{
    // KeepNow also runs outside the timer; a shot still pending would only repeat the work.
    FTimer.stop();
    if (!FDocument.IsOpen())
        return;
    const QByteArray path = KeptPath();
    std::vector<KeptFile> files;
    if (FDocument.IsModified()) {
        for (const FolderDocument::Unsaved& file : FDocument.UnsavedFiles())
            files.push_back({file.Path, file.Stamp, file.Bytes});
    }
    if (files.empty()) {
        ::unlink(path.constData());
        return;
    }
    try {
        MakePrivateFolders(UserDataFolder(FDocument.Folder()));
        TTextWriter writer;
        if (writer.Open(path)) {
            writer.Write(Serialize(files));
            writer.Commit();
            EditorTrace::Line(QStringLiteral("kept"));
        }
    } catch (const EInOutError&) {
        // A full disk keeps the last copy that was written whole; the next change tries again.
    }
}

void UnsavedKeeper::Forget()
{
    // A shot still pending could write the discarded changes out again.
    FTimer.stop();
    if (FDocument.IsOpen())
        ::unlink(KeptPath().constData());
}

bool UnsavedKeeper::OfferBack(QWidget* parent)
{
    const QByteArray path = KeptPath();
    const std::optional<std::vector<KeptFile>> kept = ReadKept(path);
    if (!kept || kept->empty())
        return false;
    QStringList names;
    QStringList changedSince;
    for (const KeptFile& file : *kept) {
        const QString name = ToDisplay(
            file.Path.startsWith(FDocument.Folder()) ? file.Path.sliced(FDocument.Folder().size()) : file.Path);
        names << name;
        struct stat info { };
        // A file that cannot be examined gets a default stamp, so one deleted meanwhile counts as
        // changed unless its kept stamp is a default one too.
        const TFileStamp now = ::stat(file.Path.constData(), &info) == 0 ? StampOf(info) : TFileStamp();
        if (!(now == file.Stamp))
            changedSince << name;
    }
    Question question;
    question.Type = Question::Kind::Question;
    question.Title = Tr::tr("Unsaved changes");
    question.Text =
        Tr::tr("The editor kept changes to this folder that were never saved (%1), from %2: the "
               "editor ended without saving them. Restore them?")
            .arg(names.join(QStringLiteral(", ")),
                 QFileInfo(QFile::decodeName(path)).lastModified().toString(QStringLiteral("d. M. yyyy H:mm")));
    if (!changedSince.isEmpty())
        question.Text += QLatin1Char(' ') + Tr::tr("Since then %1 changed on the disk: restored, the kept text takes "
                                                   "its place when you save.")
                                                .arg(changedSince.join(QStringLiteral(", ")));
    question.Choices = {Choice::Restore, Choice::Discard};
    question.Escape = Choice::Cancel; // closed without an answer: kept for the next time
    const Choice answer = Ask(parent, question);
    // Only Discard deletes the kept file here; after Cancel it stays, and after Restore it is left
    // to later KeepNow or Forget calls.
    if (answer == Choice::Discard)
        ::unlink(path.constData());
    if (answer != Choice::Restore)
        return false;
    std::vector<std::pair<QByteArray, QByteArray>> files;
    for (const KeptFile& file : *kept)
        files.emplace_back(file.Path, file.Bytes);
    FDocument.RestoreUnsaved(files);
    return true;
}

} // namespace QuizEditor
