// SPDX-License-Identifier: MIT
#pragma once
// The models the window's views show: the questions of one file ("Otázky"), the catalogue's tests
// ("Testy") and the checker's findings ("Problémy"). The first two are over the document, and
// an edit through them is a step on its undo stack; none of them reads a file.

#include "Checker.h"

#include <QAbstractTableModel>
#include <vector>

namespace QuizEditor {

class FolderDocument;

class QuestionTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit QuestionTableModel(FolderDocument& document, QObject* parent = nullptr);

    // The question file shown (-1: none).
    void SetFile(int id);
    int File() const { return FFile; }
    // "Question", "Right answer", "Wrong answer 1" … "Wrong answer 4".
    static QString ColumnName(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool Shows(int id) const;

    FolderDocument& FDocument;
    int FFile = -1;
};

class TestTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Title, FileName, Points, Columns };

    explicit TestTableModel(FolderDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    FolderDocument& FDocument;
};

class FindingListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { File, Line, Kind, Message, Columns };

    explicit FindingListModel(QObject* parent = nullptr);

    void SetFindings(const std::vector<QuizCheck::Finding>& findings);
    const QuizCheck::Finding& Finding(int row) const { return FFindings[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<QuizCheck::Finding> FFindings;
};

} // namespace QuizEditor
