// SPDX-License-Identifier: MIT
#pragma once
// The exceptions that event handlers may raise; the application's handler shows them.

#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) { }
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// An input or output error after a file was opened; ErrorCode is the system's errno.
class EInOutError : public Exception {
public:
    explicit EInOutError(int errorCode);
    int ErrorCode() const { return FErrorCode; }

    // The message shown for an errno, named by meaning rather than by number.
    static QString MessageFor(int errorCode);

private:
    int FErrorCode;
};
