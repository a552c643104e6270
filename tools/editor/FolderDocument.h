// SPDX-License-Identifier: MIT
#pragma once
// The editor's document: a program folder as the editor holds it, its catalogue (through the
// catalogue editor TIniEditor, which keeps comments, order, line ends and mark) and the question
// files its tests name (each a TQuestionFileText, which writes back the bytes it read and a
// changed line alone). Every change is a command on one undo stack (EditCommands.h), whose clean
// state is "saved"; the models (QuestionTableModel, TestTableModel) show the document, and the
// window never reads a file itself.
//
// A question file's table shows its rows: the lines that hold anything but blanks and ";" as it
// was read, and the lines added since; blank lines stay in the file where they are, unseen.

#include "QuestionFileText.h"

#include "IniFiles.h"
#include "Paths.h"
#include "uQuestions.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <vector>

class QWidget;

namespace QuizEditor {

// The six fields of a question line that the table shows: the question, the right answer and
// the four wrong ones.
constexpr int ShownFields = 1 + MaxAnswers;

// A question file's lines and which of them are rows: what an undo command keeps of a file.
struct FileState {
    TQuestionFileText Text;
    std::vector<char> RowLines; // for each line: shown as a row
};

// One question file of the folder.
struct QuestionFile {
    QByteArray Name;     // as the catalogue names it (the first test that does)
    QByteArray Path;     // where it is, or is to be, on the disk
    QByteArray Identity; // the same for two names of one file
    FileState State;
    std::vector<int> Rows;                     // the line of each row
    QByteArray Saved;                          // the file on the disk as last read or saved
    TFileStamp Stamp;                          // its stamp then (Size -1: no file there)
    TOpenFailure Failure = TOpenFailure::None; // why it was not read (Missing: it is new)
    QString ReadOnly;                          // why it cannot be changed; empty: it can
    bool Touched = false;                      // changed (or a change undone) since it was read or saved: its bytes
                                               // may differ from Saved
};

class FolderDocument : public QObject {
    Q_OBJECT

public:
    explicit FolderDocument(QObject* parent = nullptr);
    ~FolderDocument() override;

    // ---- The folder ----------------------------------------------------------------------
    // Reads the folder's catalogue and every question file it names. False, with the reason,
    // when it is no folder. A folder this user may not write opens read-only.
    bool Open(const QByteArray& folder, QString& error);
    bool IsOpen() const { return !FFolder.isEmpty(); }
    const QByteArray& Folder() const { return FFolder; } // ends in "/"
    QString ShownFolder() const;
    // Why nothing of the folder can be changed; empty: it can.
    const QString& ReadOnly() const { return FReadOnly; }
    QUndoStack* UndoStack() { return &FStack; }
    bool IsModified() const { return !FStack.isClean(); }

    // ---- The catalogue -------------------------------------------------------------------
    TIniFile Catalogue() const { return FCatalogue.Values(); }
    const TIniEditor& CatalogueEditor() const { return FCatalogue; }
    QByteArray CataloguePath() const { return FCataloguePath; }
    bool CatalogueChanged() const;
    // Why the catalogue cannot be changed; empty: it can.
    QString CatalogueReadOnly() const;
    int TestCount() const;
    TTest Test(int n) const; // n from 1
    TCatalogueSettings Settings() const;

    // Each change is one step on the undo stack; false when it was refused (and said why).
    bool SetTestTitle(int n, const QString& title);
    bool SetTestFile(int n, const QString& fileName);
    bool SetTestRating(int n, int rating);
    bool SetSetting(const TCatalogueNumber& setting, int value);
    // A new test with a new, empty question file; its number, or 0 when it cannot be added.
    int AddTest(const QString& title);
    // Adds a test whose question file holds `lines` (UTF-8 question lines ended by CR LF), for
    // an import; its number or 0.
    int AddTestWithLines(const QString& title, const QByteArray& lines, const QString& commandText);
    // The test leaves the catalogue; its file stays on the disk as it is.
    bool RemoveTest(int n);
    bool MoveTest(int n, int delta);

    // ---- Question files ------------------------------------------------------------------
    int FileCount() const { return static_cast<int>(FFiles.size()); }
    const QuestionFile& File(int id) const { return *FFiles[static_cast<std::size_t>(id)]; }
    // The file test n names, or -1 when it names none.
    int FileOfTest(int n) const;
    // The first test that names the file, or 0.
    int TestOfFile(int id) const;
    QString ShownName(int id) const;
    bool IsEditable(int id) const { return File(id).ReadOnly.isEmpty(); }
    int RowCount(int id) const { return static_cast<int>(File(id).Rows.size()); }
    int LineOfRow(int id, int row) const { return File(id).Rows[static_cast<std::size_t>(row)]; }
    // The row of a line (from 0), or the next row after it, or the last row; -1 without rows.
    int RowOfLine(int id, int line) const;
    QByteArrayView RowLine(int id, int row) const;
    // A field of a row as the trainer shows it.
    QString Cell(int id, int row, int field) const;
    // Whether a field may change: the file may, and the editor shows every byte of the field.
    bool CellEditable(int id, int row, int field) const;

    bool SetCell(int id, int row, int field, const QString& text);
    // New rows before `row` (RowCount: at the end), each a list of fields as typed.
    bool InsertRows(int id, int row, const std::vector<std::vector<QString>>& rows);
    bool RemoveRows(int id, std::vector<int> rows);
    // Moves `count` rows from `first` one row up (delta -1) or down (+1).
    bool MoveRows(int id, int first, int count, int delta);

    // ---- What the undo commands do -------------------------------------------------------
    FileState StateOf(int id) const { return File(id).State; }
    void ApplyLine(int id, int line, const TQuestionFileText::TLine& state, int row, int field);
    void ApplyFileState(int id, const FileState& state, int firstRow, int rows);
    void ApplyCatalogue(const TIniEditor& catalogue, int test);

    // ---- The files as they would be saved ------------------------------------------------
    // A file whose bytes would be written: its path below the folder, its bytes, and its
    // stamp on the disk as last read or saved.
    struct Unsaved {
        QByteArray Name; // below the folder, as on the disk
        QByteArray Path;
        QByteArray Bytes;
        TFileStamp Stamp;
        int File = -1; // -1: the catalogue
    };
    // The catalogue, when changed, and every file a test names whose bytes differ from the
    // disk's.
    std::vector<Unsaved> UnsavedFiles() const;

    // Writes every unsaved file through the safe writer: asks first about each file that
    // changed on the disk since it was read (overwrite, reload or cancel). Saved: everything
    // is on the disk (the undo stack is clean); Cancelled: the user stopped it, nothing was
    // written; Failed: a file could not be written (said why).
    enum class SaveResult { Saved, Cancelled, Failed };
    SaveResult Save(QWidget* parent);

    // Puts unsaved content back, as one step: the bytes of files (the catalogue's path for
    // the catalogue), as a recovery kept them.
    void RestoreUnsaved(const std::vector<std::pair<QByteArray, QByteArray>>& files);

    // The questions a dialog of the document is asked over.
    void SetDialogParent(QWidget* parent) { FDialogParent = parent; }

signals:
    // Another folder is about to be read, and has been read.
    void aboutToOpen();
    void opened();
    // The tests or the settings are about to change, and have changed.
    void catalogueAboutToReset();
    void catalogueReset();
    // The rows of a file are about to change, and have changed.
    void fileAboutToReset(int id);
    void fileReset(int id);
    void cellChanged(int id, int row, int field);
    // The content the checks read changed: a question file's (id), or the catalogue's (-1).
    void contentChanged(int id);
    // Where a change (or its undo) happened, for the window to show it.
    void showRows(int id, int firstRow, int rows, int field);
    void showTest(int n);
    // A text lost ";" or line breaks, which a field cannot hold.
    void textCleaned(bool semicolons, bool lineBreaks);
    // A file was saved (or reloaded) and is now as on the disk.
    void fileSaved(int id);

private:
    friend class SaveRun;
    int FileForName(const QByteArray& name);
    void ResolveTestFiles();
    void Recount(QuestionFile& file);
    QString EncodingRefused(int id, char32_t unmapped) const;
    bool EncodeFields(int id, const std::vector<QString>& fields, QByteArray& line, char32_t& unmapped);
    bool EncodeCatalogueValue(const QString& text, QByteArray& value);
    bool ChangeCatalogue(const TIniEditor& after, const QString& text, int test);
    bool CatalogueWritable();
    bool FileWritable(int id);
    bool RefuseEncoding(const QString& file, char32_t unmapped, bool canConvert) const;
    void Reload(int id);
    void ReloadCatalogue();

    QByteArray FFolder;
    QString FReadOnly;
    TFileFinder FFinder;
    TIniEditor FCatalogue{QByteArray()};
    QByteArray FCatalogueSavedText; // the catalogue's text as last read or saved
    QByteArray FCataloguePath;
    TFileStamp FCatalogueStamp;
    QString FCatalogueReadOnly;
    std::vector<std::unique_ptr<QuestionFile>> FFiles;
    std::vector<int> FTestFiles; // the file of each test (from 1), -1 for none
    QUndoStack FStack;
    QWidget* FDialogParent = nullptr;
};

} // namespace QuizEditor
