// SPDX-License-Identifier: MIT
#include "Forms.h"

#include "Application.h"
#include "Controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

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

namespace {

// The scroll area around the client area of a window too big for its screen. It takes no
// focus of its own, so the window's tab order stays as it is. Whenever the focus moves (by Tab,
// or given by the program, as to the green answer in the pause) it scrolls to the position
// nearest the top that shows the control that has the focus whole (with its focus line): what
// stands above the control (a page's heading, the counters, the question above its answers)
// then stays in view as far as the height allows, and Tab back to a control high on the page
// brings back what was above it. A control taller than the view shows from its top. Qt's own
// scroll area scrolls only for Tab and by the least that shows the control from where it is,
// so the question went out of view for good once "Další" had the focus.
class TClientScroller : public QScrollArea {
public:
    explicit TClientScroller(QWidget* parent) : QScrollArea(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && widget() && widget()->isAncestorOf(now))
                ShowFromTop(now);
        });
    }

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

private:
    void ShowFromTop(QWidget* control)
    {
        const QRect at(control->mapTo(widget(), QPoint(0, 0)), control->size());
        const int view = viewport()->height();
        const int showsBottom = at.bottom() + 1 + FocusMargin - view;
        const int showsTop = at.top() - FocusMargin;
        // (Never sideways: the client area is made as narrow as the view.)
        verticalScrollBar()->setValue(std::max(0, std::min(showsBottom, showsTop)));
    }

    static constexpr int FocusMargin = 2;
};

} // namespace

namespace {

constexpr int ListMargin = 3;     // between a list shortened for a small screen and the view's edge
constexpr int MinListHeight = 40; // a few of its lines still show

} // namespace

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
        FScrollArea = new TClientScroller(this);
        FScrollArea->setObjectName(QStringLiteral("clientScroller"));
        FScrollArea->setFrameShape(QFrame::NoFrame);
        FScrollArea->setWidgetResizable(true);
        FScrollArea->setWidget(takeCentralWidget());
        setCentralWidget(FScrollArea);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(std::min(width(), room.width()), std::min(FClientHeight + MenuHeight(), room.height()));
        // Where only the vertical scroll bar makes the client area too wide, the area gives up
        // the bar's width (the anchored controls narrow a little) rather than scroll sideways.
        if (FClientHeight + MenuHeight() > room.height()) {
            const int bar = FScrollArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FScrollArea);
            const int designWidth = FClient->minimumWidth();
            FClient->setMinimumWidth(std::max(designWidth - bar, std::min(designWidth, width() - bar)));
        }
        // A list scrolls by itself: it need not reach below the view, and ending inside it, it
        // shows whole together with its page's heading.
        const int shown = std::min(FClientHeight + MenuHeight(), room.height()) - MenuHeight();
        for (QWidget* widget : FClient->findChildren<QWidget*>()) {
            auto* list = dynamic_cast<TListBox*>(widget);
            if (!list)
                continue;
            const int top = list->mapTo(FClient, QPoint(0, 0)).y();
            const int bottom = shown - ListMargin;
            if (top + list->height() > bottom)
                list->resize(list->width(), std::max(MinListHeight, bottom - top));
        }
    } else if (width() > room.width()) {
        resize(std::max(minimumWidth(), room.width()), height());
    }
    const QSize outer = size() + frame;
    QPoint topLeft = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
    topLeft.setX(
        std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())));
    topLeft.setY(
        std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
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
