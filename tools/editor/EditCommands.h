// SPDX-License-Identifier: MIT
#pragma once
// The editor's changes as commands of its undo stack. Each keeps the state before and after:
// a line, a whole question file (its lines and rows), or the catalogue, so that undoing puts
// back exactly what was there (a line not changed goes back to its bytes as read). Each tells
// the document where it happened, and the window shows that place.

#include "FolderDocument.h"

#include <QUndoCommand>

namespace QuizEditor {

// One field of a line typed anew.
class LineCommand : public QUndoCommand {
public:
    LineCommand(FolderDocument& document, int file, int line, TQuestionFileText::TLine before,
                TQuestionFileText::TLine after, int row, int field, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    FolderDocument& FDocument;
    int FFile, FLine, FRow, FField;
    TQuestionFileText::TLine FBefore, FAfter;
};

// Rows added, removed or moved, or a file converted: its whole state before and after.
class FileCommand : public QUndoCommand {
public:
    struct Place {
        int FirstRow = 0;
        int Rows = 0;
    };
    FileCommand(FolderDocument& document, int file, FileState before, FileState after, Place undone, Place done,
                const QString& text, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    FolderDocument& FDocument;
    int FFile;
    FileState FBefore, FAfter;
    Place FUndone, FDone;
};

// The catalogue before and after a change; the test to show.
class CatalogueCommand : public QUndoCommand {
public:
    CatalogueCommand(FolderDocument& document, TIniEditor before, TIniEditor after, int test, const QString& text,
                     QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    FolderDocument& FDocument;
    TIniEditor FBefore, FAfter;
    int FTest;
};

} // namespace QuizEditor
