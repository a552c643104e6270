// SPDX-License-Identifier: MIT
#pragma once
// The checker's findings for the folder as it stands in the editor, unsaved content included:
// quiz-check's own checks (CheckFolder) over a FolderContent that holds the editor's files. A
// check of a large folder takes longer than a frame, so after each change the changed question
// file alone is checked at once (CheckTestFile, about a millisecond for 1000 questions), and
// the whole folder in a thread of its own; its findings replace the quick ones when it ends.
// The texts are measured in the trainer's font, not the editor's.

#include "Checker.h"
#include "FolderContent.h"

#include <QFont>
#include <QObject>
#include <map>
#include <thread>
#include <vector>

namespace QuizEditor {

class FolderDocument;

class LiveChecks : public QObject {
    Q_OBJECT

public:
    LiveChecks(FolderDocument& document, QFont trainerFont, QObject* parent = nullptr);
    ~LiveChecks() override;

    // The findings as they are now: the whole folder's, with those of files changed since its
    // check began replaced by their own quick ones.
    const std::vector<QuizCheck::Finding>& Findings() const { return FFindings; }
    // The folder with the editor's unsaved files.
    QuizCheck::FolderContent Content() const;
    // A check of the whole folder under way.
    bool Busy() const { return FRunning; }
    // Checks the whole folder now, in this thread (after opening, and for the tests).
    void CheckNow();

signals:
    void findingsChanged();

private:
    void Changed(int file);
    void StartFullCheck();
    void FullCheckDone(std::vector<QuizCheck::Finding> findings, quint64 generation, quint64 run);
    void Merge();

    FolderDocument& FDocument;
    QFont FFont;
    quint64 FGeneration = 0; // changes so far
    std::vector<QuizCheck::Finding> FFull;
    quint64 FFullGeneration = 0; // the changes the full findings saw
    // The quick findings of a file (its name as findings show it), and the change they saw.
    struct Quick {
        std::vector<QuizCheck::Finding> Findings;
        quint64 Generation = 0;
    };
    std::map<QString, Quick> FQuick;
    std::vector<QuizCheck::Finding> FFindings;
    std::thread FThread;
    bool FRunning = false;
    bool FAgain = false; // a change came during the run
    quint64 FRun = 0;    // the run whose findings are awaited
};

} // namespace QuizEditor
