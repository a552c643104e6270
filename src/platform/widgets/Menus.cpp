// SPDX-License-Identifier: MIT
#include "Menus.h"

#include "Application.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// A drop-down that gives its window back as it closes. Qt would keep a closed popup's window
// and its backing store (about 300 KB for a Test menu of 30 tests) until the program ends;
// freeing them before the chosen command runs keeps that memory out of a test's load. Qt
// makes the window again at the next opening, which costs about 2 ms.
class TDropDown : public QMenu {
public:
    // A window of its own, so it does not inherit the main window's font: it takes the same.
    TDropDown() { setFont(Application::DesignFont()); }

protected:
    void hideEvent(QHideEvent* event) override
    {
        QMenu::hideEvent(event);
        destroy();
    }
};

} // namespace

TMenuItem::TMenuItem(TComponent* AOwner, QObject* parent, const QString& name) : QAction(parent), TComponent(AOwner)
{
    SetName(name);
    connect(this, &QAction::triggered, this, [this] { Application::Dispatch(OnClick, this); });
}

void TMenuItem::SetCaption(const QString& caption)
{
    FCaption = caption;
    const bool separator = caption == QLatin1String("-");
    setSeparator(separator);
    // A separator with text would be drawn as a section heading by some styles.
    setText(separator ? QString() : caption);
}

void TMenuItem::Add(TMenuItem* child)
{
    if (!FSubmenu) {
        FSubmenu = new TDropDown();
        FSubmenu->setObjectName(Name() + QStringLiteral("Menu"));
        // Every separator line is drawn, also first, last or next to another one: a title of
        // "-" is a line of its own.
        FSubmenu->setSeparatorsCollapsible(false);
        // The submenu is freed with its item, and frees the items it holds.
        connect(this, &QObject::destroyed, FSubmenu, &QObject::deleteLater);
        setMenu(FSubmenu);
    }
    child->setParent(FSubmenu);
    FSubmenu->addAction(child);
}

void TMenuItem::SetWindowKey(const QKeySequence& key, QWidget* window)
{
    auto* shortcut = new QShortcut(key, window); // the window owns it
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isEnabled())
            trigger();
    });
}

int TMenuItem::Count() const
{
    return FSubmenu ? static_cast<int>(FSubmenu->actions().size()) : 0;
}

TMenuItem* TMenuItem::Items(int index) const
{
    return FSubmenu ? dynamic_cast<TMenuItem*>(FSubmenu->actions().value(index)) : nullptr;
}

TMainMenu::TMainMenu(TComponent* AOwner, QMenuBar* bar, const QString& name)
    : QObject(bar), TComponent(AOwner), FBar(bar)
{
    SetName(name);
    setObjectName(name);
}

void TMainMenu::Add(TMenuItem* item)
{
    item->setParent(FBar);
    FBar->addAction(item);
}
