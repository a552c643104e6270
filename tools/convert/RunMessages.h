// SPDX-License-Identifier: MIT
#pragma once
// The texts of a run's report: paths and values as a message shows them, and what a skipped
// question's or a stopped reading's issue says.

#include "Bank.h"

#include <QByteArray>
#include <QString>

namespace QuizConvert {

// A path as the file system names it, for a message.
QString shown(const QByteArray& path);

// A text of a bank (UTF-8) in quotation marks, for a message.
QString quoted(const QByteArray& utf8);

// Why a question was skipped or a reading stopped.
QString reasonText(const Formats::TIssue& issue);

// An issue that stopped the reading of an input: what came after it is not converted.
bool stoppedReading(const Formats::TIssue& issue);

// A line of the report: where in the input, what kind of issue, why, and the question.
QString issueLine(const QString& input, const Formats::TIssue& issue);

// A character and its code point, for a message.
QString characterName(char32_t u);

} // namespace QuizConvert
