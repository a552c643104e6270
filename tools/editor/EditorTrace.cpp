// SPDX-License-Identifier: MIT
#include "EditorTrace.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace QuizEditor::EditorTrace {

namespace {

// Reports a window's activation and its focus moves as lines on the standard error output.
// WatchWindow hangs two sources on the window, an event filter and a connection to the
// application's focus changes, and both end in Line, which asks Enabled anew for each line. The
// watcher is the window's child and goes with it.
class ActivationWatcher : public QObject {
public:
    explicit ActivationWatcher(QWidget* window) : QObject(window), FWindow(window) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == FWindow)
            Line(QStringLiteral("active"));
        return false;
    }

private:
    QWidget* FWindow;
};

} // namespace

bool Enabled()
{
    return !qEnvironmentVariableIsEmpty("QUIZ_TRACE");
}

void Line(const QString& text)
{
    if (!Enabled())
        return;
    std::fprintf(stderr, "quiz-editor-trace: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

QString GeometryOf(const QWidget* widget)
{
    // Qt measures widgets in device-independent units, the trace in pixels: at a ratio of 1.5 a
    // width of 600 comes out as 900.
    const qreal ratio = widget->devicePixelRatioF();
    const QRect r(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return QStringLiteral("%1 %2 %3 %4")
        .arg(qRound(r.x() * ratio))
        .arg(qRound(r.y() * ratio))
        .arg(qRound(r.width() * ratio))
        .arg(qRound(r.height() * ratio));
}

void WatchWindow(QWidget* window)
{
    if (!Enabled())
        return;
    window->installEventFilter(new ActivationWatcher(window));
    QObject::connect(qApp, &QApplication::focusChanged, window, [](QWidget*, QWidget* now) {
        if (now)
            Line(QStringLiteral("focus %1 %2").arg(now->objectName(), GeometryOf(now)));
    });
}

} // namespace QuizEditor::EditorTrace
