// SPDX-License-Identifier: MIT
#pragma once
// What the four bank targets (fuzz_gift, fuzz_moodle_xml, fuzz_aiken, fuzz_csv) hold their
// reader to, whatever the input:
// - every question it gives is a line the trainer reads back as the same question: valid
//   UTF-8, every text clean (trimmed, on one line, no ";"), a question, a right answer and one
//   to four wrong ones, and the input line it came from;
// - the round trip: the bank written in its own format and read back gives the same question
//   lines, test by test with their titles in the formats with categories, and reports
//   nothing; so does one other format, chosen by the input's last byte;
// - the fast UTF-8 check agrees with Qt's decoder over the input.
// Every check that fails calls abort().

#include "FuzzCheck.h"
#include "Formats.h"
#include "TextCleanup.h"
#include "TextCodec.h"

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

inline void roundTrip(const Formats::TBank& bank, Formats::TFormat format)
{
    const QByteArray written = Formats::WriteBank(format, bank.Tests());
    Formats::TBank back(QStringLiteral("fuzz"));
    Formats::ReadBank(format, written, back);
    check(back.Issues().empty(), "a written bank reads back with skips or warnings");
    const bool categories = format == Formats::TFormat::Gift || format == Formats::TFormat::MoodleXml;
    if (!categories) {
        check(allLines(back) == allLines(bank), "a written bank reads back as other question lines");
        return;
    }
    check(back.Tests().size() == bank.Tests().size(), "a written bank reads back as other tests");
    for (std::size_t i = 0; i < bank.Tests().size(); ++i) {
        check(back.Tests()[i].Lines == bank.Tests()[i].Lines, "a written test reads back as other question lines");
        check(back.Tests()[i].Title == bank.Tests()[i].Title, "a written test reads back with another title");
    }
}

inline int run(Formats::TFormat format, const uint8_t* data, size_t size)
{
    const QByteArray input = rawBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(input);
    check(IsValidUtf8(QByteArrayView(input)) == !decoder.hasError(), "the UTF-8 check disagrees with Qt's decoder");

    Formats::TBank bank(QStringLiteral("fuzz"));
    Formats::ReadBank(format, input, bank);
    checkLines(bank);
    if (bank.Tests().empty())
        return 0;
    roundTrip(bank, format);
    static const Formats::TFormat all[] = {Formats::TFormat::Gift, Formats::TFormat::MoodleXml, Formats::TFormat::Aiken,
                                           Formats::TFormat::Csv};
    const Formats::TFormat other = all[size > 0 ? data[size - 1] % 4 : 0];
    if (other != format)
        roundTrip(bank, other);
    return 0;
}

} // namespace FuzzBank
