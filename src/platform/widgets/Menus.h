// SPDX-License-Identifier: MIT
#pragma once
// The main menu and its items. A TMenuItem is a QAction; an item that gets children grows a
// QMenu of its own, which then owns (and frees) the children. A caption of "-" makes the item
// a separator line; "&" marks the accelerator letter, "&&" stands for one "&".

#include "Components.h"

#include <QAction>
#include <QKeySequence>
#include <QObject>

class QMenu;
class QMenuBar;
class QWidget;

class TMenuItem : public QAction, public TComponent {
public:
    // parent is the QObject that owns the item until it is added to a submenu.
    TMenuItem(TComponent* AOwner, QObject* parent, const QString& name);

    void SetCaption(const QString& caption);
    QString Caption() const { return FCaption; }

    // Appends child at the end of this item's submenu.
    void Add(TMenuItem* child);
    int Count() const;
    TMenuItem* Items(int index) const;

    QMenu* Submenu() const { return FSubmenu; }

    // A key that chooses the item anywhere in the window, as a click on it would; the menu
    // shows the caption alone.
    void SetWindowKey(const QKeySequence& key, QWidget* window);

    TNotifyEvent OnClick;

protected:
    void NameChanged() override { setObjectName(Name()); }

private:
    QString FCaption;
    QMenu* FSubmenu = nullptr;
};

class TMainMenu : public QObject, public TComponent {
public:
    TMainMenu(TComponent* AOwner, QMenuBar* bar, const QString& name);

    // Appends a top-level item to the menu bar.
    void Add(TMenuItem* item);
    QMenuBar* Bar() const { return FBar; }

private:
    QMenuBar* FBar;
};
