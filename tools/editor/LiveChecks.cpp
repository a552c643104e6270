// SPDX-License-Identifier: MIT
#include "LiveChecks.h"

#include "FolderChecks.h"
#include "FolderDocument.h"

#include "TextCodec.h"

#include <QMetaObject>
#include <set>
#include <utility>

namespace QuizEditor {

// Keeps a list of findings on the open folder in step with the editor. A change to a question file
// that a test names is checked at once on the calling thread, and each change also asks for a
// check of the whole folder on a worker thread. Merge joins the two results into FFindings, and
// findingsChanged then tells listeners. FGeneration counts content changes and FRun counts full
// checks, so a late result can be told from a current one.
LiveChecks::LiveChecks(FolderDocument& document, QFont trainerFont, QObject* parent)
    : QObject(parent), FDocument(document), FFont(std::move(trainerFont))
{
    connect(&document, &FolderDocument::contentChanged, this, &LiveChecks::Changed);
    connect(&document, &FolderDocument::opened, this, [this] {
        ++FGeneration;
        FQuick.clear();
        FFull.clear();
        Merge();
        emit findingsChanged();
        StartFullCheck();
    });
}

LiveChecks::~LiveChecks()
{
    // Destroying a std::thread that is still joinable ends the program, so this waits for a
    // running check to finish.
    if (FThread.joinable())
        FThread.join();
}

QuizCheck::FolderContent LiveChecks::Content() const
{
    // Unsaved bytes are laid over the folder, so the checks see the document as edited.
    QuizCheck::FolderContent content(FDocument.Folder());
    for (FolderDocument::Unsaved& file : FDocument.UnsavedFiles())
        content.SetContent(file.Name, std::move(file.Bytes));
    return content;
}

void LiveChecks::CheckNow()
{
    if (FThread.joinable())
        FThread.join();
    FRunning = false;
    // This check reads the current content, so a rerun asked for earlier is no longer needed.
    FAgain = false;
    ++FRun; // a run that was under way reports too late
    FFull = QuizCheck::CheckFolder(Content(), FFont);
    FFullGeneration = FGeneration;
    FQuick.clear();
    Merge();
    emit findingsChanged();
}

void LiveChecks::Changed(int file)
{
    ++FGeneration;
    // The catalogue (-1) and a file no test names both give 0 and wait for the full check.
    const int test = file >= 0 ? FDocument.TestOfFile(file) : 0;
    if (test > 0) {
        const QString shown = ToDisplay(FDocument.Test(test).FileName);
        FQuick[shown] = {QuizCheck::CheckTestFile(Content(), test, FFont), FGeneration};
        Merge();
        emit findingsChanged();
    }
    StartFullCheck();
}

void LiveChecks::StartFullCheck()
{
    if (FRunning) {
        // However many changes arrive during a run, they lead to one rerun, started by
        // FullCheckDone.
        FAgain = true;
        return;
    }
    if (FThread.joinable())
        FThread.join();
    FRunning = true;
    const quint64 generation = FGeneration;
    const quint64 run = ++FRun;
    // The thread works on its own copy of the folder's content and of the font; it hands its
    // findings to this object's thread, which drops them if this object is gone by then.
    FThread = std::thread([this, content = Content(), font = FFont, generation, run]() mutable {
        std::vector<QuizCheck::Finding> findings = QuizCheck::CheckFolder(content, font);
        QMetaObject::invokeMethod(
            this,
            [this, findings = std::move(findings), generation, run]() mutable {
                FullCheckDone(std::move(findings), generation, run);
            },
            Qt::QueuedConnection);
    });
}

void LiveChecks::FullCheckDone(std::vector<QuizCheck::Finding> findings, quint64 generation, quint64 run)
{
    if (run != FRun)
        return;
    FRunning = false;
    if (FThread.joinable())
        FThread.join();
    FFull = std::move(findings);
    FFullGeneration = generation;
    // A full check started at generation 5 replaces quick results up to 5; one made at 6 saw newer
    // content and stays.
    for (auto quick = FQuick.begin(); quick != FQuick.end();) {
        if (quick->second.Generation <= generation)
            quick = FQuick.erase(quick);
        else
            ++quick;
    }
    Merge();
    emit findingsChanged();
    if (FAgain) {
        FAgain = false;
        StartFullCheck();
    }
}

// The whole folder's findings, each file checked quickly since in their place.
void LiveChecks::Merge()
{
    FFindings.clear();
    std::set<QString> placed;
    for (const QuizCheck::Finding& finding : FFull) {
        // The first old finding of a quickly checked file brings in all its quick ones, and its
        // later old ones are skipped: three old and one new leave one.
        const auto quick = FQuick.find(finding.File);
        if (quick == FQuick.end()) {
            FFindings.push_back(finding);
        } else if (placed.insert(finding.File).second) {
            FFindings.insert(FFindings.end(), quick->second.Findings.begin(), quick->second.Findings.end());
        }
    }
    // Files with quick findings but none in the full check had no place above, so they are added
    // here.
    for (const auto& [file, quick] : FQuick) {
        if (!placed.count(file))
            FFindings.insert(FFindings.end(), quick.Findings.begin(), quick.Findings.end());
    }
    QuizCheck::GroupByFile(FFindings);
}

} // namespace QuizEditor
