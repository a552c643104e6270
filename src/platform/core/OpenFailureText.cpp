// SPDX-License-Identifier: MIT
#include "OpenFailureText.h"

#include <QCoreApplication>
#include <cstring>

// Gives the failures that have a reason of their own a fixed, translatable sentence. None and
// Other leave the switch and get the system's text for the error number, or a general sentence
// when that number is 0, as it is by default.
QString OpenFailureText(TOpenFailure failure, int error)
{
    switch (failure) {
    case TOpenFailure::Missing:
        return QCoreApplication::translate("OpenFailure", "it does not exist");
    case TOpenFailure::Directory:
        return QCoreApplication::translate("OpenFailure", "it is a directory");
    case TOpenFailure::NotRegular:
        return QCoreApplication::translate("OpenFailure", "it is not a regular file but a pipe, a device or the like");
    case TOpenFailure::NotReadable:
        return QCoreApplication::translate("OpenFailure", "it is not readable");
    case TOpenFailure::None:
    case TOpenFailure::Other:
        break;
    }
    if (error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    return QCoreApplication::translate("OpenFailure", "it cannot be opened");
}
