#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <utility>

namespace {

TDialogHook& dialogHook()
{
    static TDialogHook hook;
    return hook;
}

QMessageBox::Icon iconFor(TDialogKind kind)
{
    switch (kind) {
    case TDialogKind::Error:
    case TDialogKind::Exception:
        return QMessageBox::Critical;
    case TDialogKind::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

TDialogHook SetDialogHook(TDialogHook hook)
{
    return std::exchange(dialogHook(), std::move(hook));
}

void ShowDialog(const TDialog& dialog)
{
    if (dialogHook()) {
        dialogHook()(dialog);
        return;
    }
    QMessageBox box(iconFor(dialog.Kind), dialog.Caption, dialog.Text,
                    dialog.Kind == TDialogKind::Error ? QMessageBox::Cancel : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(dialog.Caption);
    box.setAccessibleDescription(dialog.Text);
    // Centre on the screen rather than on the parent window.
    box.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
}

void ShowErrorDialog(const QString& text)
{
    ShowDialog({TDialogKind::Error, QStringLiteral("Error"), text});
}
