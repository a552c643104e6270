// SPDX-License-Identifier: MIT
#include "Trace.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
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

// Where the window's controls stand once the events of a focus change or a new page are done
// (a scroll that follows the focus among them): the part of the window where its controls
// show, then the page on show and each control of it that is visible, and an end line.
void placeLines(QWidget* client)
{
    QWidget* area = client->parentWidget();
    const bool scrolls = area && qobject_cast<QAbstractScrollArea*>(area->parentWidget());
    line(QStringLiteral("view %1").arg(geometryOf(scrolls ? area : client)));
    for (QWidget* page : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!page->isVisible() || page->objectName().isEmpty())
            continue;
        line(QStringLiteral("place %1 %2").arg(page->objectName(), geometryOf(page)));
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible() && !control->objectName().isEmpty())
                line(QStringLiteral("place %1 %2").arg(control->objectName(), geometryOf(control)));
        }
    }
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == client->window())
        line(QStringLiteral("focused %1 %2").arg(focus->objectName(), geometryOf(focus)));
    line(QStringLiteral("placed"));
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
            if (page)
                PlaceLater();
        }
        return false;
    }

    // The place lines, once the events now under way are done; one block for many changes.
    void PlaceLater()
    {
        if (FPlacePending || !FClient)
            return;
        FPlacePending = true;
        QTimer::singleShot(0, this, [this] {
            FPlacePending = false;
            if (FClient)
                placeLines(FClient);
        });
    }

private:
    QWidget* FWindow;
    QPointer<QWidget> FClient;
    bool FPlacePending = false;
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
    auto* watcher = new Watcher(window, client);
    qApp->installEventFilter(watcher);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        QObject::connect(button, &QAbstractButton::clicked, window,
                         [button] { line(QStringLiteral("click ") + button->objectName()); });
    }
    QObject::connect(qApp, &QApplication::focusChanged, window, [watcher](QWidget*, QWidget* now) {
        if (!now)
            return;
        line(QStringLiteral("focus %1 %2").arg(now->objectName(), geometryOf(now)));
        watcher->PlaceLater();
    });
}

} // namespace Trace
