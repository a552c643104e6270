// SPDX-License-Identifier: MIT
#pragma once
// Every message box of the program goes through ShowDialog, so that tests can record
// dialogs instead of showing them (a real modal box would hang an offscreen test).

#include <QString>
#include <functional>

enum class TDialogKind {
    Error,       // a file could not be opened: caption "Error", one "Cancel" button, error icon
    Exception,   // the application's exception handler: OK button, stop icon
    Information, // a notice to the user: OK button, information icon
};

struct TDialog {
    TDialogKind Kind;
    QString Caption;
    QString Text;
};

using TDialogHook = std::function<void(const TDialog&)>;

// Shows a modal, centred message box (or hands it to the hook when one is installed).
void ShowDialog(const TDialog& dialog);

// The error dialog for a file that cannot be opened.
void ShowErrorDialog(const QString& text);

// Tests only: route dialogs to a hook instead of the screen; an empty hook restores the
// screen. Returns the hook that was in place, so that seams can nest.
TDialogHook SetDialogHook(TDialogHook hook);
