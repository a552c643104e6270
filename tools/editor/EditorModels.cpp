// SPDX-License-Identifier: MIT
#include "EditorModels.h"

#include "EditorTexts.h"
#include "FolderDocument.h"

#include "TextCodec.h"

namespace QuizEditor {

// ---- The questions --------------------------------------------------------------------------

QuestionTableModel::QuestionTableModel(FolderDocument& document, QObject* parent)
    : QAbstractTableModel(parent), FDocument(document)
{
    // Opening a folder is one reset that runs from aboutToOpen to opened. The file number belongs
    // to the old folder, so it is dropped inside the reset. With -1 Shows is false, so a file's
    // own reset signals cannot start a second reset within this one.
    connect(&document, &FolderDocument::aboutToOpen, this, [this] {
        beginResetModel();
        FFile = -1;
    });
    connect(&document, &FolderDocument::opened, this, [this] { endResetModel(); });
    // Begin and end each ask Shows, so they pair up only if FFile stays the same between the two
    // signals. A call of SetFile in between would leave a reset open.
    connect(&document, &FolderDocument::fileAboutToReset, this, [this](int id) {
        if (Shows(id))
            beginResetModel();
    });
    connect(&document, &FolderDocument::fileReset, this, [this](int id) {
        if (Shows(id))
            endResetModel();
    });
    // A change of one cell repaints just that cell, so the views keep their selection and scroll
    // position, which a reset would lose.
    connect(&document, &FolderDocument::cellChanged, this, [this](int id, int row, int field) {
        if (Shows(id))
            emit dataChanged(index(row, field), index(row, field));
    });
}

bool QuestionTableModel::Shows(int id) const
{
    // The second test matters when no file is shown: FFile is -1 then, and an id of -1 would
    // otherwise match.
    return id == FFile && FFile >= 0;
}

void QuestionTableModel::SetFile(int id)
{
    // Choosing the file already shown does nothing, because a reset would clear the selection in
    // the views.
    if (id == FFile)
        return;
    beginResetModel();
    FFile = id;
    endResetModel();
}

QString QuestionTableModel::ColumnName(int column)
{
    // Columns 0 and 1 are the question and the right answer, so wrong answers start at column 2: 2
    // - 1 gives "Wrong answer 1", and column 5 gives "Wrong answer 4".
    switch (column) {
    case 0:
        return Tr::tr("Question");
    case 1:
        return Tr::tr("Right answer");
    default:
        return Tr::tr("Wrong answer %1").arg(column - 1);
    }
}

int QuestionTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent has no rows. The comparison with FileCount covers a
    // number that no longer fits the document.
    if (parent.isValid() || FFile < 0 || FFile >= FDocument.FileCount())
        return 0;
    return FDocument.RowCount(FFile);
}

int QuestionTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ShownFields;
}

QVariant QuestionTableModel::data(const QModelIndex& index, int role) const
{
    // rowCount is 0 when no file is shown, so this test also keeps the calls below from reaching
    // the document with FFile at -1.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    switch (role) {
    // Editing starts from the same text that is displayed.
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FDocument.Cell(FFile, index.row(), index.column());
    case Qt::AccessibleTextRole: {
        // A screen reader names the cell with its column and row: "Right answer, row 3, Praha".
        const QString text = FDocument.Cell(FFile, index.row(), index.column());
        return Tr::tr("%1, row %2, %3")
            .arg(ColumnName(index.column()))
            .arg(index.row() + 1)
            .arg(text.isEmpty() ? Tr::tr("empty") : text);
    }
    case Qt::ToolTipRole:
        // The reason for the whole file goes before that for a single cell. A cell that can be
        // edited gets an empty variant and so no tooltip.
        if (!FDocument.IsEditable(FFile))
            return FDocument.File(FFile).ReadOnly;
        if (!FDocument.CellEditable(FFile, index.row(), index.column()))
            return Tr::tr("The text holds bytes that the editor cannot show (control bytes, or bytes that are "
                          "neither UTF-8 nor Windows-1250): it is not changed here, so that none of them is lost.");
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant QuestionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return ColumnName(section);
    // Rows are counted from 1 for the user: section 0 is shown as 1 and read out as "row 1".
    if (role == Qt::AccessibleTextRole)
        return Tr::tr("row %1").arg(section + 1);
    return section + 1;
}

Qt::ItemFlags QuestionTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The document decides for each cell. A cell that cannot be edited stays enabled and
    // selectable, so its text and its tooltip can still be reached.
    if (FDocument.CellEditable(FFile, index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool QuestionTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // No dataChanged is sent from here: the views are refreshed by the document's cellChanged
    // signal, connected in the constructor. The result tells the view whether the document took
    // the text.
    return FDocument.SetCell(FFile, index.row(), index.column(), value.toString());
}

// ---- The tests ------------------------------------------------------------------------------

TestTableModel::TestTableModel(FolderDocument& document, QObject* parent)
    : QAbstractTableModel(parent), FDocument(document)
{
    // Changes of the catalogue reach the views as a reset of the whole table, even when one cell
    // differs. The two signals have to come in pairs, as beginResetModel and endResetModel must.
    connect(&document, &FolderDocument::catalogueAboutToReset, this, [this] { beginResetModel(); });
    connect(&document, &FolderDocument::catalogueReset, this, [this] { endResetModel(); });
}

int TestTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FDocument.TestCount();
}

int TestTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant TestTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
        return QVariant();
    // The document numbers tests from 1, so row 0 is test 1. The same shift is made in setData.
    const TTest test = FDocument.Test(index.row() + 1);
    QVariant value;
    switch (index.column()) {
    case Title:
        value = ToDisplay(test.Title);
        break;
    case FileName:
        value = ToDisplay(test.FileName);
        break;
    default:
        value = test.Rating;
        break;
    }
    // Names the cell by its column and test, so the title in the second row reads "Title, test 2,
    // " and then the title itself.
    if (role == Qt::AccessibleTextRole)
        return Tr::tr("%1, test %2, %3")
            .arg(headerData(index.column(), Qt::Horizontal).toString())
            .arg(index.row() + 1)
            .arg(value.toString());
    return value;
}

QVariant TestTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case Title:
        return Tr::tr("Title");
    case FileName:
        return Tr::tr("File");
    default:
        return Tr::tr("Points");
    }
}

Qt::ItemFlags TestTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // An empty text means that the catalogue may be changed. It holds for the whole table, unlike
    // the questions, where each cell is asked.
    if (FDocument.CatalogueReadOnly().isEmpty())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TestTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int n = index.row() + 1;
    // The document's setters do the change and their result is passed on. The views follow through
    // the catalogue's reset signals, so nothing is emitted here.
    switch (index.column()) {
    case Title:
        return FDocument.SetTestTitle(n, value.toString());
    case FileName:
        return FDocument.SetTestFile(n, value.toString());
    default: {
        // Text that is not a whole number leaves ok false, and && then keeps SetTestRating from
        // being called: "12" is passed on as 12, while "abc" is refused and the old rating stays.
        bool ok = false;
        const int rating = value.toInt(&ok);
        return ok && FDocument.SetTestRating(n, rating);
    }
    }
}

// ---- The findings ---------------------------------------------------------------------------

FindingListModel::FindingListModel(QObject* parent) : QAbstractTableModel(parent)
{
}

// Keeps a copy, so the caller may change or drop its own list afterwards. The assignment has to
// stand inside the reset, because views must not ask for rows while the list is replaced.
void FindingListModel::SetFindings(const std::vector<QuizCheck::Finding>& findings)
{
    beginResetModel();
    FFindings = findings;
    endResetModel();
}

int FindingListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FFindings.size());
}

int FindingListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

namespace {

QString severityName(QuizCheck::Severity severity)
{
    switch (severity) {
    case QuizCheck::Severity::Error:
        return Tr::tr("error");
    case QuizCheck::Severity::Warning:
        return Tr::tr("warning");
    case QuizCheck::Severity::Note:
        return Tr::tr("note");
    }
    return QString();
}

} // namespace

QVariant FindingListModel::data(const QModelIndex& index, int role) const
{
    // Finding does not check its row, so this test has to come before it.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const QuizCheck::Finding& finding = Finding(index.row());
    // Both roles give the whole finding in one text, whichever column is asked, so that a message
    // cut off in a narrow column can be read in full.
    if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return QuizCheck::FormatFinding(finding);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case File:
        return finding.File;
    case Line:
        // Lines count from 1. A finding with 0 or less has no line to point to, and its cell stays
        // empty instead of showing a 0.
        return finding.Line > 0 ? QVariant(finding.Line) : QVariant();
    case Kind:
        return severityName(finding.Level);
    default:
        return finding.Message;
    }
}

QVariant FindingListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The rows get no numbers: the vertical header receives an empty variant, unlike in the two
    // models above.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case File:
        return Tr::tr("File");
    case Line:
        return Tr::tr("Line");
    case Kind:
        return Tr::tr("Kind");
    default:
        return Tr::tr("Problem");
    }
}

} // namespace QuizEditor
