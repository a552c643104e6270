// SPDX-License-Identifier: MIT
#include "Types.h"

QString IntToStr(int value)
{
    // QString::number ignores the locale, so 1234567 gives "1234567", without group separators.
    return QString::number(value);
}
