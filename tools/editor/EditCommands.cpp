// SPDX-License-Identifier: MIT
#include "EditCommands.h"

#include "EditorTexts.h"

#include <utility>

namespace QuizEditor {

// Only stores the two lines and the place; the document is not changed here. QUndoStack::push
// calls redo, and that makes the edit for the first time. The document is held by reference and
// has to outlive the command.
LineCommand::LineCommand(FolderDocument& document, int file, int line, TQuestionFileText::TLine before,
                         TQuestionFileText::TLine after, int row, int field, QUndoCommand* parent)
    : QUndoCommand(Tr::tr("edit of a cell"), parent),
      FDocument(document),
      FFile(file),
      FLine(line),
      FRow(row),
      FField(field),
      FBefore(std::move(before)),
      FAfter(std::move(after))
{
}

void LineCommand::undo()
{
    // The row and field go along with the line, so that the document knows which cell the change
    // belongs to.
    FDocument.ApplyLine(FFile, FLine, FBefore, FRow, FField);
}

void LineCommand::redo()
{
    FDocument.ApplyLine(FFile, FLine, FAfter, FRow, FField);
}

// Two places are kept because undoing and redoing may concern different rows: `undone` goes with
// the state before, `done` with the state after. As with LineCommand, the first redo applies the
// change.
FileCommand::FileCommand(FolderDocument& document, int file, FileState before, FileState after, Place undone,
                         Place done, const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent),
      FDocument(document),
      FFile(file),
      FBefore(std::move(before)),
      FAfter(std::move(after)),
      FUndone(undone),
      FDone(done)
{
}

void FileCommand::undo()
{
    FDocument.ApplyFileState(FFile, FBefore, FUndone.FirstRow, FUndone.Rows);
}

void FileCommand::redo()
{
    FDocument.ApplyFileState(FFile, FAfter, FDone.FirstRow, FDone.Rows);
}

// Both whole catalogues are stored, so neither direction has to work out a difference. One test
// number serves undo and redo alike.
CatalogueCommand::CatalogueCommand(FolderDocument& document, TIniEditor before, TIniEditor after, int test,
                                   const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent), FDocument(document), FBefore(std::move(before)), FAfter(std::move(after)), FTest(test)
{
}

void CatalogueCommand::undo()
{
    FDocument.ApplyCatalogue(FBefore, FTest);
}

void CatalogueCommand::redo()
{
    FDocument.ApplyCatalogue(FAfter, FTest);
}

} // namespace QuizEditor
