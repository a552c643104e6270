#include "platform/Menus.h"

#include "platform/Application.h"

#include <QMenu>
#include <QMenuBar>

TMenuItem::TMenuItem(TComponent* AOwner, QObject* parent, const QString& name)
    : QAction(parent), TComponent(AOwner)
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
        FSubmenu = new QMenu();
        FSubmenu->setObjectName(Name() + QStringLiteral("Menu"));
        // The submenu is freed with its item, and frees the items it holds.
        connect(this, &QObject::destroyed, FSubmenu, &QObject::deleteLater);
        setMenu(FSubmenu);
    }
    child->setParent(FSubmenu);
    FSubmenu->addAction(child);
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
