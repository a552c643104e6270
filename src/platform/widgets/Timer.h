// SPDX-License-Identifier: MIT
#pragma once
// A timer whose event reaches its handler like a click, with the timer as the sender.
// Switching it on always starts a full interval; switching it off drops any pending tick.

#include "Components.h"

#include <QObject>
#include <QTimer>

class TTimer : public QObject, public TComponent {
public:
    TTimer(TComponent* AOwner, QObject* parent, const QString& name);

    int Interval() const { return FTimer.interval(); }
    void SetInterval(int milliseconds);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

private:
    void Tick();

    QTimer FTimer;
    bool FEnabled = false;
};
