// SPDX-License-Identifier: MIT
#pragma once
// What the checks' messages share: values quoted and named as the messages show them, and the
// list a check adds its findings to.

#include "Checker.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace QuizCheck {

// A value from a file inside a message, between the quotation marks of the language; bytes
// are shown as the trainer shows them (UTF-8, else Windows-1250).
QString Quoted(const QString& text);
QString Quoted(const QByteArray& bytes);
// "0x1A".
QString HexByte(unsigned char b);
// "the right answer" for the answer at position 1, "wrong answer 2" for position 3.
QString AnswerName(int position);
// "a", "a and b", "a, b and c".
QString JoinNames(const QStringList& names);

// The findings of one file, as its checks add them.
class FileReport {
public:
    FileReport(QString file, std::vector<Finding>& out) : FFile(std::move(file)), FOut(&out) { }

    const QString& File() const { return FFile; }

    // A finding about a line (0: the whole file), or about one field of a question line.
    void Add(Severity level, int line, const QString& message, int field = 0)
    {
        FOut->push_back({level, FFile, line, message, field, {}});
    }
    // A finding about a key line of the catalogue.
    void AddAtKey(Severity level, int line, QByteArrayView key, const QString& message)
    {
        FOut->push_back({level, FFile, line, message, 0, key.toByteArray()});
    }

private:
    QString FFile;
    std::vector<Finding>* FOut;
};

} // namespace QuizCheck
