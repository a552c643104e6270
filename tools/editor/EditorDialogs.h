// SPDX-License-Identifier: MIT
#pragma once
// Every question the editor puts to its user goes through Ask: a message box in the program,
// and whatever a test puts in its place (SetDialogHook), so that a test answers the questions
// and sees what was asked.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace QuizEditor {

// The answers a question offers, each a button of its own.
enum class Choice {
    Ok,
    Cancel,
    Save,
    Discard,
    Overwrite,
    Reload,
    SaveAsUtf8, // save the file in UTF-8 from now on
    GoBack,     // leave the text as it was
    Restore,    // take unsaved changes back
    CopyTrainer,
    ThisTest, // an export of the chosen test
    AllTests, // an export of every test
};

struct Question {
    enum class Kind { Information, Warning, Question, Error } Type = Kind::Information;
    QString Title;
    QString Text;
    QString Details;                // more of it, shown on request (a report, say)
    std::vector<Choice> Choices;    // the buttons; the first one is the default
    Choice Escape = Choice::Cancel; // what closing the box answers
};

using DialogHook = std::function<Choice(const Question&)>;

// Installs a hook that answers in place of the message boxes (none: the boxes); returns the
// hook that was in place, so that hooks nest.
DialogHook SetDialogHook(DialogHook hook);

// Asks the user (or the hook); a question without choices is a message with an Ok button.
Choice Ask(QWidget* parent, const Question& question);

// The text of a choice's button.
QString ChoiceText(Choice choice);

} // namespace QuizEditor
