// SPDX-License-Identifier: MIT
#pragma once
// What the bank targets (fuzz_gift, fuzz_moodle_xml, fuzz_aiken, fuzz_csv, fuzz_qti, fuzz_xlsx,
// fuzz_ods) hold their reader to, whatever the input:
// - every question it gives is a line the trainer reads back as the same question: valid
//   UTF-8, every text clean (trimmed, on one line, no ";"), a question, a right answer and one
//   to four wrong ones, and the input line it came from;
// - the round trip: the bank written in its own format (where it is written; the spreadsheets
//   are only read) and read back gives the same question lines, test by test with their titles
//   in the formats with categories, and reports nothing; so does one other format, chosen by
//   the input's last byte. QTI's texts are XHTML, which shows a run of blanks as one and a
//   choice between "True" and "False" as the trainer's true/false question: its lines are
//   compared as QTI shows them (qtiShows, written from those two rules);
// - the fast UTF-8 check agrees with Qt's decoder over the input.
// Every check that fails calls abort().

#include "FuzzCheck.h"
#include "Formats.h"
#include "TextCleanup.h"
#include "TextCodec.h"
#include "TrueFalse.h"

#include <QList>
#include <QStringDecoder>
#include <cstdint>

namespace FuzzBank {

inline void checkLines(const Formats::TBank& bank)
{
    for (const Formats::TBankTest& test : bank.Tests()) {
        check(test.Count() > 0, "a test without questions");
        check(IsValidUtf8(QByteArrayView(test.Lines)), "question lines that are not UTF-8");
        int questions = 0;
        Formats::ForEachQuestion(test, [&questions](const Formats::TBankQuestion& q, int line) {
            ++questions;
            check(line >= 1, "a question without its input line");
            check(!q.Text.isEmpty() && Formats::IsClean(q.Text), "a question text that is empty or not clean");
            check(q.AnswerCount >= 2 && q.AnswerCount <= MaxAnswers, "not one right and one to four wrong answers");
            for (int k = 0; k < q.AnswerCount; ++k)
                check(!q.Answers[k].isEmpty() && Formats::IsClean(q.Answers[k]),
                      "an answer that is empty or not clean");
        });
        check(questions == test.Count() && test.Lines.endsWith("\r\n"), "lines and their count disagree");
    }
}

inline QByteArray allLines(const Formats::TBank& bank)
{
    QByteArray lines;
    for (const Formats::TBankTest& test : bank.Tests())
        lines += test.Lines;
    return lines;
}

// A field as XHTML shows it: each run of spaces one space.
inline QByteArray oneBlank(QByteArrayView field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == ' ' && i > 0 && field[i - 1] == ' ')
            continue;
        out.append(field[i]);
    }
    return out;
}

// Question lines as a QTI package gives them back (see the top of the file).
inline QByteArray qtiShows(QByteArrayView lines)
{
    QByteArray out;
    for (const QByteArray& line : lines.toByteArray().split('\n')) {
        if (line.isEmpty())
            continue;
        QList<QByteArray> fields = line.chopped(1).split(';'); // without its CR
        for (QByteArray& field : fields)
            field = oneBlank(field);
        if (fields.size() == 3) {
            const QByteArray a = fields[1].toLower(), b = fields[2].toLower();
            if ((a == "true" && b == "false") || (a == "false" && b == "true")) {
                fields[1] = a == "true" ? Formats::TrueAnswer : Formats::FalseAnswer;
                fields[2] = a == "true" ? Formats::FalseAnswer : Formats::TrueAnswer;
            }
        }
        out += fields.join(';') + "\r\n";
    }
    return out;
}

inline void roundTrip(const Formats::TBank& bank, Formats::TFormat format)
{
    const QByteArray written = Formats::WriteBank(format, bank.Tests());
    Formats::TBank back(QStringLiteral("fuzz"));
    Formats::ReadBank(format, written, back);
    check(back.Issues().empty(), "a written bank reads back with skips or warnings");
    const bool qti = format == Formats::TFormat::Qti;
    const auto shown = [qti](const QByteArray& lines) { return qti ? qtiShows(lines) : lines; };
    const bool categories = format == Formats::TFormat::Gift || format == Formats::TFormat::MoodleXml || qti;
    if (!categories) {
        check(allLines(back) == allLines(bank), "a written bank reads back as other question lines");
        return;
    }
    check(back.Tests().size() == bank.Tests().size(), "a written bank reads back as other tests");
    for (std::size_t i = 0; i < bank.Tests().size(); ++i) {
        check(back.Tests()[i].Lines == shown(bank.Tests()[i].Lines),
              "a written test reads back as other question lines");
        check(back.Tests()[i].Title == bank.Tests()[i].Title, "a written test reads back with another title");
    }
}

// The checks of a bank read from the input (bytes in the format, or what a target made of them).
inline void checkBank(Formats::TFormat format, const QByteArray& input, uint8_t last)
{
    Formats::TBank bank(QStringLiteral("fuzz"));
    Formats::ReadBank(format, input, bank);
    checkLines(bank);
    if (bank.Tests().empty())
        return;
    if (Formats::IsWritten(format))
        roundTrip(bank, format);
    static const Formats::TFormat all[] = {Formats::TFormat::Gift, Formats::TFormat::MoodleXml, Formats::TFormat::Aiken,
                                           Formats::TFormat::Csv, Formats::TFormat::Qti};
    const Formats::TFormat other = all[last % 5];
    if (other != format)
        roundTrip(bank, other);
}

inline int run(Formats::TFormat format, const uint8_t* data, size_t size)
{
    const QByteArray input = rawBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(input);
    check(IsValidUtf8(QByteArrayView(input)) == !decoder.hasError(), "the UTF-8 check disagrees with Qt's decoder");
    checkBank(format, input, size > 0 ? data[size - 1] : 0);
    return 0;
}

} // namespace FuzzBank
