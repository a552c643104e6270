// SPDX-License-Identifier: MIT
#include "Exceptions.h"

#include <cerrno>

// Pairs an errno with the message shown for it: the text comes from MessageFor, which is static
// and so can run before the base exists, while the number is kept beside it.
EInOutError::EInOutError(int errorCode) : Exception(MessageFor(errorCode)), FErrorCode(errorCode)
{
}

QString EInOutError::MessageFor(int errorCode)
{
    switch (errorCode) {
    case ENOENT:
        return QStringLiteral("File not found");
    case ENAMETOOLONG:
    case EINVAL:
        return QStringLiteral("Invalid filename");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("File access denied");
    default:
        return QStringLiteral("I/O error %1").arg(errorCode);
    }
}
