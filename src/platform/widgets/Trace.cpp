// SPDX-License-Identifier: MIT
#include "Trace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <cstdio>

namespace {

QString geometryOf(const QWidget* w)
{
    const qreal ratio = w->devicePixelRatioF();
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    return QStringLiteral("%1 %2 %3 %4")
        .arg(qRound(r.x() * ratio))
        .arg(qRound(r.y() * ratio))
        .arg(qRound(r.width() * ratio))
        .arg(qRound(r.height() * ratio));
}

void line(const QString& text)
{
    std::fprintf(stderr, "quiz-trace: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

// Sees the window's activation and the showing of its pages and drop-down menus.
class Watcher : public QObject {
public:
    Watcher(QWidget* window, QWidget* client) : QObject(window), FWindow(window), FClient(client) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == FWindow) {
            line(QStringLiteral("active"));
        } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const bool page = FClient && w->parentWidget() == FClient;
            if ((page || qobject_cast<QMenu*>(w)) && !w->objectName().isEmpty())
                line(QStringLiteral("show %1 %2").arg(w->objectName(), geometryOf(w)));
        }
        return false;
    }

private:
    QWidget* FWindow;
    QPointer<QWidget> FClient;
};

} // namespace

namespace Trace {

bool Enabled()
{
    return !qEnvironmentVariableIsEmpty("QUIZ_TRACE");
}

void WatchWindow(QWidget* window)
{
    if (!Enabled())
        return;
    auto* client = window->findChild<QWidget*>(QStringLiteral("client"));
    qApp->installEventFilter(new Watcher(window, client));
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        QObject::connect(button, &QAbstractButton::clicked, window,
                         [button] { line(QStringLiteral("click ") + button->objectName()); });
    }
    QObject::connect(qApp, &QApplication::focusChanged, window, [](QWidget*, QWidget* now) {
        if (now)
            line(QStringLiteral("focus %1 %2").arg(now->objectName(), geometryOf(now)));
    });
}

} // namespace Trace
