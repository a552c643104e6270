// SPDX-License-Identifier: MIT
#pragma once
// Moodle XML, the XML question format of learning platforms: <quiz> holding <question>
// elements, each of a type.

#include <QByteArray>
#include <vector>

class QIODevice;

namespace Formats {

class TBank;
struct TBankTest;

// Reads the questions into the bank with QXmlStreamReader (the encoding from the XML
// declaration, UTF-8 without one; a Windows-1250 declaration is read too). A category
// question starts the test titled with the last part of its path; a multichoice question with
// <single> true (or no <single>) and a truefalse question become questions; texts whose format
// is "html" lose their tags and entities; feedback, names, pictures (<file>) are dropped. Other
// types are left out and reported. XML that is not well-formed stops the reading there, with
// the parser's message.
void ReadMoodleXml(QIODevice& input, TBank& bank);

// Writes a category question "$course$/top/TITLE" per test and a multichoice question with
// <single>true</single> per question, texts as plain text.
void WriteMoodleXml(const std::vector<TBankTest>& tests, QByteArray& out);

} // namespace Formats
