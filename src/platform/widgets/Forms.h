// SPDX-License-Identifier: MIT
#pragma once
// The form: a main window whose client area (below the menu bar) holds controls at fixed
// positions. Sizes are given as the outer size of a window with a classic frame; the frame
// itself belongs to the window manager, so the client area is the outer size less
// FrameWidth and FrameHeight.

#include "Components.h"
#include "Keys.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

class QScrollArea;

class TForm : public QMainWindow, public TComponent {
public:
    // The classic window frame: 4-pixel borders and a 19-pixel caption, plus the menu line.
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 46;

    TForm(TComponent* AOwner, const QString& name);

    // The parent for the form's controls.
    QWidget* Client() const { return FClient; }

    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    void SetOuterSize(int width, int height);
    // The outer height cannot change; the width has a lower bound only.
    void SetConstraints(int minWidth, int fixedHeight);

    void Close() { close(); }

    // Places the window within the available area of a screen: centred, at its own size where
    // that fits. Where it does not, the window shrinks to the area and its client area scrolls,
    // so that the menus and every control stay within reach. Done at the first showing.
    void FitOnScreen(const QRect& available);
    // The client area scrolls because the screen was too small for the window.
    bool Scrolls() const { return FScrollArea != nullptr; }

    // The window's keys. A key press travels from the control that has the focus up to the
    // window, as an ordinary key event that assistive technology sees too; a key that no
    // control used reaches the window, which gives it to the control that claimed it. A
    // claim acts only while its control is visible and enabled, as a click would; a key held
    // down acts once. Enter presses the push button that has the focus, if one has it, before
    // any claim.
    void ClaimKey(const TKey& key, QWidget* control, std::function<void()> press);
    // Whether the key would act now: a control that has a use of its own for it (an arrow
    // that scrolls) passes it on to the window instead.
    bool ClaimsKey(const QKeyEvent& event) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct TKeyClaim {
        TKey Key;
        QPointer<QWidget> Control;
        std::function<void()> Press;
    };
    const TKeyClaim* ActiveClaim(const QKeyEvent& event) const;
    QWidget* FocusedButton() const;

    int MenuHeight() const;
    QSize FrameMargins() const;

    QWidget* FClient;
    QScrollArea* FScrollArea = nullptr;
    int FClientHeight = 0;
    bool FShownOnce = false;
    std::vector<TKeyClaim> FKeyClaims;
};
