// SPDX-License-Identifier: MIT
#include "MoodleXmlFormat.h"

#include "Bank.h"
#include "TextCleanup.h"
#include "TrueFalse.h"
#include "TextCodec.h"
#include "XmlGuard.h"

#include <QBuffer>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace Formats {

namespace {

class XmlReader {
public:
    explicit XmlReader(TBank& bank) : FBank(bank) { }

    void Read(QXmlStreamReader& xml)
    {
        TXmlGuard guard(xml, FBank);
        // One document element, <quiz>, holds the questions.
        if (guard.ReadDocumentElement() && xml.name() == QLatin1String("quiz")) {
            while (!FBank.Stopped() && xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("question"))
                    ReadQuestion(xml);
                else
                    xml.skipCurrentElement();
            }
        }
        guard.Finish();
    }

private:
    struct Text {
        QByteArray Utf8;
        bool Html = false;
    };

    // The <text> of the element in hand (questiontext, answer, category), its other children
    // skipped; the element's format attribute tells whether it is HTML. A <file> in it is a
    // picture or another file the text shows.
    void ReadTextElement(QXmlStreamReader& xml, Text& text)
    {
        text.Html = xml.attributes().value(QLatin1String("format")) == QLatin1String("html");
        text.Utf8.resize(0);
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("text")) {
                text.Utf8 = xml.readElementText().toUtf8();
            } else {
                if (xml.name() == QLatin1String("file"))
                    FFiles.push_back(xml.attributes().value(QLatin1String("name")).toUtf8());
                xml.skipCurrentElement();
            }
        }
    }

    void ToDraftText(const Text& text, QByteArray& out)
    {
        out.resize(0);
        if (!text.Html) {
            out.append(text.Utf8);
            return;
        }
        AppendHtmlText(text.Utf8, out, &FDraft.Pictures());
    }

    void ReadQuestion(QXmlStreamReader& xml)
    {
        const int line = static_cast<int>(xml.lineNumber());
        const QString type = xml.attributes().value(QLatin1String("type")).toString();
        FDraft.Clear();
        FDraft.Pictures().AsText = FBank.Options().KeepPictures;
        FAnswers.clear();
        FFiles.clear();
        bool single = true;
        double mark = 1; // Moodle's default
        Text question;
        Text category;
        QByteArray image; // Moodle 1.9's picture of the question
        bool hasCategory = false;
        while (xml.readNextStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("questiontext")) {
                ReadTextElement(xml, question);
            } else if (name == QLatin1String("category")) {
                ReadTextElement(xml, category);
                hasCategory = true;
            } else if (name == QLatin1String("answer")) {
                bool ok = false;
                const double fraction = xml.attributes().value(QLatin1String("fraction")).toDouble(&ok);
                Text answer;
                ReadTextElement(xml, answer);
                FAnswers.push_back({std::move(answer), ok && std::isfinite(fraction) ? fraction : 0});
            } else if (name == QLatin1String("single")) {
                const QString value = xml.readElementText().trimmed().toLower();
                single = !(value == QLatin1String("false") || value == QLatin1String("0"));
            } else if (name == QLatin1String("defaultgrade")) {
                bool ok = false;
                const double value = xml.readElementText().trimmed().toDouble(&ok);
                if (ok && std::isfinite(value))
                    mark = value;
            } else if (name == QLatin1String("image") || name == QLatin1String("image_base64")) {
                const QByteArray value = xml.readElementText().trimmed().toUtf8();
                if (!value.isEmpty() && (name == QLatin1String("image") || image.isEmpty()))
                    image = name == QLatin1String("image") ? FileNameOf(value) : QByteArray(" ");
            } else {
                xml.skipCurrentElement();
            }
        }
        if (xml.hasError())
            return;
        if (type == QLatin1String("category")) {
            if (hasCategory)
                FBank.StartCategory(category.Utf8);
            return;
        }
        ToDraftText(question, FDraft.TextBuffer());
        if (!image.isEmpty()) {
            const QByteArray name = image.trimmed();
            FDraft.Pictures().Note(name);
            if (FDraft.Pictures().AsText)
                FDraft.TextBuffer().append(" [" + (name.isEmpty() ? QByteArray("obrázek") : name) + "]");
        }
        FDraft.SetMark(mark);
        const TReason other = type == QLatin1String("numerical")     ? TReason::Numerical
                              : type == QLatin1String("shortanswer") ? TReason::ShortAnswer
                              : type == QLatin1String("matching")    ? TReason::Matching
                              : type == QLatin1String("essay")       ? TReason::Essay
                              : type == QLatin1String("description") ? TReason::Description
                                                                     : TReason::OtherType;
        if (type != QLatin1String("multichoice") && type != QLatin1String("truefalse")) {
            FBank.Skip(line, other, FDraft.Text(), type);
            return;
        }
        if (type == QLatin1String("multichoice") && !single) {
            FBank.Skip(line, TReason::MultipleAnswers, FDraft.Text());
            return;
        }
        for (const auto& [answer, fraction] : FAnswers) {
            const bool right = fraction >= 99.9999 && fraction <= 100.0001;
            if (!right && fraction > 0) {
                FBank.Skip(line, TReason::PartialCredit, FDraft.Text());
                return;
            }
            QByteArray& text = FDraft.AddAnswer(right);
            if (type == QLatin1String("truefalse")) {
                const QByteArray word = answer.Utf8.trimmed().toLower();
                if (word == "true" || word == "false") {
                    text.append(word == "true" ? TrueAnswer : FalseAnswer);
                    continue;
                }
            }
            ToDraftText(answer, text);
        }
        // A file of the question that no text showed as a picture.
        for (const QByteArray& file : FFiles) {
            if (FDraft.Pictures().Count == 0)
                FDraft.Pictures().Note(file);
        }
        FBank.Add(FDraft, line);
    }

    TBank& FBank;
    TDraft FDraft;
    std::vector<std::pair<Text, double>> FAnswers;
    std::vector<QByteArray> FFiles;
};

} // namespace

void ReadMoodleXml(QIODevice& input, TBank& bank)
{
    XmlReader reader(bank);
    // Qt's XML reader decodes only the Unicode encodings and Latin-1: a Windows-1250 document is
    // handed to it in UTF-8, with a declaration that says so.
    const QByteArray head = input.peek(200);
    const qsizetype declarationEnd = head.startsWith("<?xml") ? head.indexOf("?>") : -1;
    const QByteArray declaration = declarationEnd > 0 ? head.first(declarationEnd).toLower() : QByteArray();
    if (declaration.contains("windows-1250") || declaration.contains("cp1250")) {
        QByteArray bytes = input.readAll();
        QByteArray converted;
        converted.reserve(bytes.size() + bytes.size() / 8);
        converted.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        AppendWindows1250AsUtf8(QByteArrayView(bytes).sliced(declarationEnd + 2), converted);
        bytes = QByteArray();
        QXmlStreamReader xml(converted);
        reader.Read(xml);
        return;
    }
    QXmlStreamReader xml(&input);
    reader.Read(xml);
}

void WriteMoodleXml(const std::vector<TBankTest>& tests, QByteArray& out)
{
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    const auto textElement = [&xml](const QString& element, const QString& text, const char* format) {
        xml.writeStartElement(element);
        if (format)
            xml.writeAttribute(QStringLiteral("format"), QLatin1String(format));
        xml.writeTextElement(QStringLiteral("text"), text);
        xml.writeEndElement();
    };
    for (const TBankTest& test : tests) {
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
        textElement(QStringLiteral("category"),
                    QStringLiteral("$course$/top/") +
                        QString(test.Title).replace(QStringLiteral("/"), QStringLiteral("//")),
                    nullptr);
        xml.writeEndElement();
        ForEachQuestion(test, [&](const TBankQuestion& q, int) {
            xml.writeStartElement(QStringLiteral("question"));
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
            textElement(QStringLiteral("name"), QString::fromUtf8(Excerpt(q.Text)), nullptr);
            textElement(QStringLiteral("questiontext"), QString::fromUtf8(q.Text), "plain_text");
            xml.writeTextElement(QStringLiteral("single"), QStringLiteral("true"));
            xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("true"));
            xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("abc"));
            for (int k = 0; k < q.AnswerCount; ++k) {
                xml.writeStartElement(QStringLiteral("answer"));
                xml.writeAttribute(QStringLiteral("fraction"), k == 0 ? QStringLiteral("100") : QStringLiteral("0"));
                xml.writeAttribute(QStringLiteral("format"), QStringLiteral("plain_text"));
                xml.writeTextElement(QStringLiteral("text"), QString::fromUtf8(q.Answers[k]));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        });
    }
    xml.writeEndElement();
    xml.writeEndDocument();
}

} // namespace Formats
