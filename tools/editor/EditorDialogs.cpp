// SPDX-License-Identifier: MIT
#include "EditorDialogs.h"

#include "EditorTexts.h"
#include "EditorTrace.h"

#include <QMessageBox>
#include <QPushButton>
#include <map>
#include <utility>

namespace QuizEditor {

namespace {

// The one place where the hook is kept, made on first use. An empty function means that Ask shows
// message boxes.
DialogHook& installedHook()
{
    static DialogHook hook;
    return hook;
}

QMessageBox::Icon iconOf(Question::Kind kind)
{
    switch (kind) {
    case Question::Kind::Information:
        return QMessageBox::Information;
    case Question::Kind::Warning:
        return QMessageBox::Warning;
    case Question::Kind::Question:
        return QMessageBox::Question;
    case Question::Kind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The role tells Qt how to place the button in the platform's usual order. It does not decide the
// answer: Ask finds that by the button itself. A new choice falls under AcceptRole unless it is
// named here.
QMessageBox::ButtonRole roleOf(Choice choice)
{
    switch (choice) {
    case Choice::Cancel:
    case Choice::GoBack:
        return QMessageBox::RejectRole;
    case Choice::Discard:
        return QMessageBox::DestructiveRole;
    default:
        return QMessageBox::AcceptRole;
    }
}

} // namespace

// Hands back the previous hook, which the caller installs again when done. Passing an empty
// function brings the message boxes back.
DialogHook SetDialogHook(DialogHook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

QString ChoiceText(Choice choice)
{
    // The "&" marks the letter that works as the button's keyboard shortcut, as Alt+S for "&Save".
    switch (choice) {
    case Choice::Ok:
        return Tr::tr("OK");
    case Choice::Cancel:
        return Tr::tr("Cancel");
    case Choice::Save:
        return Tr::tr("&Save");
    case Choice::Discard:
        return Tr::tr("&Discard changes");
    case Choice::Overwrite:
        return Tr::tr("&Overwrite");
    case Choice::Reload:
        return Tr::tr("&Reload from disk");
    case Choice::SaveAsUtf8:
        return Tr::tr("Save the file in &UTF-8");
    case Choice::GoBack:
        return Tr::tr("&Go back");
    case Choice::Restore:
        return Tr::tr("&Restore the changes");
    case Choice::CopyTrainer:
        return Tr::tr("&Copy the trainer into the folder");
    case Choice::ThisTest:
        return Tr::tr("&This test");
    case Choice::AllTests:
        return Tr::tr("&All tests of the folder");
    }
    return QString();
}

Choice Ask(QWidget* parent, const Question& question)
{
    // The hook answers before a box is built or a trace line written, so nothing waits for a user
    // while one is installed.
    if (installedHook())
        return installedHook()(question);
    EditorTrace::Line(QStringLiteral("dialog ") + question.Title);
    QMessageBox box(iconOf(question.Type), question.Title, question.Text, QMessageBox::NoButton, parent);
    box.setDetailedText(question.Details);
    // An empty list becomes a single Ok, which also keeps choices.front() below valid.
    std::vector<Choice> choices = question.Choices.empty() ? std::vector<Choice>{Choice::Ok} : question.Choices;
    std::map<QAbstractButton*, Choice> buttons;
    for (const Choice choice : choices) {
        QPushButton* button = box.addButton(ChoiceText(choice), roleOf(choice));
        // The name carries the number of the enumerator: Save is 2, so its button is "choice2".
        // Reordering Choice changes these names.
        button->setObjectName(QStringLiteral("choice%1").arg(static_cast<int>(choice))); // for the trace
        buttons[button] = choice;
        if (choice == choices.front())
            box.setDefaultButton(button);
        // Escape may be missing from the choices, as its default Cancel is from a message with
        // only Ok. No escape button is set then, and QMessageBox takes a sole button for it.
        if (choice == question.Escape)
            box.setEscapeButton(button);
    }
    box.exec();
    // clickedButton can be null or a button that is not in the map; the answer is then Escape, so
    // a caller always gets a usable choice.
    const auto clicked = buttons.find(box.clickedButton());
    return clicked != buttons.end() ? clicked->second : question.Escape;
}

} // namespace QuizEditor
