// SPDX-License-Identifier: MIT
#pragma once
// The component model that the window unit works with: every control, menu item and the
// timer is a TComponent with a Name, a Tag and an owner. Event senders arrive as TObject*,
// and handlers tell them apart with dynamic_cast (the "is TButton" test of the event code).

#include <QString>
#include <functional>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
public:
    // AOwner names the component that creates this one, as the window's layout does; it is
    // not kept: Qt's parent-child tree owns and frees the objects.
    explicit TComponent([[maybe_unused]] TComponent* AOwner = nullptr) { }

    const QString& Name() const { return FName; }
    void SetName(const QString& name)
    {
        FName = name;
        NameChanged();
    }

    int Tag = 0;

protected:
    virtual void NameChanged() { }

private:
    QString FName;
};
