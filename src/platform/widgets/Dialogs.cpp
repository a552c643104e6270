// SPDX-License-Identifier: MIT
#include "Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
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

// The text as the box shows it, so that the box never grows beyond the screen: a run
// without spaces (a long file name) longer than a few lines loses its middle to "…", and
// what is left gets a place to wrap (a zero-width space) every so often. Only what is shown
// changes; a screen reader gets the whole text.
QString fitted(const QString& text)
{
    constexpr int kLine = 40;
    constexpr int kKeep = 2 * kLine; // at each end of a run that is cut
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        QString run = text.mid(i, end - i);
        if (run.size() > 3 * kKeep)
            run = run.left(kKeep) + QChar(0x2026) + run.right(kKeep);
        for (qsizetype k = 0; k < run.size(); k += kLine) {
            if (k > 0)
                shown += QChar(0x200B);
            shown += run.mid(k, kLine);
        }
        for (i = end; i < text.size() && text[i].isSpace(); ++i)
            shown += text[i];
    }
    return shown;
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
    QMessageBox box(iconFor(dialog.Kind), dialog.Caption, fitted(dialog.Text),
                    dialog.Kind == TDialogKind::Error ? QMessageBox::Cancel : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(dialog.Caption);
    box.setAccessibleDescription(dialog.Text);
    // Centre on the screen rather than on the parent window, and keep the box on it.
    box.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        QPoint topLeft = available.center() - box.rect().center();
        topLeft.setX(std::max(topLeft.x(), available.left()));
        topLeft.setY(std::max(topLeft.y(), available.top()));
        box.move(topLeft);
    }
    box.exec();
}

void ShowErrorDialog(const QString& text)
{
    ShowDialog({TDialogKind::Error, QStringLiteral("Error"), text});
}
