// SPDX-License-Identifier: MIT
#pragma once
// Controls of the form: each class is the Qt widget itself plus the TComponent side, so a
// sender can be tested with dynamic_cast and Qt's parent-child tree owns the control.
// Geometry is in pixels of a 96-dpi layout, relative to the parent; Qt scales it on high-dpi
// screens.

#include "Components.h"
#include "Graphics.h"
#include "Keys.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPushButton>

class QGroupBox;
class QListView;
class TDescribedLines;

enum TAnchor : unsigned {
    akLeft = 1,
    akTop = 2,
    akRight = 4,
};
using TAnchors = unsigned;

// Colours the window unit sets on memos.
inline const QColor clWhite{255, 255, 255};
inline const QColor clGreen{0, 128, 0};

// The contrast ratio of two colours as the web's accessibility guidelines define it, from
// 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// Black or white, whichever reads better on the background.
QColor ReadableTextOn(const QColor& background);

class TControl : public TComponent {
public:
    TControl(TComponent* AOwner, QWidget* self) : TComponent(AOwner), FSelf(self) { }

    void SetBounds(int left, int top, int width, int height);
    // Left, top, right keeps both side distances, so the control widens with its parent;
    // top, right keeps the right distance, so it moves with the parent's right edge.
    void SetAnchors(TAnchors anchors);
    // Left, top, right, but where the parent is narrower than it was at design time (a small
    // screen) the control keeps its design width, centred, and its side distances shrink
    // instead: what it holds (a test's title) is not cut sooner than on a larger screen.
    void SetAnchorsKeepingWidth();

    bool Visible() const { return !FSelf->isHidden(); }
    void SetVisible(bool visible) { FSelf->setVisible(visible); }
    bool Enabled() const { return FSelf->isEnabled(); }
    void SetEnabled(bool enabled) { FSelf->setEnabled(enabled); }

    // Gives the control the keyboard focus (a control that takes no focus by itself, such
    // as a label, is made to take it); a screen reader then reads it, also when the control
    // had the focus already.
    virtual void SetFocus();
    bool Focused() const { return FSelf->hasFocus(); }

    // What assistive technology tells about the control; a change is sent to it.
    void SetAccessibleName(const QString& name);
    void SetAccessibleDescription(const QString& description);

    // Called by the parent's resize filter.
    void ParentResized(int parentWidth);

protected:
    void NameChanged() override { FSelf->setObjectName(Name()); }

private:
    QWidget* FSelf;
    TAnchors FAnchors = akLeft | akTop;
    int FRightMargin = 0;  // distance to the parent's right edge at design time
    int FDesignWidth = -1; // the width it keeps on a narrower parent (-1: it narrows)
    int FDesignLeft = 0;
};

enum class TBevel { None, Raised };

// A panel: a flat container whose caption is drawn centred inside an optional raised bevel.
class TPanel : public QLabel, public TControl {
public:
    TPanel(TComponent* AOwner, QWidget* parent, const QString& name);
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetBevelOuter(TBevel bevel);
    // The control this panel's caption names, for assistive technology: a screen reader
    // reads the panel's accessible name in place of the control's own.
    void SetFocusControl(QWidget* control) { setBuddy(control); }
    // The panel is a page of controls: assistive technology sees a pane, whose name and
    // description a screen reader reads when the page takes the focus, not a text label.
    void SetPage();
    bool IsPage() const { return FPage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FPage = false;
};

class TButton : public QPushButton, public TControl {
public:
    TButton(TComponent* AOwner, QWidget* parent, const QString& name);
    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    // Keys that press the button anywhere in its window, as a click would: nothing happens
    // while the button is hidden or disabled. The caption shows no underline for them. A key
    // of Enter presses the button that has the focus instead, when another one has it. The
    // keys come as ordinary key presses through the control that has the focus (see
    // TForm::ClaimKey), so a screen reader hears them as the user types them.
    void SetKeys(const QList<TKey>& keys);
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Passes a key on to the window when the window has claimed it for one of its controls; true
// when it did. Controls that use keys of their own (the arrows) call it first.
bool PassOnWindowKey(QWidget* control, QKeyEvent* event);

// A label: "&" underlines the next letter, "&&" shows one "&".
class TLabel : public QLabel, public TControl {
public:
    TLabel(TComponent* AOwner, QWidget* parent, const QString& name);
    void SetCaption(const QString& caption);
    const QString& Caption() const { return FCaption; }
    void SetAutoSize(bool autoSize);
    void SetAlignmentCenter();
    // A caption wider than the label ends in "…", and the label's tooltip holds it whole.
    // Turns the automatic size off.
    void SetEllipsis();
    // A caption wider than the label wraps onto further lines.
    void SetWordWrap() { setWordWrap(true); }
    // The control this label names, for assistive technology: the two are read together,
    // as a label and its value.
    void SetFocusControl(QWidget* control) { setBuddy(control); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowCaption();

    QString FCaption;
    bool FAutoSize = true;
    bool FEllipsis = false;
};

// A group box: a frame around its child controls. The frame is made the first time the box
// is shown, as the problem list's view is: a hidden score page then costs no group box code.
class TGroupBox : public QWidget, public TControl {
public:
    TGroupBox(TComponent* AOwner, QWidget* parent, const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QGroupBox* FFrame = nullptr;
};

// A list box. Its item view is made the first time the list is filled or shown: Qt's item
// views cost over half a megabyte of memory, and a run that never ends in the problem list
// (every test run) does not need one. The lines live in one string list that the view shows.
class TListBox : public QWidget, public TControl {
public:
    TListBox(TComponent* AOwner, QWidget* parent, const QString& name);
    // The focus goes to the list's current line, the first one when it had none.
    void SetFocus() override;
    void Clear();
    // A line, with what assistive technology says of it after its text (sighted users see the
    // line alone).
    void Add(const QString& line, const QString& description = QString());
    // Lines added between the two go into the list together, in one update of the view
    // rather than one per line.
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();
    int Count() const;
    // The line at index (from 0), or an empty text when there is none.
    QString Line(int index) const;
    void SetItemHeight(int height) { FItemHeight = height; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The item view, made now if it was not yet.
    QListView* View();
    void AnnounceCurrentLine();

    QListView* FView = nullptr;
    TDescribedLines* FModel = nullptr;
    QStringList FPending; // lines added during an update
    QStringList FPendingDescriptions;
    int FUpdating = 0;
    int FItemHeight = 13;
};

// "&x" in a caption becomes an underlined x, "&&" a single "&" (as menus and labels show them).
QString MnemonicToHtml(const QString& caption);
// The caption as plain text, for accessible names: "&" markers removed, "&&" kept as "&".
QString StripMnemonic(const QString& caption);
