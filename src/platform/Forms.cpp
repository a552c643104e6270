// SPDX-License-Identifier: MIT
#include "platform/Forms.h"

#include "platform/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <QShowEvent>

TForm::TForm(TComponent* AOwner, const QString& name)
    : QMainWindow(nullptr), TComponent(AOwner), FClient(new QWidget(this))
{
    SetName(name);
    setObjectName(name);
    // The fixed layout (a window 356 pixels high, text boxes two lines high) is measured for
    // this font: a larger font that a desktop sets for all programs would push texts into one
    // another or cut them. The window keeps it; QT_SCALE_FACTOR enlarges text and layout alike.
    setFont(Application::DesignFont());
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
    if (QScreen* screen = this->screen())
        FitOnScreen(screen->availableGeometry());
}

// The frame around the window's client area and menu: the window system's, once it is
// known, else the classic frame the layout is measured for.
QSize TForm::FrameMargins() const
{
    const QSize known = frameGeometry().size() - size();
    if (known.width() > 0 || known.height() > 0)
        return known;
    return {FrameWidth, FrameHeight - 19}; // the menu line is part of the window itself
}

void TForm::FitOnScreen(const QRect& available)
{
    const QSize frame = FrameMargins();
    const QSize room = available.size() - frame;
    if (!FScrollArea && (minimumWidth() > room.width() || height() > room.height())) {
        // Too small a screen for the window: its client area goes into a scroll area, and the
        // window takes the size of the screen.
        FScrollArea = new QScrollArea(this);
        FScrollArea->setObjectName(QStringLiteral("clientScroller"));
        FScrollArea->setFrameShape(QFrame::NoFrame);
        FScrollArea->setWidgetResizable(true);
        FScrollArea->setWidget(takeCentralWidget());
        setCentralWidget(FScrollArea);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(std::min(width(), room.width()), std::min(FClientHeight + MenuHeight(), room.height()));
    } else if (width() > room.width()) {
        resize(std::max(minimumWidth(), room.width()), height());
    }
    const QSize outer = size() + frame;
    QPoint topLeft = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
    topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())));
    topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
    move(topLeft);
}

void TForm::ClaimKey(const TKey& key, QWidget* control, std::function<void()> press)
{
    FKeyClaims.push_back({key, control, std::move(press)});
}

const TForm::TKeyClaim* TForm::ActiveClaim(const QKeyEvent& event) const
{
    for (const TKeyClaim& claim : FKeyClaims) {
        if (claim.Control && claim.Control->isVisible() && claim.Control->isEnabled() && claim.Key.Matches(event))
            return &claim;
    }
    return nullptr;
}

// The push button of this window that has the focus and could be pressed, if any.
QWidget* TForm::FocusedButton() const
{
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (button && button->window() == this && button->isVisible() && button->isEnabled())
        return button;
    return nullptr;
}

bool TForm::ClaimsKey(const QKeyEvent& event) const
{
    return ActiveClaim(event) != nullptr;
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    QWidget* focusedButton = TKey::Enter().Matches(*event) ? FocusedButton() : nullptr;
    const TKeyClaim* claim = focusedButton ? nullptr : ActiveClaim(*event);
    if (!focusedButton && !claim) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return; // one press, one answer, however long the key is held
    if (focusedButton)
        static_cast<QPushButton*>(focusedButton)->click();
    else
        claim->Press();
}
