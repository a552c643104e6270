// SPDX-License-Identifier: MIT
#include "Application.h"

#include "Dialogs.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Application {

QString TitleFromExecutable(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // Cuts at the first full stop, not the last: "QUIZ.v2.exe" becomes "QUIZ" and then "Quiz". The
    // first letter keeps its case.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString Title()
{
    return TitleFromExecutable(QCoreApplication::applicationFilePath());
}

QString ExceptionText(const QString& message)
{
    if (message.endsWith(QLatin1Char('.')))
        return message;
    return message + QLatin1Char('.');
}

void HandleException(const std::exception& e)
{
    QString message;
    // The program's own exceptions carry their text as a QString; what() of others is bytes, read
    // in the system's local encoding.
    if (auto* ours = dynamic_cast<const Exception*>(&e))
        message = ours->Message();
    else
        message = QString::fromLocal8Bit(e.what());
    ShowDialog({TDialogKind::Exception, Title(), ExceptionText(message)});
}

void Dispatch(const TNotifyEvent& handler, TObject* sender) noexcept
{
    if (!handler)
        return;
    // An exception leaving a noexcept function ends the program, so the calls that show the
    // message, which may throw themselves, have their own try blocks.
    try {
        handler(sender);
    } catch (const std::exception& e) {
        try {
            HandleException(e);
        } catch (...) {
            // Showing the message failed too; there is nothing left to tell the user with.
        }
    } catch (...) {
        try {
            // A thrown value that is no std::exception has no text to read, so a substitute takes
            // the same path to the message box.
            HandleException(Exception(QCoreApplication::translate("Application", "Unknown error")));
        } catch (...) {
        }
    }
}

} // namespace Application
