// SPDX-License-Identifier: MIT
#include "EditorTestSupport.h"

#include "FolderDocument.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

EditorFolder::EditorFolder()
{
    EXPECT_TRUE(FDir.isValid());
}

QByteArray EditorFolder::Path() const
{
    return QFile::encodeName(FDir.path()) + '/';
}

// A failed assertion leaves this function, not the test that called it.
void EditorFolder::Write(const QByteArray& name, const QByteArray& bytes) const
{
    QFile file(QFile::decodeName(Path() + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.constData();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened and an empty one give the same result; Exists tells a missing file
// apart.
QByteArray EditorFolder::Read(const QByteArray& name) const
{
    QFile file(QFile::decodeName(Path() + name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool EditorFolder::Exists(const QByteArray& name) const
{
    return QFileInfo::exists(QFile::decodeName(Path() + name));
}

EditorAnswers::EditorAnswers(std::deque<QuizEditor::Choice> answers) : FAnswers(std::move(answers))
{
    // The hook holds this object's address, so it must be taken out before the object goes. With
    // several objects alive, the last one made must go first, or a hook to a dead object would be
    // put back.
    FPrevious = QuizEditor::SetDialogHook([this](const QuizEditor::Question& question) {
        FAsked.push_back(question);
        if (!FAnswers.empty()) {
            const QuizEditor::Choice answer = FAnswers.front();
            FAnswers.pop_front();
            return answer;
        }
        // The list is used up: the first choice offered is taken, or Ok for a question without
        // choices.
        return question.Choices.empty() ? QuizEditor::Choice::Ok : question.Choices.front();
    });
}

EditorAnswers::~EditorAnswers()
{
    QuizEditor::SetDialogHook(std::move(FPrevious));
}

PrivateDataHome::PrivateDataHome()
    : FPrevious(qgetenv("XDG_DATA_HOME")), FHad(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", Path());
}

PrivateDataHome::~PrivateDataHome()
{
    // A variable that was unset is removed again, since an empty value is not the same as none.
    if (FHad)
        qputenv("XDG_DATA_HOME", FPrevious);
    else
        qunsetenv("XDG_DATA_HOME");
}

QByteArray PrivateDataHome::Path() const
{
    return QFile::encodeName(FDir.path());
}

// Sections count from 1 and Count follows the list, so two tests give Count=2, [Test1] and
// [Test2]. Titles and file names go in unescaped.
QByteArray EditorCatalogue(const std::vector<std::pair<QByteArray, QByteArray>>& tests)
{
    QByteArray ini = "[Tests]\r\nTimeout=1\r\nCount=" + QByteArray::number(qsizetype(tests.size())) + "\r\nLimit=0\r\n";
    int n = 0;
    for (const auto& [title, file] : tests)
        ini += "[Test" + QByteArray::number(++n) + "]\r\nTitle=" + title + "\r\nFile=" + file + "\r\nRating=1\r\n";
    return ini;
}

void OpenFolder(QuizEditor::FolderDocument& document, const EditorFolder& folder)
{
    QString error;
    ASSERT_TRUE(document.Open(folder.Path(), error)) << error.toStdString();
}
