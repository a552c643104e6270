// SPDX-License-Identifier: MIT
#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QPointer>
#include <QTranslator>

namespace Application {

QString TitleFromExecutable(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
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

QFont DesignFont()
{
    // The layout is measured for "MS Sans Serif" at 11 pixels, which Linux does not have; its
    // stand-in is named directly, as matching a missing family through a chain of substitutes
    // would cost the start-up a noticeable share of its time. Liberation Sans comes with the
    // program's package; where it is missing, the system's usual sans-serif font takes its
    // place. Latin text needs no shaping (no kerning at this size), which makes laying out a
    // long text take a third of the time.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal); // set, so that a bold or italic desktop font stays out
    font.setStyle(QFont::StyleNormal);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void InitFont()
{
    QGuiApplication::setFont(DesignFont());
}

void LoadTranslations(const QLocale& locale)
{
    // Owned by the application object; the pointer clears itself when the object goes.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString name = locale.language() == QLocale::Czech ? QStringLiteral("quiz_cs") : QStringLiteral("quiz_en");
    if (!translator->load(name, QStringLiteral(":/i18n")) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return;
    }
    installed = translator;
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
            HandleException(Exception(QCoreApplication::translate("Application", "Unknown error")));
        } catch (...) {
        }
    }
}

} // namespace Application
