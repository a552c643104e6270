#include "platform/Forms.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>

TForm::TForm(TComponent* AOwner, const QString& name)
    : QMainWindow(nullptr), TComponent(AOwner), FClient(new QWidget(this))
{
    SetName(name);
    setObjectName(name);
    FClient->setObjectName(QStringLiteral("client"));
    setCentralWidget(FClient);
}

int TForm::MenuHeight() const
{
    const auto* bar = qobject_cast<QMenuBar*>(menuWidget());
    return bar ? bar->sizeHint().height() : 0;
}

void TForm::SetOuterSize(int width, int height)
{
    FClientHeight = height - FrameHeight;
    FClient->resize(width - FrameWidth, FClientHeight);
    resize(width - FrameWidth, FClientHeight + MenuHeight());
}

void TForm::SetConstraints(int minWidth, int fixedHeight)
{
    const int clientMinWidth = minWidth - FrameWidth;
    FClientHeight = fixedHeight - FrameHeight;
    FClient->setFixedHeight(FClientHeight);
    FClient->setMinimumWidth(clientMinWidth);
    setMinimumWidth(clientMinWidth);
    setFixedHeight(FClientHeight + MenuHeight());
}

void TForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    // The menu bar knows its real height only once it is polished; fix the height again.
    if (FClientHeight > 0)
        setFixedHeight(FClientHeight + MenuHeight());
    if (QScreen* screen = this->screen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}
