// SPDX-License-Identifier: MIT
// Saving the folder: each unsaved file through the trainer's safe writer (whole or nothing), a
// file that changed on the disk since it was read never overwritten without asking.

#include "FolderDocument.h"

#include "EditorDialogs.h"
#include "EditorTexts.h"

#include "Exceptions.h"
#include "TextCodec.h"
#include "TextWriter.h"

#include <QFile>
#include <sys/stat.h>

namespace QuizEditor {

namespace {

// The file at the path as it is now; Size -1 when there is none.
TFileStamp stampOnDisk(const QByteArray& path)
{
    // Any failure of stat gives the default stamp, not just a file that is absent.
    struct stat info { };
    if (::stat(path.constData(), &info) != 0)
        return TFileStamp();
    return StampOf(info);
}

} // namespace

// One save: the questions about files changed on the disk first, then the writes.
class SaveRun {
public:
    SaveRun(FolderDocument& document, QWidget* parent) : FDocument(document), FParent(parent) { }

    // Settles every question before the first write, so a cancel leaves disk and editor as they
    // were. The writes come before the reloads: when one fails, no change made in the editor has
    // been thrown away yet. Files written before the failure stay written, and the undo stack is
    // not marked clean.
    FolderDocument::SaveResult Run()
    {
        // A text here means that the folder may not be saved, and is itself the explanation shown.
        if (!FDocument.FReadOnly.isEmpty()) {
            Tell(Question::Kind::Information, FDocument.FReadOnly);
            return FolderDocument::SaveResult::Failed;
        }
        std::vector<FolderDocument::Unsaved> write;
        std::vector<FolderDocument::Unsaved> reload;
        for (FolderDocument::Unsaved& file : FDocument.UnsavedFiles()) {
            if (stampOnDisk(file.Path) == file.Stamp) {
                write.push_back(std::move(file));
                continue;
            }
            switch (AskAboutChange(file)) {
            case Choice::Overwrite:
                // Write compares the file with this stamp once more. The old one would make it
                // refuse the very overwrite just agreed to, while the new one still catches a
                // change that comes after this line.
                file.Stamp = stampOnDisk(file.Path);
                write.push_back(std::move(file));
                break;
            case Choice::Reload:
                reload.push_back(std::move(file));
                break;
            // Covers Cancel, which is also what Escape gives. Nothing has been written at this
            // point.
            default:
                return FolderDocument::SaveResult::Cancelled;
            }
        }
        for (const FolderDocument::Unsaved& file : write) {
            if (!Write(file))
                return FolderDocument::SaveResult::Failed;
        }
        for (const FolderDocument::Unsaved& file : reload) {
            // A negative File stands for the catalogue, others are indexes into FFiles. The two
            // reset signals enclose the reload so that views can let go of the old entries, and
            // the test files are resolved again because the reloaded catalogue may name others.
            if (file.File < 0) {
                emit FDocument.catalogueAboutToReset();
                FDocument.ReloadCatalogue();
                FDocument.ResolveTestFiles();
                emit FDocument.catalogueReset();
                emit FDocument.contentChanged(-1);
            } else {
                FDocument.Reload(file.File);
            }
        }
        // Steps taken before a reload would change lines that are gone; everything else is on
        // the disk now.
        if (reload.empty())
            FDocument.FStack.setClean();
        else
            FDocument.FStack.clear();
        // Also the result when nothing was unsaved: both lists are then empty and the stack is
        // simply marked clean.
        return FolderDocument::SaveResult::Saved;
    }

private:
    // Asks about one file at a time, so one save can overwrite some files and reload others.
    Choice AskAboutChange(const FolderDocument::Unsaved& file)
    {
        Question question;
        question.Type = Question::Kind::Warning;
        question.Title = Tr::tr("Changed on the disk");
        question.Text = Tr::tr("The file %1 changed on the disk since the editor read it (another program wrote it). "
                               "Overwrite it with the editor's text, reload it from the disk (the changes made to "
                               "it here are lost), or cancel the save?")
                            .arg(ToDisplay(file.Name));
        question.Choices = {Choice::Cancel, Choice::Overwrite, Choice::Reload};
        question.Escape = Choice::Cancel;
        return Ask(FParent, question);
    }

    // Opens, compares, writes and commits one file, and tells the author itself when a step fails,
    // so Run needs only the false. The document's record of what is saved changes only after the
    // commit.
    bool Write(const FolderDocument::Unsaved& file)
    {
        const QString shown = ToDisplay(file.Name);
        try {
            TTextWriter writer;
            if (!writer.Open(file.Path, UserDataFolder(FDocument.FFolder))) {
                Tell(Question::Kind::Error, Tr::tr("The file %1 cannot be written (it is no regular file, or you may "
                                                   "not write it or its folder). Nothing of it was changed.")
                                                .arg(shown));
                return false;
            }
            // The second look at the stamp: the file may have changed between Run's check, or the
            // author's answer to another file's question, and this moment. The writer is cancelled
            // before the message, so it is not held open while the dialog waits.
            if (!(writer.Earlier() == file.Stamp)) {
                writer.Cancel();
                Tell(Question::Kind::Warning, Tr::tr("The file %1 changed on the disk just now; it was not "
                                                     "written. Save again to choose what to do.")
                                                  .arg(shown));
                return false;
            }
            writer.Write(file.Bytes);
            // Inside the try as well, since an error while committing must be reported just like
            // one while writing.
            writer.Commit();
        } catch (const EInOutError& e) {
            Tell(Question::Kind::Error,
                 Tr::tr("The file %1 could not be written (%2). It is as it was before the save.")
                     .arg(shown, e.Message()));
            return false;
        }
        // Read again after the commit, because the write itself changed the file. With the old
        // stamp the next save would take the editor's own write for another program's.
        const TFileStamp stamp = stampOnDisk(file.Path);
        if (file.File < 0) {
            FDocument.FCatalogueSavedText = FDocument.FCatalogue.Text();
            FDocument.FCatalogueStamp = stamp;
        } else {
            QuestionFile& saved = *FDocument.FFiles[static_cast<std::size_t>(file.File)];
            // From here on these bytes are the state on the disk. Failure is reset too: a file
            // that was missing when the folder was read exists now.
            saved.Saved = file.Bytes;
            saved.Stamp = stamp;
            saved.Touched = false;
            saved.Failure = TOpenFailure::None;
            // Sent last, so that receivers see the updated record.
            emit FDocument.fileSaved(file.File);
        }
        return true;
    }

    // Sets no choices of its own and ignores the answer: it only informs.
    void Tell(Question::Kind kind, const QString& text)
    {
        Question question;
        question.Type = kind;
        question.Title = Tr::tr("Save");
        question.Text = text;
        Ask(FParent, question);
    }

    FolderDocument& FDocument;
    QWidget* FParent;
};

// Without a parent the dialogs belong to FDialogParent. The SaveRun lives for this one call, so
// its reference to the document cannot outlast it.
FolderDocument::SaveResult FolderDocument::Save(QWidget* parent)
{
    return SaveRun(*this, parent ? parent : FDialogParent).Run();
}

} // namespace QuizEditor
