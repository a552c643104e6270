// SPDX-License-Identifier: MIT
#include "platform/Types.h"

QString IntToStr(int value)
{
    return QString::number(value);
}
