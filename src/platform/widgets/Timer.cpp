// SPDX-License-Identifier: MIT
#include "Timer.h"

#include "Application.h"

TTimer::TTimer(TComponent* AOwner, QObject* parent, const QString& name) : QObject(parent), TComponent(AOwner)
{
    SetName(name);
    setObjectName(name);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TTimer::Tick);
}

void TTimer::SetInterval(int milliseconds)
{
    FTimer.setInterval(milliseconds);
    if (FEnabled)
        FTimer.start();
}

void TTimer::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    if (enabled)
        FTimer.start();
    else
        FTimer.stop();
}

void TTimer::Tick()
{
    // A tick that was already due when the timer was switched off must not arrive.
    if (!FEnabled)
        return;
    Application::Dispatch(OnTimer, this);
}
