// SPDX-License-Identifier: MIT
#pragma once
// What the editor's tests share: a folder of files in a temporary directory, and the editor's
// questions answered from a list while every question asked is kept.

#include "EditorDialogs.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <vector>

namespace QuizEditor {
class FolderDocument;
}

// A folder in a temporary directory, with the files written into it.
class EditorFolder {
public:
    EditorFolder();
    QByteArray Path() const; // with a trailing "/"
    void Write(const QByteArray& name, const QByteArray& bytes) const;
    QByteArray Read(const QByteArray& name) const;
    bool Exists(const QByteArray& name) const;

private:
    QTemporaryDir FDir;
};

// Answers the editor's questions with the choices given, one after the other (then the first
// choice each question offers), and keeps every question asked, while the object lives.
class EditorAnswers {
public:
    explicit EditorAnswers(std::deque<QuizEditor::Choice> answers = {});
    ~EditorAnswers();
    EditorAnswers(const EditorAnswers&) = delete;
    EditorAnswers& operator=(const EditorAnswers&) = delete;

    void Then(QuizEditor::Choice answer) { FAnswers.push_back(answer); }
    const std::vector<QuizEditor::Question>& Asked() const { return FAsked; }
    void Clear() { FAsked.clear(); }

private:
    std::deque<QuizEditor::Choice> FAnswers;
    std::vector<QuizEditor::Question> FAsked;
    QuizEditor::DialogHook FPrevious;
};

// A data folder of the user's own ($XDG_DATA_HOME) in a temporary directory while it lives,
// where the editor keeps unsaved changes.
class PrivateDataHome {
public:
    PrivateDataHome();
    ~PrivateDataHome();
    PrivateDataHome(const PrivateDataHome&) = delete;
    PrivateDataHome& operator=(const PrivateDataHome&) = delete;
    QByteArray Path() const;

private:
    QTemporaryDir FDir;
    QByteArray FPrevious;
    bool FHad;
};

// A catalogue of tests (title, file), the settings at their defaults, lines ended by CR LF.
QByteArray EditorCatalogue(const std::vector<std::pair<QByteArray, QByteArray>>& tests);

// Opens the folder in the document; fails the test when it cannot.
void OpenFolder(QuizEditor::FolderDocument& document, const EditorFolder& folder);
