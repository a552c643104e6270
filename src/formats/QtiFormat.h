// SPDX-License-Identifier: MIT
#pragma once
// IMS QTI, the exchange format of learning systems: QTI 1.2 (<questestinterop>, as Canvas
// writes it) and QTI 2.1/2.2 (<assessmentItem>, <assessmentTest>), a single file or a content
// package (a ZIP archive with imsmanifest.xml).

#include <QByteArray>
#include <vector>

class QIODevice;

namespace Formats {

class TBank;
struct TBankTest;

// Reads the single-choice and true/false items into the bank; reports the others. The device
// holds a package (a ZIP archive, read through TZipArchive's caps) or one XML file.
// - a package: the QTI resources its manifest lists, in order (when it lists none, every XML
//   member with a QTI document element); an assessmentTest's sections become tests, titled
//   after the section (or the test), with the items they refer to; items no test refers to go
//   to the default test;
// - QTI 1.2: an <assessment> starts the test of its title; an <item> with one response_lid of
//   single cardinality, one right label (a respcondition that sets a positive score) and the
//   others wrong is a question; metadata's points_possible is the question's mark; other
//   responses (str, num, grp, several) and Canvas's other question types are left out;
// - QTI 2.x: an item whose one interaction is a choiceInteraction with maxChoices 1 and a
//   single correctResponse; the prompt and the rest of the itemBody are the question's text;
// - texts are XHTML (mattext of texttype text/html likewise) and read as HTML; pictures
//   (<img>, <matimage>, <object>) are as for the other formats; choices "True" and "False"
//   are the trainer's "Pravda" and "Nepravda".
void ReadQti(QIODevice& input, TBank& bank);

// Writes a QTI 2.1 content package: an item per question (a choiceInteraction, the right
// answer its correctResponse, the choices shuffled), an assessmentTest per test with one
// section of its title, and imsmanifest.xml. Texts are XHTML, in which runs of blanks show as
// one: a text with such a run reads back with one blank.
void WriteQti(const std::vector<TBankTest>& tests, QByteArray& out);

} // namespace Formats
