// SPDX-License-Identifier: MIT
#pragma once
// The editor's window ("Editor testů"): the catalogue's tests ("Testy") with the settings, the
// chosen test's questions ("Otázky"), a preview of the current question as the trainer shows it
// ("Náhled") and the checker's findings for the folder ("Problémy"), choosing one of which
// shows its place. It follows the desktop's font, theme and scale, and it can be resized
// freely. Qt's parent-child tree owns every widget; the document owns the data and its undo
// stack, and the views show it through the models.

#include <QByteArray>
#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QModelIndex;

namespace QuizEditor {

class FindingListModel;
class FolderDocument;
class LiveChecks;
class PrintChoices;
class QuestionPreview;
class QuestionTableModel;
class TestTableModel;
class UnsavedKeeper;

class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Opens a folder (after asking what to do with unsaved changes); false when it stays.
    bool OpenFolder(const QByteArray& folder);
    bool Save();

    FolderDocument& Document() { return *FDocument; }
    LiveChecks& Checks() { return *FChecks; }
    UnsavedKeeper& Keeper() { return *FKeeper; }
    QTableView* Questions() const { return FQuestionView; }
    QTableView* Tests() const { return FTestView; }
    QTableView* Findings() const { return FFindingView; }
    QuestionPreview* Preview() const { return FPreview; }
    QLabel* PreviewRemarks() const { return FPreviewRemarks; }
    QSpinBox* Pause() const { return FPause; }
    QSpinBox* Limit() const { return FLimit; }
    QAction* Action(const char* name) const;
    // The test whose questions are shown (from 1; 0: none).
    int CurrentTest() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateWidgets();
    void ConnectDocument();
    QAction* AddAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut);

    bool MaybeSave();
    void UpdateTitle();
    void UpdateActions();
    void UpdateSettings();
    void UpdatePreview();
    void UpdateFindings();
    void ShowTest(int n);
    void ShowRows(int file, int first, int rows, int field);
    void ChooseFinding(const QModelIndex& index);
    void TellCleaned(bool semicolons, bool lineBreaks);

    void OpenFolderDialog();
    void NewFolder();
    void Import();
    void Export();
    void RunInTrainer();
    void PrintTests();
    void CommitEdit();
    void Tell(const QString& title, const QString& text, const QString& details = QString());
    void RememberFolder(const QByteArray& folder);
    void FillRecentMenu();
    std::vector<int> SelectedRows() const;
    void AddQuestion();
    void DeleteQuestions();
    void MoveQuestions(int delta);
    void CopyQuestions();
    void CutQuestions();
    void PasteQuestions();
    void AddTest();
    void RemoveTest();
    void MoveTest(int delta);
    void About();

    FolderDocument* FDocument;
    LiveChecks* FChecks;
    QuestionTableModel* FQuestionModel;
    TestTableModel* FTestModel;
    FindingListModel* FFindingModel;
    UnsavedKeeper* FKeeper;
    std::unique_ptr<PrintChoices> FPrintChoices;
    QTableView* FTestView = nullptr;
    QTableView* FQuestionView = nullptr;
    QTableView* FFindingView = nullptr;
    QTabWidget* FBottom = nullptr;
    QuestionPreview* FPreview = nullptr;
    QLabel* FPreviewRemarks = nullptr;
    QLabel* FQuestionsLabel = nullptr;
    QLabel* FCount = nullptr;
    QLabel* FReadOnly = nullptr;
    QLabel* FSummary = nullptr;
    QSpinBox* FPause = nullptr;
    QSpinBox* FLimit = nullptr;
    QMenu* FRecentMenu = nullptr;
    QSplitter* FSplit = nullptr;
    QSplitter* FRight = nullptr;
    bool FCleanedTold = false;
    bool FSized = false;
};

} // namespace QuizEditor
