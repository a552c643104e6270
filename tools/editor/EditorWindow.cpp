// SPDX-License-Identifier: MIT
#include "EditorWindow.h"

#include "BankTransfer.h"
#include "EditorDialogs.h"
#include "EditorModels.h"
#include "EditorTexts.h"
#include "EditorTrace.h"
#include "FolderDocument.h"
#include "LiveChecks.h"
#include "QuestionPreview.h"
#include "PrintOptionsDialog.h"
#include "RowTransfer.h"
#include "SheetPrinting.h"
#include "TrainerLaunch.h"
#include "UnsavedKeeper.h"

#include "CatalogueChecks.h"
#include "CommandLine.h"
#include "Formats.h"
#include "ProgramFolders.h"
#include "Graphics.h"
#include "SheetPainter.h"
#include "TextRules.h"
#include "TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace QuizEditor {

namespace {

// Builds the editor's main window and ties its views to one folder document. Actions and views
// change the document, and signals from the document, the models and the selections bring the
// title, the actions, the preview and the findings up to date. The current row of the tests
// decides which file the question table shows, so most of the editing starts from CurrentTest or
// from the question model's file, negative when there is none. Tests count from 1, rows and
// columns from 0. Opening another folder and closing the window pass through MaybeSave first.
constexpr int kRecentFolders = 8;
// Unsaved changes go to the disk this long after a change: what a crash may lose.
constexpr int KeepEveryMs = 3000;

// A view over a table, named for the accessibility tools, with a label that names it and takes
// its accelerator.
QTableView* newTable(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setAccessibleName(accessibleName);
    view->setWordWrap(false);
    view->setAlternatingRowColors(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    // The focus stays visible whatever the theme: a frame in the highlight's colour around the
    // table that has it, and the selection of a table without it half as strong.
    view->setStyleSheet(QStringLiteral("QTableView:focus { border: 2px solid palette(highlight); }"));
    // The paler colour is the mean of highlight and base in each channel, in whole numbers: 48 and
    // 255 give 151. Just the inactive colour group is changed, so the selection keeps its full
    // colour in the active one.
    QPalette palette = view->palette();
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     QColor((highlight.red() + base.red()) / 2, (highlight.green() + base.green()) / 2,
                            (highlight.blue() + base.blue()) / 2));
    // Over the paler highlight the ordinary text colour is used, since the highlighted text's
    // colour is meant to stand out from the full highlight.
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
    view->setPalette(palette);
    return view;
}

QLabel* newLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    // The & in the label's text leads to the buddy, so the widget has to be made before its label.
    label->setBuddy(buddy);
    return label;
}

// A cell's editor, named for a screen reader after its cell; its opening is traced.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class picks the editing widget from the type of the cell's data. This override
    // leaves that choice alone and adds the name, which the model gives under AccessibleTextRole,
    // and the trace line with row and column.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
        EditorTrace::Line(QStringLiteral("editing %1 %2").arg(index.row()).arg(index.column()));
        return editor;
    }
};

// The first lines of a report, for a message whose details hold all of it.
QString shownReport(const QStringList& report)
{
    constexpr int shownLines = 10;
    QString shown = report.mid(0, shownLines).join(QLatin1Char('\n'));
    // With 13 lines the message shows 10 and counts the other 3; with 10 or fewer nothing is
    // added. The count is passed as tr's number, so that the translation can choose the plural
    // form.
    if (report.size() > shownLines)
        shown += QLatin1Char('\n') + Tr::tr("… and %n more (the details hold them all)", nullptr,
                                            static_cast<int>(report.size()) - shownLines);
    return shown;
}

} // namespace

// Members are initialised in the order the class declares them, so FDocument has to be declared
// ahead of the checks, the models and the keeper, which are built on it. The steps of the body
// have an order too: CreateMenus finds undo and redo by name, ConnectDocument connects to slots
// that use the widgets, and the updates need both the actions and the widgets.
EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent),
      FDocument(new FolderDocument(this)),
      FChecks(new LiveChecks(*FDocument, Application::DesignFont(), this)),
      FQuestionModel(new QuestionTableModel(*FDocument, this)),
      FTestModel(new TestTableModel(*FDocument, this)),
      FFindingModel(new FindingListModel(this)),
      FKeeper(new UnsavedKeeper(*FDocument, KeepEveryMs, this)),
      FPrintChoices(std::make_unique<PrintChoices>())
{
    setObjectName(QStringLiteral("editor"));
    FDocument->SetDialogParent(this);
    CreateActions();
    CreateMenus();
    CreateWidgets();
    ConnectDocument();
    UpdateTitle();
    UpdateActions();
    UpdatePreview();
    EditorTrace::WatchWindow(this);
}

EditorWindow::~EditorWindow()
{
    // The document goes in QWidget's destructor, when this is no longer an EditorWindow; its
    // undo stack clears itself on the way out, and that signal must not reach this one's slots.
    FDocument->UndoStack()->disconnect(this);
}

// The object names given in CreateActions and CreateMenus are the keys here. A name that fits no
// action gives null, which the callers do not expect, so an action is renamed here and in
// UpdateActions together.
QAction* EditorWindow::Action(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name));
}

// The window owns the action, and its name is what Action finds it by. An empty shortcut sets
// none, and a null menu leaves the action out of the menus. The action is returned so that the
// caller can connect it.
QAction* EditorWindow::AddAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (menu)
        menu->addAction(action);
    return action;
}

void EditorWindow::CreateActions()
{
    // The undo stack makes these two actions and keeps their text and enabled state in step with
    // what can be undone or redone, which is why UpdateActions leaves them out. They have to exist
    // before CreateMenus puts them into the Edit menu.
    QAction* undo = FDocument->UndoStack()->createUndoAction(this, Tr::tr("&Undo"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = FDocument->UndoStack()->createRedoAction(this, Tr::tr("&Redo"));
    redo->setObjectName(QStringLiteral("redo"));
    // Both keys are set outright, as the standard redo key differs from platform to platform.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
}

void EditorWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(Tr::tr("&File"));
    connect(AddAction(file, "open", Tr::tr("&Open folder…"), QKeySequence::Open), &QAction::triggered, this,
            &EditorWindow::OpenFolderDialog);
    FRecentMenu = file->addMenu(Tr::tr("&Recent folders"));
    FRecentMenu->setObjectName(QStringLiteral("recent"));
    // The menu is filled anew each time it opens, so it shows the folders as the settings hold
    // them at that moment.
    connect(FRecentMenu, &QMenu::aboutToShow, this, &EditorWindow::FillRecentMenu);
    connect(AddAction(file, "newFolder", Tr::tr("&New folder of tests…"), QKeySequence::New), &QAction::triggered, this,
            &EditorWindow::NewFolder);
    file->addSeparator();
    connect(AddAction(file, "save", Tr::tr("&Save"), QKeySequence::Save), &QAction::triggered, this,
            &EditorWindow::Save);
    file->addSeparator();
    connect(AddAction(file, "import", Tr::tr("&Import…"), QKeySequence(Qt::CTRL | Qt::Key_I)), &QAction::triggered,
            this, &EditorWindow::Import);
    connect(AddAction(file, "export", Tr::tr("&Export…"), QKeySequence(Qt::CTRL | Qt::Key_E)), &QAction::triggered,
            this, &EditorWindow::Export);
    file->addSeparator();
    connect(AddAction(file, "print", Tr::tr("&Print…"), QKeySequence::Print), &QAction::triggered, this,
            &EditorWindow::PrintTests);
    file->addSeparator();
    connect(AddAction(file, "run", Tr::tr("Run in the &trainer"), QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
            &EditorWindow::RunInTrainer);
    file->addSeparator();
    // Quitting closes the window, so it passes through closeEvent and its question about unsaved
    // changes.
    connect(AddAction(file, "quit", Tr::tr("&Quit"), QKeySequence::Quit), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(Tr::tr("&Edit"));
    edit->addAction(Action("undo"));
    edit->addAction(Action("redo"));
    edit->addSeparator();
    connect(AddAction(edit, "cut", Tr::tr("Cu&t questions"), QKeySequence::Cut), &QAction::triggered, this,
            &EditorWindow::CutQuestions);
    connect(AddAction(edit, "copy", Tr::tr("&Copy questions"), QKeySequence::Copy), &QAction::triggered, this,
            &EditorWindow::CopyQuestions);
    connect(AddAction(edit, "paste", Tr::tr("&Paste questions"), QKeySequence::Paste), &QAction::triggered, this,
            &EditorWindow::PasteQuestions);
    edit->addSeparator();
    connect(AddAction(edit, "addQuestion", Tr::tr("&Add a question"), QKeySequence(Qt::CTRL | Qt::Key_Return)),
            &QAction::triggered, this, &EditorWindow::AddQuestion);
    connect(AddAction(edit, "deleteQuestions", Tr::tr("&Delete questions"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, &EditorWindow::DeleteQuestions);
    // Both directions share one method, and the sign of the delta tells them apart: -1 for up, 1
    // for down.
    connect(AddAction(edit, "questionUp", Tr::tr("Move &up"), QKeySequence(Qt::ALT | Qt::Key_Up)), &QAction::triggered,
            this, [this] { MoveQuestions(-1); });
    connect(AddAction(edit, "questionDown", Tr::tr("Move do&wn"), QKeySequence(Qt::ALT | Qt::Key_Down)),
            &QAction::triggered, this, [this] { MoveQuestions(1); });

    QMenu* tests = menuBar()->addMenu(Tr::tr("T&ests"));
    connect(AddAction(tests, "addTest", Tr::tr("&New test"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)),
            &QAction::triggered, this, &EditorWindow::AddTest);
    connect(AddAction(tests, "removeTest", Tr::tr("&Remove the test from the catalogue"), QKeySequence()),
            &QAction::triggered, this, &EditorWindow::RemoveTest);
    connect(AddAction(tests, "testUp", Tr::tr("Move the test &up"), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up)),
            &QAction::triggered, this, [this] { MoveTest(-1); });
    connect(
        AddAction(tests, "testDown", Tr::tr("Move the test do&wn"), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down)),
        &QAction::triggered, this, [this] { MoveTest(1); });

    QMenu* help = menuBar()->addMenu(Tr::tr("&Help"));
    connect(AddAction(help, "about", Tr::tr("&About the editor"), QKeySequence()), &QAction::triggered, this,
            &EditorWindow::About);
}

void EditorWindow::CreateWidgets()
{
    // The widgets are all made before the selections are connected at the end. The handlers there
    // reach across the whole window, to the preview, the label of the questions and the actions,
    // so a signal that came earlier would find some of them not yet made.
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("split"));
    split->setChildrenCollapsible(false);

    // The tests and the settings, scrolled where the screen is too small for them.
    auto* leftScroll = new QScrollArea(split);
    leftScroll->setObjectName(QStringLiteral("leftScroll"));
    leftScroll->setWidgetResizable(true);
    leftScroll->setFrameShape(QFrame::NoFrame);
    auto* left = new QWidget;
    leftScroll->setWidget(left);
    auto* leftLayout = new QVBoxLayout(left);
    FTestView = newTable(left, "tests", Tr::tr("Tests"));
    FTestView->setModel(FTestModel);
    FTestView->setItemDelegate(new CellDelegate(FTestView));
    FTestView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTestView->setSelectionMode(QAbstractItemView::SingleSelection);
    FTestView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // A title whole comes first; the file name takes the room that is left, if any.
    FTestView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This has to follow the call without a column, which sets the mode of all sections and would
    // overwrite this one.
    FTestView->horizontalHeader()->setSectionResizeMode(TestTableModel::FileName, QHeaderView::Stretch);
    FTestView->horizontalHeader()->setMaximumSectionSize(fontMetrics().averageCharWidth() * 40); // a long title
    FTestView->setAccessibleDescription(Tr::tr("The catalogue's tests in their order: title, file and points"));
    leftLayout->addWidget(newLabel(left, Tr::tr("&Tests"), FTestView));
    leftLayout->addWidget(FTestView, 1);
    auto* settings = new QGroupBox(Tr::tr("Settings"), left);
    settings->setObjectName(QStringLiteral("settings"));
    auto* form = new QFormLayout(settings);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows); // on a narrow window, a label over its field
    FPause = new QSpinBox(settings);
    FPause->setObjectName(QStringLiteral("pause"));
    // The range comes from the same TimeoutSetting that is passed to SetSetting below and whose
    // key ChooseFinding compares, so the field, the change and the finding speak of one setting.
    FPause->setRange(TimeoutSetting.Low, TimeoutSetting.High);
    FPause->setSuffix(Tr::tr(" s"));
    FPause->setAccessibleName(Tr::tr("Pause after a wrong answer"));
    form->addRow(newLabel(settings, Tr::tr("Pa&use after a wrong answer:"), FPause), FPause);
    FLimit = new QSpinBox(settings);
    FLimit->setObjectName(QStringLiteral("limit"));
    FLimit->setRange(LimitSetting.Low, LimitSetting.High);
    // Qt shows the special text in place of the lowest value of the range, so "no limit" stands
    // for LimitSetting.Low.
    FLimit->setSpecialValueText(Tr::tr("no limit"));
    FLimit->setAccessibleName(Tr::tr("Answers after which a learning run ends"));
    form->addRow(newLabel(settings, Tr::tr("Answer &limit of a learning run:"), FLimit), FLimit);
    FCount = new QLabel(settings);
    FCount->setObjectName(QStringLiteral("count"));
    FCount->setWordWrap(true);
    form->addRow(FCount);
    leftLayout->addWidget(settings);
    connect(FPause, &QSpinBox::valueChanged, this, [this](int value) {
        // A value equal to the document's is dropped, so a field that is only brought in line with
        // the document makes no new change there.
        if (value != FDocument->Settings().Timeout)
            FDocument->SetSetting(TimeoutSetting, value);
    });
    connect(FLimit, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != FDocument->Settings().Limit)
            FDocument->SetSetting(LimitSetting, value);
    });

    // The questions, over the preview and the findings.
    auto* right = new QSplitter(Qt::Vertical, split);
    right->setChildrenCollapsible(false);
    auto* top = new QWidget(right);
    auto* topLayout = new QVBoxLayout(top);
    FQuestionView = newTable(top, "questions", Tr::tr("Questions"));
    FQuestionView->setModel(FQuestionModel);
    FQuestionView->setItemDelegate(new CellDelegate(FQuestionView));
    FQuestionView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FQuestionView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    FQuestionView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A section starts 22 average characters wide, the column of the question gets twice that, 44,
    // and the last column takes what room is left. The model has to be set before, because
    // resizeSection needs the section to exist.
    FQuestionView->horizontalHeader()->setDefaultSectionSize(fontMetrics().averageCharWidth() * 22);
    FQuestionView->horizontalHeader()->setStretchLastSection(true);
    // A question is longer than an answer as a rule.
    FQuestionView->horizontalHeader()->resizeSection(0, 2 * FQuestionView->horizontalHeader()->defaultSectionSize());
    FQuestionView->setAccessibleDescription(Tr::tr("The questions of the test: the question, the right answer and "
                                                   "the wrong ones; F2 or typing edits a cell"));
    FQuestionsLabel = newLabel(top, Tr::tr("&Questions"), FQuestionView);
    FQuestionsLabel->setWordWrap(true);
    topLayout->addWidget(FQuestionsLabel);
    topLayout->addWidget(FQuestionView, 1);

    FBottom = new QTabWidget(right);
    FBottom->setObjectName(QStringLiteral("bottom"));
    auto* previewPage = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewPage);
    auto* scroll = new QScrollArea(previewPage);
    scroll->setObjectName(QStringLiteral("previewScroll"));
    FPreview = new QuestionPreview;
    FPreview->setObjectName(QStringLiteral("preview"));
    scroll->setWidget(FPreview);
    // The scroll area leaves the preview at its own size and scrolls it, rather than fitting it to
    // the room there is. Without a focus policy, Tab passes the area by.
    scroll->setWidgetResizable(false);
    scroll->setFocusPolicy(Qt::NoFocus);
    previewLayout->addWidget(scroll, 1);
    FPreviewRemarks = new QLabel(previewPage);
    FPreviewRemarks->setObjectName(QStringLiteral("previewRemarks"));
    FPreviewRemarks->setWordWrap(true);
    FPreviewRemarks->setAccessibleName(Tr::tr("What the preview marks"));
    previewLayout->addWidget(FPreviewRemarks);
    FBottom->addTab(previewPage, Tr::tr("Pre&view"));
    FFindingView = newTable(FBottom, "findings", Tr::tr("Problems"));
    FFindingView->setModel(FFindingModel);
    FFindingView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FFindingView->setSelectionMode(QAbstractItemView::SingleSelection);
    FFindingView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FFindingView->horizontalHeader()->setStretchLastSection(true);
    FFindingView->setAccessibleDescription(Tr::tr("What quiz-check finds in the folder as it is here; Enter shows "
                                                  "the place"));
    // The order of the tabs matters: UpdateFindings and the handler of currentChanged both know
    // this page as index 1.
    FBottom->addTab(FFindingView, Tr::tr("&Problems"));
    FBottom->setTabToolTip(0, Tr::tr("The question as the trainer's test page shows it"));
    split->addWidget(leftScroll);
    split->addWidget(right);
    // On the horizontal splitter just the right side has a stretch factor, so the questions take
    // the extra width when the window grows. The sizes at the start come from showEvent.
    split->setStretchFactor(1, 3);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    FSplit = split;
    FRight = right;
    setCentralWidget(split);

    FReadOnly = new QLabel(this);
    FReadOnly->setObjectName(QStringLiteral("readOnly"));
    // With the Ignored policy the label's text does not count towards the width the window asks
    // for.
    FReadOnly->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long reason takes no width
    FSummary = new QLabel(this);
    FSummary->setObjectName(QStringLiteral("summary"));
    statusBar()->addWidget(FReadOnly, 1);
    statusBar()->addPermanentWidget(FSummary);

    // A view gets its selection model along with its model, so these connections come after
    // setModel; another setModel would bring a new selection model without them. The signal is the
    // one for rows, so moving between the columns of one test leaves the question table as it is.
    connect(FTestView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Row 0 is test 1, hence the + 1. With no current row the model gets -1, the value
                // that the rest of the window reads as no file.
                FQuestionModel->SetFile(current.isValid() ? FDocument->FileOfTest(current.row() + 1) : -1);
                UpdatePreview();
                UpdateActions();
            });
    connect(FQuestionView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    EditorTrace::Line(QStringLiteral("cell %1 %2").arg(current.row()).arg(current.column()));
                UpdatePreview();
            });
    connect(FQuestionView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditorWindow::UpdateActions);
    // When a model is reset, Qt's selection model drops the current cell and the selection without
    // sending its own signals. The preview and the actions would keep showing the old state if
    // they were not updated here.
    connect(FQuestionModel, &QAbstractItemModel::modelReset, this, [this] {
        UpdatePreview();
        UpdateActions();
    });
    connect(FQuestionModel, &QAbstractItemModel::dataChanged, this, &EditorWindow::UpdatePreview);
    connect(FFindingView, &QAbstractItemView::activated, this, &EditorWindow::ChooseFinding);
    // The tab chosen (by its accelerator, say) takes the focus into the list of findings, as a
    // label's accelerator does.
    connect(FBottom, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1)
            FFindingView->setFocus();
    });
    // Whether a single or a double click activates an item depends on the platform's style. With
    // clicked connected as well, one click is enough everywhere, and Enter still comes through
    // activated.
    connect(FFindingView, &QAbstractItemView::clicked, this, &EditorWindow::ChooseFinding);
}

void EditorWindow::ConnectDocument()
{
    // Both signals are needed: indexChanged comes with each step that is done, undone or redone,
    // while a save can mark the stack clean without moving its index, and that shows in
    // cleanChanged alone.
    connect(FDocument->UndoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::UpdateTitle);
    connect(FDocument->UndoStack(), &QUndoStack::indexChanged, this, &EditorWindow::UpdateTitle);
    // UpdateSettings goes first because it may point the question model at another file, and
    // UpdateActions reads that file. It also writes the read-only text, which UpdateActions may
    // then replace.
    connect(FDocument, &FolderDocument::catalogueReset, this, [this] {
        UpdateSettings();
        UpdateActions();
    });
    connect(FDocument, &FolderDocument::showTest, this, &EditorWindow::ShowTest);
    connect(FDocument, &FolderDocument::showRows, this, &EditorWindow::ShowRows);
    connect(FDocument, &FolderDocument::textCleaned, this, &EditorWindow::TellCleaned);
    connect(FChecks, &LiveChecks::findingsChanged, this, &EditorWindow::UpdateFindings);
}

// ---- What the window shows ------------------------------------------------------------------

void EditorWindow::UpdateTitle()
{
    // The folder's path ends in a slash. With it chopped off, the last section is the folder's own
    // name, so /home/tests/ gives "tests"; with the slash left on, the last section would be
    // empty.
    QString name = FDocument->IsOpen() ? QFile::decodeName(FDocument->Folder().chopped(1)).section(QLatin1Char('/'), -1)
                                       : QString();
    if (!FDocument->ReadOnly().isEmpty())
        name += QStringLiteral(" (") + Tr::tr("read only") + QLatin1Char(')');
    // The [*] is where Qt puts its mark for a modified window. It has to be in the title for
    // setWindowModified to have a place for the mark, and it stays hidden while there is nothing
    // to save.
    setWindowTitle(name.isEmpty() ? Tr::tr("Test editor") : Tr::tr("%1[*] – Test editor").arg(name));
    setWindowModified(FDocument->IsModified());
}

void EditorWindow::UpdateSettings()
{
    const TCatalogueSettings settings = FDocument->Settings();
    {
        // The blockers last to the end of this inner block. They keep the two fields from sending
        // their new values back as if the user had typed them, while the settings come from the
        // document.
        const QSignalBlocker pause(FPause);
        const QSignalBlocker limit(FLimit);
        FPause->setValue(settings.Timeout);
        FLimit->setValue(settings.Limit);
    }
    // The two fields belong to the catalogue, so they follow its own read-only state and not that
    // of the chosen question file.
    const bool writable = FDocument->IsOpen() && FDocument->CatalogueReadOnly().isEmpty();
    FPause->setEnabled(writable);
    FLimit->setEnabled(writable);
    FCount->setText(Tr::tr("Tests in the catalogue: %1 (the count follows from the list)").arg(FDocument->TestCount()));
    QStringList readOnly;
    if (!FDocument->CatalogueReadOnly().isEmpty())
        readOnly << FDocument->CatalogueReadOnly();
    FReadOnly->setText(readOnly.join(QLatin1Char(' ')));
    // With no current row the first test is made current, and the selection's signal then sets the
    // file. With a row already current there may be no such signal, though after a reset another
    // test can stand in that row, so the last branch sets the file itself.
    if (FTestModel->rowCount() > 0 && !FTestView->currentIndex().isValid())
        FTestView->setCurrentIndex(FTestModel->index(0, 0));
    else if (FTestModel->rowCount() == 0)
        FQuestionModel->SetFile(-1);
    else
        FQuestionModel->SetFile(FDocument->FileOfTest(FTestView->currentIndex().row() + 1));
}

// The document's number of the chosen test: row 0 is test 1, which leaves 0 free to mean that none
// is chosen.
int EditorWindow::CurrentTest() const
{
    const QModelIndex current = FTestView->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void EditorWindow::UpdateActions()
{
    // Each state is worked out anew from the document, the question model and the selection, with
    // nothing remembered from the last call, so this may be called after any change. Three
    // conditions carry the rest: the folder is open, the catalogue can be written, and the file
    // shown can be edited.
    const int file = FQuestionModel->File();
    const bool open = FDocument->IsOpen();
    const bool editable = file >= 0 && FDocument->IsEditable(file);
    const bool rows = !SelectedRows().empty();
    const bool catalogue = open && FDocument->CatalogueReadOnly().isEmpty();
    Action("save")->setEnabled(open && FDocument->ReadOnly().isEmpty());
    Action("import")->setEnabled(catalogue);
    Action("export")->setEnabled(open && FDocument->TestCount() > 0);
    Action("print")->setEnabled(open && FDocument->TestCount() > 0);
    Action("run")->setEnabled(open);
    Action("addQuestion")->setEnabled(editable);
    Action("deleteQuestions")->setEnabled(editable && rows);
    Action("cut")->setEnabled(editable && rows);
    // Copying changes nothing in the document, so it needs a file and a row but not an editable
    // file.
    Action("copy")->setEnabled(file >= 0 && rows);
    Action("paste")->setEnabled(editable);
    Action("questionUp")->setEnabled(editable && rows);
    Action("questionDown")->setEnabled(editable && rows);
    Action("addTest")->setEnabled(catalogue);
    Action("removeTest")->setEnabled(catalogue && CurrentTest() > 0);
    Action("testUp")->setEnabled(catalogue && CurrentTest() > 1);
    // With three tests, test 1 can go down, test 3 can go up and test 2 can do both. A lone test
    // can do neither, as it is the first and the last at once.
    Action("testDown")->setEnabled(catalogue && CurrentTest() > 0 && CurrentTest() < FDocument->TestCount());
    const int test = CurrentTest();
    QString label = Tr::tr("&Questions");
    if (test > 0) {
        const QString name = file >= 0 ? FDocument->ShownName(file) : Tr::tr("no file");
        // Title and file name go into one call of arg. In two calls, a title that itself holds a
        // text such as %2 would have the file name put into it.
        label = Tr::tr("&Questions of the test %1 (%2)").arg(ToDisplay(FDocument->Test(test).Title), name);
        if (file >= 0 && !FDocument->IsEditable(file))
            label += QStringLiteral(" – ") + Tr::tr("read only");
    }
    FQuestionsLabel->setText(label);
    FQuestionView->setToolTip(file >= 0 ? FDocument->File(file).ReadOnly : QString());
    // The reason that holds for the whole folder takes the place of the catalogue's, which
    // UpdateSettings wrote into the same label. That is why UpdateActions has to be the later of
    // the two.
    if (!FDocument->ReadOnly().isEmpty())
        FReadOnly->setText(FDocument->ReadOnly());
}

void EditorWindow::UpdatePreview()
{
    const int file = FQuestionModel->File();
    const QModelIndex current = FQuestionView->currentIndex();
    // The row is compared with the document's own count and not with the view's, so a current cell
    // at or past the end shows the empty preview instead of asking for a cell that is not there.
    // The message tells a missing test from a missing question.
    if (file < 0 || !current.isValid() || current.row() >= FDocument->RowCount(file)) {
        FPreview->ShowNothing(file < 0 ? Tr::tr("No test chosen") : Tr::tr("No question chosen"));
        FPreviewRemarks->clear();
        return;
    }
    std::array<QString, ShownFields> fields;
    for (int k = 0; k < ShownFields; ++k)
        fields[static_cast<std::size_t>(k)] = FDocument->Cell(file, current.row(), k);
    // The preview gets the question's number counted from 1: row 4 of 10 goes in as question 5 of
    // 10. The remarks are read afterwards, as they belong to the question just shown.
    FPreview->ShowQuestion(current.row() + 1, FDocument->RowCount(file), fields);
    FPreviewRemarks->setText(FPreview->Remarks());
}

void EditorWindow::UpdateFindings()
{
    // The table, the summary, the tab's title and the trace are all filled from this one list, so
    // their numbers agree.
    const std::vector<QuizCheck::Finding>& findings = FChecks->Findings();
    FFindingModel->SetFindings(findings);
    FSummary->setText(QuizCheck::FormatSummary(findings));
    // The & stays in both forms of the title, so the tab keeps its accelerator whether or not
    // there is a number.
    FBottom->setTabText(1, findings.empty() ? Tr::tr("&Problems") : Tr::tr("&Problems (%1)").arg(findings.size()));
    EditorTrace::Line(QStringLiteral("findings %1").arg(findings.size()));
}

// Makes test n current, and the selection's signal then loads its questions. Numbers from 1 to the
// number of rows are taken and others ignored, so a caller may pass 0 when there is no test to
// show. The column stays as it was, or is the first when nothing was current.
void EditorWindow::ShowTest(int n)
{
    if (n < 1 || n > FTestModel->rowCount())
        return;
    FTestView->setCurrentIndex(
        FTestModel->index(n - 1, FTestView->currentIndex().isValid() ? FTestView->currentIndex().column() : 0));
}

// Shows a block of questions, first changing to a test that uses the file. That change sets the
// question model's file through the selection's signal, so the model is looked at only afterwards,
// and if it still shows another file or has no rows, nothing is selected.
void EditorWindow::ShowRows(int file, int first, int rows, int field)
{
    const int test = FDocument->TestOfFile(file);
    // Files are compared, not the numbers of tests. When two tests use one file, the one already
    // chosen stays, even if TestOfFile gives the other.
    if (test > 0 && FDocument->FileOfTest(CurrentTest()) != file)
        ShowTest(test);
    if (FQuestionModel->File() != file || FQuestionModel->rowCount() == 0)
        return;
    first = std::clamp(first, 0, FQuestionModel->rowCount() - 1);
    // With first 4 and rows 3, last is 6; if the table has just 6 rows, it is held at 5. A count
    // of 0 or less is taken as one row.
    const int last = std::clamp(first + std::max(rows, 1) - 1, first, FQuestionModel->rowCount() - 1);
    const int column = std::clamp(field, 0, ShownFields - 1);
    // NoUpdate moves the current cell and leaves the selection alone. The selection is then set in
    // one step: whole rows for a block, a single cell for one row.
    FQuestionView->selectionModel()->setCurrentIndex(FQuestionModel->index(first, column),
                                                     QItemSelectionModel::NoUpdate);
    if (rows > 1)
        FQuestionView->selectionModel()->select(
            QItemSelection(FQuestionModel->index(first, 0), FQuestionModel->index(last, ShownFields - 1)),
            QItemSelectionModel::ClearAndSelect);
    else
        FQuestionView->selectionModel()->select(FQuestionModel->index(first, column),
                                                QItemSelectionModel::ClearAndSelect);
    FQuestionView->scrollTo(FQuestionModel->index(first, column));
}

// Takes the user to the place of a finding. One in the catalogue leads to a cell of the tests or
// to a field of the settings, one in a question file to the row that holds its line. A finding
// whose file belongs to no test moves nothing.
void EditorWindow::ChooseFinding(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QuizCheck::Finding& finding = FFindingModel->Finding(index.row());
    if (finding.File == QString::fromLatin1(CatalogueFileName)) {
        // The test whose section holds the line, and the column of its key.
        const TIniFile ini = FDocument->Catalogue();
        int test = 0;
        for (const TIniEntry& entry : ini.Entries()) {
            if (entry.Line > finding.Line)
                break;
            if (entry.IsSection) {
                const TTestSectionName name = ParseTestSectionName(entry.Name);
                // A section that is not a canonical test name, or whose number is above the count
                // of tests, has no row in the list. It sets 0 again, so a finding there is not
                // laid to the test before it.
                test = name.Canonical && name.N <= FDocument->TestCount() ? name.N : 0;
            }
        }
        // A key that is neither the file's nor the points' leads to the title, so a finding
        // without a key of its own still has a cell to go to.
        const int column = SameNameNoCase(finding.Key, FileKey)     ? TestTableModel::FileName
                           : SameNameNoCase(finding.Key, RatingKey) ? TestTableModel::Points
                                                                    : TestTableModel::Title;
        // Outside the tests' sections just the two settings have a field to show; for another key
        // the focus stays where it is.
        if (test > 0) {
            FTestView->setCurrentIndex(FTestModel->index(test - 1, column));
            FTestView->setFocus();
        } else if (SameNameNoCase(finding.Key, TimeoutSetting.Key)) {
            FPause->setFocus();
        } else if (SameNameNoCase(finding.Key, LimitSetting.Key)) {
            FLimit->setFocus();
        }
        return;
    }
    // The tests are tried in order, and the first that uses the file is shown. The comparison is
    // with ShownName, so findings have to carry a file's name in that same form.
    for (int n = 1; n <= FDocument->TestCount(); ++n) {
        const int file = FDocument->FileOfTest(n);
        if (file < 0 || FDocument->ShownName(file) != finding.File)
            continue;
        ShowTest(n);
        const int row = FDocument->RowOfLine(file, std::max(finding.Line - 1, 0));
        if (row >= 0)
            ShowRows(file, row, 1, std::clamp(finding.Field - 1, 0, ShownFields - 1));
        FQuestionView->setFocus();
        return;
    }
}

void EditorWindow::TellCleaned(bool semicolons, bool lineBreaks)
{
    const QString text = semicolons && lineBreaks ? Tr::tr("A text of a question holds no \";\" and no line break: "
                                                           "each \";\" became a \",\" and each line break a space.")
                         : semicolons ? Tr::tr("A text of a question holds no \";\" (it separates the answers in "
                                               "the file): each \";\" became a \",\".")
                                      : Tr::tr("A text of a question holds no line break (each question is one line "
                                               "of the file): each line break became a space.");
    statusBar()->showMessage(text, 10000);
    // The status bar tells of each change of this kind for ten seconds. The message box comes just
    // once in the window's life, as it would otherwise break into the typing again and again.
    if (FCleanedTold)
        return;
    // This is set before Ask, so that another cleaning reported while the box is open does not
    // bring up a second one.
    FCleanedTold = true;
    Question question;
    question.Type = Question::Kind::Information;
    question.Title = Tr::tr("Text changed");
    question.Text = text;
    Ask(this, question);
}

// ---- Opening and saving ---------------------------------------------------------------------

bool EditorWindow::MaybeSave()
{
    // True tells the caller that it may go on and leave the present state behind. Cancel stops it,
    // and so does a save that fails, because the result of Save is passed on. An unmodified
    // document asks nothing.
    if (!FDocument->IsModified())
        return true;
    Question question;
    question.Type = Question::Kind::Warning;
    question.Title = Tr::tr("Unsaved changes");
    question.Text = Tr::tr("The folder %1 has changes that are not saved. Save them?").arg(FDocument->ShownFolder());
    question.Choices = {Choice::Save, Choice::Discard, Choice::Cancel};
    switch (Ask(this, question)) {
    case Choice::Save:
        return Save();
    case Choice::Discard:
        // The changes kept on the disk go too, as the user has just given them up; left there,
        // they could be offered back later.
        FKeeper->Forget();
        return true;
    default:
        return false;
    }
}

// True when the folder is open and shown. False covers both the user's refusal to leave unsaved
// changes and an error in reading, and in either case the list of recent folders stays as it was.
bool EditorWindow::OpenFolder(const QByteArray& folder)
{
    if (!MaybeSave())
        return false;
    QString error;
    if (!FDocument->Open(folder, error)) {
        Question question;
        question.Type = Question::Kind::Error;
        question.Title = Tr::tr("Open folder");
        question.Text = error;
        Ask(this, question);
        return false;
    }
    // The path is taken from the document and not from the argument, so the list holds each folder
    // in the form the document gives it.
    RememberFolder(FDocument->Folder());
    UpdateSettings();
    UpdateTitle();
    UpdateActions();
    // UpdateSettings leaves a row alone that is already current, and that row may come from the
    // folder before. A newly opened folder starts at its first test and first question, so both
    // are set here.
    if (FTestModel->rowCount() > 0)
        FTestView->setCurrentIndex(FTestModel->index(0, 0));
    if (FQuestionModel->rowCount() > 0)
        FQuestionView->setCurrentIndex(FQuestionModel->index(0, 0));
    FQuestionView->setFocus();
    EditorTrace::Line(QStringLiteral("opened ") + FDocument->ShownFolder() +
                      (FDocument->ReadOnly().isEmpty() ? QString() : QStringLiteral(" read-only")));
    // The reason for a read-only folder and the offer of kept changes exclude each other, since
    // changes could not be saved there. Both come last, when the window already shows the folder
    // behind the box.
    if (!FDocument->ReadOnly().isEmpty())
        Tell(Tr::tr("Read only"), FDocument->ReadOnly());
    else
        FKeeper->OfferBack(this);
    return true;
}

// An open cell editor is a child of its table's viewport, and that is how it is told from other
// widgets that may have the focus. With no such editor open nothing happens, so this can be called
// at any time.
void EditorWindow::CommitEdit()
{
    // The cell's editor loses the focus, and its text goes into the document.
    if (QApplication::focusWidget() && QApplication::focusWidget()->parentWidget() == FQuestionView->viewport())
        FQuestionView->setFocus();
}

bool EditorWindow::Save()
{
    // A cell being edited is committed first, as a user expects of Ctrl+S.
    CommitEdit();
    // Anything but Saved counts as not saved, and the callers MaybeSave and RunInTrainer then
    // stop. The title is brought up to date in both cases, as the document's state decides the
    // mark there and not this result.
    const bool saved = FDocument->Save(this) == FolderDocument::SaveResult::Saved;
    if (saved) {
        statusBar()->showMessage(Tr::tr("Saved."), 5000);
        EditorTrace::Line(QStringLiteral("saved"));
    }
    UpdateTitle();
    return saved;
}

void EditorWindow::OpenFolderDialog()
{
    const QString folder = QFileDialog::getExistingDirectory(this, Tr::tr("Open folder"), FDocument->ShownFolder());
    // A cancelled dialog gives an empty text. A chosen path is turned into bytes in the file
    // system's encoding, the form in which folders are handed on here.
    if (!folder.isEmpty())
        OpenFolder(QFile::encodeName(folder));
}

void EditorWindow::Tell(const QString& title, const QString& text, const QString& details)
{
    Question question;
    question.Type = Question::Kind::Information;
    question.Title = title;
    question.Text = text;
    question.Details = details;
    Ask(this, question);
}

void EditorWindow::NewFolder()
{
    if (!MaybeSave())
        return;
    const QString chosen = QFileDialog::getExistingDirectory(this, Tr::tr("New folder of tests: choose or make an "
                                                                          "empty folder"));
    if (chosen.isEmpty())
        return;
    QByteArray folder = QFile::encodeName(chosen);
    // The folder's path is given a closing slash, like the one the document's own path has. The
    // root already ends in one and must not get a second.
    if (!folder.endsWith('/'))
        folder += '/';
    QString error;
    // Opening comes only after the folder has been made. If that fails, the document that was open
    // stays in the window.
    if (!MakeProgramFolder(folder, TrainerExecutable(), error)) {
        Tell(Tr::tr("New folder of tests"),
             Tr::tr("The folder %1 could not be made a folder of tests: %2.").arg(chosen, error));
        return;
    }
    OpenFolder(folder);
}

void EditorWindow::Import()
{
    const QString chosen =
        QFileDialog::getOpenFileName(this, Tr::tr("Import questions"), FDocument->ShownFolder(),
                                     Tr::tr("Question banks (*.gift *.xml *.txt *.csv *.tsv);;All files (*)"));
    if (chosen.isEmpty())
        return;
    const TransferReport report = ImportBank(*FDocument, QFile::encodeName(chosen));
    const QString details = report.Lines.join(QLatin1Char('\n'));
    // The lines gathered before the error go along as details, so the user can see how far the
    // reading came.
    if (!report.Error.isEmpty()) {
        Tell(Tr::tr("Import questions"), report.Error, details);
        return;
    }
    // ShowTest ignores a number that fits no test, so the report's number needs no check here.
    ShowTest(report.FirstTest);
    // Each count has a tr call of its own, because one call takes one number and the plural form
    // depends on it: 1 question, 3 left out and 2 new tests need three separate choices.
    Tell(Tr::tr("Import questions"),
         Tr::tr("%n question(s) brought in, ", nullptr, report.Questions) +
             Tr::tr("%n left out", nullptr, report.Skipped) + QStringLiteral(" (") +
             Tr::tr("%n new test(s)", nullptr, report.Tests) + QStringLiteral(").") +
             (report.Lines.isEmpty() ? QString()
                                     : QLatin1Char(' ') + Tr::tr("The details say what was left out "
                                                                 "and why, with its line.")),
         details);
}

void EditorWindow::Export()
{
    int test = CurrentTest();
    // With a single test there is nothing to choose, so the question is left out.
    if (FDocument->TestCount() > 1) {
        Question question;
        question.Type = Question::Kind::Question;
        question.Title = Tr::tr("Export questions");
        question.Text = Tr::tr("Write out the chosen test or every test of the folder?");
        question.Choices = {Choice::ThisTest, Choice::AllTests, Choice::Cancel};
        const Choice answer = Ask(this, question);
        if (answer == Choice::Cancel)
            return;
        // For ExportBank the number 0 stands for every test, and other numbers for the one test.
        test = answer == Choice::AllTests ? 0 : test;
    }
    // The dialog hands back the text of the chosen filter and not its position. These pairs lead
    // from that text to the format, so what is shown and what is compared have to be the same
    // string.
    const std::vector<std::pair<Formats::TFormat, QString>> formats = {
        {Formats::TFormat::Gift, Tr::tr("GIFT (*.gift)")},
        {Formats::TFormat::MoodleXml, Tr::tr("Moodle XML (*.xml)")},
        {Formats::TFormat::Aiken, Tr::tr("Aiken (*.txt)")},
        {Formats::TFormat::Csv, Tr::tr("CSV (*.csv)")},
    };
    QStringList filters;
    for (const auto& format : formats)
        filters << format.second;
    QString filter = filters.front();
    const QString chosen = QFileDialog::getSaveFileName(this, Tr::tr("Export questions"), FDocument->ShownFolder(),
                                                        filters.join(QStringLiteral(";;")), &filter);
    if (chosen.isEmpty())
        return;
    // GIFT stays in force when the returned text matches none of the filters. It is also the first
    // filter, the one the dialog starts with.
    Formats::TFormat format = Formats::TFormat::Gift;
    for (const auto& [kind, name] : formats) {
        if (name == filter)
            format = kind;
    }
    QString path = chosen;
    // Just a name without a suffix gets the format's own. A suffix the user typed is kept, and the
    // chosen filter still decides the format.
    if (QFileInfo(path).suffix().isEmpty())
        path += Formats::FormatExtension(format);
    const TransferReport report = ExportBank(*FDocument, test, format, QFile::encodeName(path));
    const QString details = report.Lines.join(QLatin1Char('\n'));
    if (!report.Error.isEmpty())
        Tell(Tr::tr("Export questions"), report.Error, details);
    else
        Tell(Tr::tr("Export questions"),
             Tr::tr("%n question(s) written to %1", nullptr, report.Questions).arg(path) +
                 (report.Skipped > 0 ? QStringLiteral("; ") + Tr::tr("%n left out", nullptr, report.Skipped)
                                     : QString()) +
                 QLatin1Char('.'),
             details);
}

void EditorWindow::RunInTrainer()
{
    if (!FDocument->IsOpen())
        return;
    // The trainer is given the folder's path and not the document, so changes have to be on the
    // disk first. When the save fails or is given up, the trainer is not started.
    if (FDocument->IsModified() && !Save())
        return;
    QString error;
    // The namespace in front picks the free function; the bare name would find this method itself.
    if (QuizEditor::RunInTrainer(FDocument->Folder(), TrainerExecutable(), this, error) == LaunchResult::Failed)
        Tell(Tr::tr("Run in the trainer"), Tr::tr("The trainer could not be started: %1.").arg(error));
}

void EditorWindow::PrintTests()
{
    if (!FDocument->IsOpen() || FDocument->TestCount() == 0)
        return;
    CommitEdit(); // the sheets show the text being typed too
    const int chosen = CurrentTest();
    const QString chosenTitle = chosen > 0 ? ToDisplay(FDocument->Test(chosen).Title) : QString();
    PrintOptionsDialog options(FPrintChoices->Next(chosen), chosenTitle, this);
    EditorTrace::Line(QStringLiteral("dialog ") + options.windowTitle());
    const bool accepted = options.exec() == QDialog::Accepted;
    EditorTrace::Line(accepted ? QStringLiteral("print options accepted") : QStringLiteral("print options cancelled"));
    if (!accepted)
        return;
    const PrintRequest request = options.Request();
    // A cancelled dialog has returned above, so just accepted options are remembered. Whether the
    // seed was typed goes along as a separate fact, as the request alone does not tell it.
    FPrintChoices->Remember(request, options.SeedTyped());

    const PreparedSheet prepared = PrepareSheet(*FDocument, request);
    const QString details = prepared.Report.join(QLatin1Char('\n'));
    // An error ends the printing, with the report added to the message when there is one. A report
    // without an error only tells what is left out, and the preview follows.
    if (!prepared.Error.isEmpty()) {
        Tell(Tr::tr("Print"),
             prepared.Error +
                 (prepared.Report.isEmpty() ? QString() : QStringLiteral("\n\n") + shownReport(prepared.Report)),
             details);
        return;
    }
    if (!prepared.Report.isEmpty())
        Tell(Tr::tr("Print"),
             Tr::tr("These are left out of the sheets:") + QStringLiteral("\n\n") + shownReport(prepared.Report),
             details);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QuizPrint::SheetPageLayout(request.PageSize));
    // The first test's title names the print job. This relies on PrepareSheet giving at least one
    // test whenever it sets no error.
    printer.setDocName(prepared.Sheet.Tests.front().Test.Title);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(Tr::tr("Print preview"));
    // The preview asks for painting whenever it needs the pages again, for instance after a change
    // of the page's layout, and printing takes the same way, so this can run many times. It must
    // leave the prepared sheet unchanged. Holding it by reference works because exec returns
    // before the sheet goes out of scope.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&prepared](QPrinter* device) {
        const int pages = QuizPrint::PaintSheet(prepared.Sheet, *device);
        EditorTrace::Line(QStringLiteral("printed %1 pages").arg(pages));
    });
    preview.resize(size() * 9 / 10);
    preview.exec();
    EditorTrace::Line(QStringLiteral("print preview closed"));
}

// Puts the folder first in the list of recent ones and takes out its earlier entry, so each stands
// there once: with a, b, c in the list, opening b gives b, a, c. The oldest drop out above
// kRecentFolders. The path is stored as bytes, so it is compared and opened again without a change
// of encoding.
void EditorWindow::RememberFolder(const QByteArray& folder)
{
    QSettings settings;
    QList<QVariant> recent = settings.value(QStringLiteral("recentFolders")).toList();
    recent.removeIf([&](const QVariant& v) { return v.toByteArray() == folder; });
    recent.prepend(folder);
    while (recent.size() > kRecentFolders)
        recent.removeLast();
    settings.setValue(QStringLiteral("recentFolders"), recent);
}

void EditorWindow::FillRecentMenu()
{
    // Clearing also deletes the actions the menu itself made the last time, and their connections
    // go with them.
    FRecentMenu->clear();
    const QList<QVariant> recent = QSettings().value(QStringLiteral("recentFolders")).toList();
    int n = 0;
    for (const QVariant& entry : recent) {
        const QByteArray folder = entry.toByteArray();
        // The number after the & is the entry's accelerator, starting at 1. The menu shows the
        // path as text, while the handler keeps its own copy of the bytes and opens the folder by
        // them.
        QAction* action = FRecentMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(ToDisplay(folder)));
        connect(action, &QAction::triggered, this, [this, folder] { OpenFolder(folder); });
    }
    // A disabled entry stands in an empty menu, so that it opens and says why there is nothing to
    // choose.
    if (recent.isEmpty())
        FRecentMenu->addAction(Tr::tr("(none yet)"))->setEnabled(false);
}

void EditorWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The event comes again when a hidden window is shown once more. The flag keeps the splitters
    // where the user has put them by then.
    if (FSized)
        return;
    FSized = true;
    // Once the window has its size: the questions get most of the room, the tests a third of
    // the width, the preview and the findings two fifths of the height.
    QTimer::singleShot(0, this, [this] {
        // The second size is what the first leaves over, so whole-number division loses no pixel:
        // 1000 is split into 333 and 667. The heights are done the same way, 500 into 300 and 200.
        FSplit->setSizes({FSplit->width() / 3, FSplit->width() - FSplit->width() / 3});
        FRight->setSizes({FRight->height() * 3 / 5, FRight->height() - FRight->height() * 3 / 5});
    });
}

void EditorWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    EditorTrace::Line(QStringLiteral("window ") + EditorTrace::GeometryOf(this));
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // Cancel and a failed save both give false, and the window then stays open with its changes.
    if (MaybeSave())
        event->accept();
    else
        event->ignore();
}

// ---- Editing --------------------------------------------------------------------------------

std::vector<int> EditorWindow::SelectedRows() const
{
    // Each selected cell brings its row, so three cells of one question would name it three times.
    // The set keeps it once and in rising order, which MoveQuestions needs for its first and last
    // row.
    std::set<int> rows;
    for (const QModelIndex& index : FQuestionView->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // With nothing selected, the current cell's row stands in, so the commands work on the
    // question where the keyboard is. The result is empty only when there is no current cell
    // either.
    if (rows.empty() && FQuestionView->currentIndex().isValid())
        rows.insert(FQuestionView->currentIndex().row());
    return std::vector<int>(rows.begin(), rows.end());
}

void EditorWindow::AddQuestion()
{
    const int file = FQuestionModel->File();
    if (file < 0)
        return;
    const QModelIndex current = FQuestionView->currentIndex();
    // The new question goes below the current one, or to the end of the file when none is current.
    const int row = current.isValid() ? current.row() + 1 : FDocument->RowCount(file);
    // The row starts with one empty field, the question's own text. The cell is made current only
    // if the document took the row, since otherwise another question could stand at that place.
    if (FDocument->InsertRows(file, row, {{QString()}})) {
        FQuestionView->setCurrentIndex(FQuestionModel->index(row, 0));
        FQuestionView->setFocus();
    }
}

void EditorWindow::DeleteQuestions()
{
    const int file = FQuestionModel->File();
    if (file >= 0)
        FDocument->RemoveRows(file, SelectedRows());
}

void EditorWindow::MoveQuestions(int delta)
{
    const int file = FQuestionModel->File();
    const std::vector<int> rows = SelectedRows();
    if (file < 0 || rows.empty())
        return;
    // What moves is the whole block from the first to the last selected row, with the rows between
    // them: with rows 2 and 5 selected, four rows from 2 on are moved, 5 - 2 + 1. This keeps their
    // order among themselves.
    FDocument->MoveRows(file, rows.front(), rows.back() - rows.front() + 1, delta);
}

void EditorWindow::CopyQuestions()
{
    const int file = FQuestionModel->File();
    if (file < 0)
        return;
    std::vector<Row> rows;
    for (const int r : SelectedRows()) {
        Row row;
        // Whole questions are copied, even when only some of their cells are selected. Each row
        // gets the same ShownFields columns.
        for (int k = 0; k < ShownFields; ++k)
            row.push_back(FDocument->Cell(file, r, k));
        rows.push_back(std::move(row));
    }
    // With no rows the clipboard keeps what it held. The clipboard takes over the data object, so
    // nothing here deletes it.
    if (!rows.empty())
        QApplication::clipboard()->setMimeData(RowsToMime(rows));
}

void EditorWindow::CutQuestions()
{
    // Copying comes first, as it reads from the document the very rows that are then removed.
    CopyQuestions();
    DeleteQuestions();
}

void EditorWindow::PasteQuestions()
{
    const int file = FQuestionModel->File();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (file < 0 || !mime)
        return;
    const std::vector<Row> rows = RowsFromMime(*mime);
    if (rows.empty())
        return;
    // The test below tells a text from a question. A single word replaces the current cell, while
    // a clipboard that offers QuestionLinesType gives new rows even if it holds one row with one
    // field.
    const QModelIndex current = FQuestionView->currentIndex();
    // One text into the current cell; anything else as new rows after the current one.
    if (rows.size() == 1 && rows.front().size() == 1 && current.isValid() &&
        !mime->hasFormat(QString::fromLatin1(QuestionLinesType))) {
        FDocument->SetCell(file, current.row(), current.column(), rows.front().front());
        return;
    }
    // The rows go where AddQuestion would put one: below the current question, or at the end of
    // the file when there is none.
    FDocument->InsertRows(file, current.isValid() ? current.row() + 1 : FDocument->RowCount(file), rows);
}

void EditorWindow::AddTest()
{
    // The document gives back the new test's number, and one above 0 means that it was added. Its
    // title is left empty here for the user to type.
    const int n = FDocument->AddTest(QString());
    if (n > 0) {
        FTestView->setCurrentIndex(FTestModel->index(n - 1, TestTableModel::Title));
        FTestView->setFocus();
        // The title's cell is opened for typing at once. It has to be the current one first, as
        // the view is asked to edit its current index.
        FTestView->edit(FTestView->currentIndex());
    }
}

void EditorWindow::RemoveTest()
{
    // The number is read once, before the document changes; 0 means that no test is chosen, and
    // nothing is removed.
    const int n = CurrentTest();
    if (n > 0)
        FDocument->RemoveTest(n);
}

void EditorWindow::MoveTest(int delta)
{
    const int n = CurrentTest();
    // The ends of the list are minded in UpdateActions, which turns off the way up for the first
    // test and the way down for the last.
    if (n > 0)
        FDocument->MoveTest(n, delta);
}

void EditorWindow::About()
{
    Question question;
    question.Title = Tr::tr("About the editor");
    // The version text is made by CommandLine from the program's name, so this box holds no
    // version of its own that would have to be kept in step.
    question.Text = CommandLine::VersionText(QStringLiteral("quiz-editor")) + QStringLiteral("\n\n") +
                    Tr::tr("The authors' editor of the trainer's tests: the catalogue Test.ini and the question "
                           "files, checked as you type by the checks of quiz-check, saved byte for byte.");
    Ask(this, question);
}

} // namespace QuizEditor
