#include "platform/Types.h"

AnsiString Trim(const AnsiString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= 32)
        --last;
    return s.mid(first, last - first);
}

QString IntToStr(int value)
{
    return QString::number(value);
}
