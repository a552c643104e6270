// SPDX-License-Identifier: MIT
#include "QtiFormat.h"

#include "Bank.h"
#include "TextCleanup.h"
#include "TrueFalse.h"
#include "XmlGuard.h"
#include "ZipArchive.h"

#include <QBuffer>
#include <QDir>
#include <QIODevice>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace Formats {

namespace {

// Reads QTI 1.2 documents, QTI 2.x items and zip packages of them into the bank, and writes tests
// as a QTI 2.1 package. QtiReader tells a package from a lone document by its first bytes; a
// package goes from its manifest through ReadMember to ReadDocument, which picks the version by
// the root element. Both versions first collect question and choices as HTML, then convert them
// into the shared draft, which is cleared for each item. The reading helpers leave the stream at
// the end tag of their element, and the callers' loops rely on that. WriteQti builds the members
// and lists them in the manifest.
void appendEscaped(QStringView text, QByteArray& html)
{
    // Scanning bytes is enough: the four escaped characters are ASCII, and no byte of a longer
    // UTF-8 sequence equals one of them.
    const QByteArray utf8 = text.toUtf8();
    qsizetype from = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const char* entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : nullptr;
        if (!entity)
            continue;
        // Copies the plain run since the last entity. For "a<b" this appends "a" at i = 1, then
        // "&lt;", and the next run starts at 2.
        html.append(utf8.constData() + from, i - from);
        html.append(entity);
        from = i + 1;
    }
    // The rest after the last entity: the whole text when nothing needed escaping, nothing when it
    // ended with an entity.
    html.append(utf8.constData() + from, utf8.size() - from);
}

// The content of the element in hand, up to its end, as HTML for AppendHtmlText: its text
// escaped, its child elements as tags with their attributes. visit(name) may take a child
// element over (reading it to its end) and return true; it is then not written.
template <class Visit>
void appendContentAsHtml(QXmlStreamReader& xml, QByteArray& html, Visit visit)
{
    // Counts the open child elements. In <prompt>a<b>c</b></prompt> the <b> makes it 1, </b>
    // brings it back to 0 and is written, and </prompt> finds 0 and ends the loop unwritten.
    int depth = 0;
    // Malformed XML ends the loop too, leaving partial HTML behind; the item readers test hasError
    // before they use it.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The visitor has read the child including its end tag, so depth must not count it. It
            // is asked at every nesting level, not just for direct children.
            if (visit(xml.name()))
                continue;
            ++depth;
            html.append('<');
            html.append(xml.name().toUtf8());
            // Attribute values are escaped with their quotes, so a value cannot close the
            // attribute early in the HTML built here.
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                html.append(' ');
                html.append(attribute.name().toUtf8());
                html.append("=\"");
                appendEscaped(attribute.value(), html);
                html.append('"');
            }
            html.append('>');
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth-- == 0)
                return;
            html.append("</");
            html.append(xml.name().toUtf8());
            html.append('>');
        } else if (token == QXmlStreamReader::Characters) {
            // The parser has already decoded the entities, so they are put back: otherwise "a &lt;
            // b" would reach AppendHtmlText with a bare "<" and could be taken for a tag.
            appendEscaped(xml.text(), html);
        }
    }
}

// The form without a visitor: no child is taken over, so the whole content is written.
void appendContentAsHtml(QXmlStreamReader& xml, QByteArray& html)
{
    appendContentAsHtml(xml, html, [](QStringView) { return false; });
}

// The choices of an item (HTML, and whether right) as the draft's answers; a choice between
// "True" and "False" is the trainer's true/false question.
void addChoices(TDraft& draft, const std::vector<std::pair<QByteArray, bool>>& choices)
{
    // The texts are converted before the comparison below, which therefore sees the words and not
    // their markup.
    std::vector<QByteArray> texts(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i)
        AppendHtmlText(choices[i].first, texts[i], &draft.Pictures());
    if (texts.size() == 2) {
        const QByteArray a = texts[0].trimmed().toLower();
        const QByteArray b = texts[1].trimmed().toLower();
        // Only this exact pair counts, in either order and any letter case; "True" beside "Maybe"
        // stays as it is. The positions do not change, so the right/wrong flags still fit.
        if ((a == "true" && b == "false") || (a == "false" && b == "true")) {
            // Both lines test the copy a, not texts[0], which the first of them has already
            // overwritten.
            texts[0] = a == "true" ? TrueAnswer : FalseAnswer;
            texts[1] = a == "true" ? FalseAnswer : TrueAnswer;
        }
    }
    for (std::size_t i = 0; i < choices.size(); ++i)
        draft.AddAnswer(choices[i].second).append(texts[i]);
}

// A path inside an archive from the folder of the member that names it.
QString resolvedPath(const QString& folder, const QString& href)
{
    // From the folder "tests", the reference "../items/q1.xml" gives "items/q1.xml".
    const QString path =
        QDir::cleanPath(folder.isEmpty() ? MemberPath(href) : folder + QLatin1Char('/') + MemberPath(href));
    // A path that climbs out of the archive root comes back empty; ReadTest2 passes over such
    // references.
    return path.startsWith(QStringLiteral("../")) ? QString() : path;
}

// "tests/test1.xml" gives "tests"; a member at the root gives an empty folder, which resolvedPath
// takes as the root.
QString folderOf(const QString& member)
{
    const qsizetype slash = member.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : member.first(slash);
}

// Serves one input. While a package is read, FZip is set and FPart and FFolder follow the member
// in hand; for a lone document they stay at their initial values.
class QtiReader {
public:
    explicit QtiReader(TBank& bank) : FBank(bank) { }

    void ReadFile(QIODevice& input)
    {
        // peek leaves the four bytes in the input, so both the archive and the XML reader start at
        // the beginning.
        if (LooksLikeZip(input.peek(4))) {
            ReadPackage(input);
            return;
        }
        QXmlStreamReader xml(&input);
        // A test outside a package refers to items that cannot be reached from here, so it is not
        // followed; ReadDocument stops on it as an unknown document.
        ReadDocument(xml, false);
    }

private:
    // ---- a package -----------------------------------------------------------------------

    struct TResource {
        QString Type;
        QString Href;
    };

    // Sorts the manifest's resources into tests and others, then reads them through ReadMember,
    // which remembers what was read. That memory is why the tests must go first: their items then
    // land under their own titles and are passed over in the second loop.
    void ReadPackage(QIODevice& input)
    {
        TZipArchive zip(input);
        if (!zip.Open(FBank))
            return;
        // Points to a local object, so it holds only until this method returns. A set pointer also
        // tells ReadDocument that it is inside a package.
        FZip = &zip;
        QByteArray bytes;
        if (!zip.ReadPart(QStringLiteral("imsmanifest.xml"), bytes, FBank))
            return;
        // The name as the archive spells it, which may differ from the one asked for.
        FBank.SetPart(zip.Names()[static_cast<std::size_t>(zip.Find(QStringLiteral("imsmanifest.xml")))]);
        const std::vector<TResource> resources = ReadManifest(bytes);
        // ReadManifest stops the bank on broken XML, so a list cut short is not acted on.
        if (FBank.Stopped())
            return;
        // The tests first, each with the items it refers to; then what no test took, in the
        // default test.
        std::vector<QString> tests;
        std::vector<QString> others;
        for (const TResource& resource : resources) {
            // The type is matched by parts of it: "imsqti_test_xmlv2p1" goes to the tests,
            // "imsqti_item_xmlv2p1" to the others, and "webcontent" is passed over, as is a
            // resource left without an href.
            if (!resource.Type.contains(QStringLiteral("qti"), Qt::CaseInsensitive) || resource.Href.isEmpty())
                continue;
            const QString path = resolvedPath(QString(), resource.Href);
            (resource.Type.contains(QStringLiteral("test"), Qt::CaseInsensitive) ? tests : others).push_back(path);
        }
        if (tests.empty() && others.empty()) { // a manifest that names no QTI resource: its XML members
            // Members that turn out not to be QTI do no harm here, since ReadDocument ignores
            // unknown root elements inside a package.
            for (const QString& name : zip.Names()) {
                if (name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) &&
                    MemberPath(name).compare(QStringLiteral("imsmanifest.xml"), Qt::CaseInsensitive) != 0)
                    others.push_back(name);
            }
        }
        for (const QString& test : tests) {
            if (FBank.Stopped())
                return;
            ReadMember(test, true);
        }
        FBank.StartDefaultTest();
        for (const QString& other : others) {
            if (FBank.Stopped())
                return;
            ReadMember(other, false);
        }
    }

    std::vector<TResource> ReadManifest(const QByteArray& bytes)
    {
        std::vector<TResource> resources;
        TXmlBytes document(bytes);
        QXmlStreamReader xml(document.Device());
        TXmlGuard guard(xml, FBank);
        if (guard.ReadDocumentElement()) {
            // A resource's href, or else its first file's (as Canvas writes it).
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (IsXmlName(xml.name(), "resource"))
                    resources.push_back({xml.attributes().value(QLatin1String("type")).toString(),
                                         xml.attributes().value(QLatin1String("href")).toString()});
                else if (IsXmlName(xml.name(), "file") && !resources.empty() && resources.back().Href.isEmpty())
                    resources.back().Href = xml.attributes().value(QLatin1String("href")).toString();
            }
        }
        guard.Finish();
        // The resources gathered up to the error are returned, but the caller sees the stopped
        // bank and does not read them.
        if (xml.hasError())
            FBank.Stop(static_cast<int>(xml.lineNumber()), TReason::MissingPart, QStringLiteral("imsmanifest.xml"));
        return resources;
    }

    // A member of the package: a test (its items read where it refers to them), items, or a
    // QTI 1.2 document; a test only where asked for.
    void ReadMember(const QString& name, bool test)
    {
        const int member = FZip->Find(name);
        // A missing member is a warning, not a stop: the other members are still read.
        if (member < 0) {
            FBank.Warn(0, TReason::MissingMember, {}, name);
            return;
        }
        const QString path = FZip->Names()[static_cast<std::size_t>(member)];
        // Lower case makes references that differ only in case count as one member.
        const QString folded = MemberPath(path).toLower();
        // An item that two tests refer to is thus read once, under the first of them.
        if (FRead.contains(folded))
            return;
        QByteArray bytes;
        if (!FZip->Read(member, bytes, FBank))
            return;
        // Marked only after its bytes were read, and before they are parsed.
        FRead.insert(folded);
        // Saved because ReadTest2 calls this method in the middle of its own document: when the
        // item is done, the folder and the part name must be the test's again.
        const QString part = FPart;
        const QString folder = FFolder;
        FPart = path;
        FFolder = folderOf(MemberPath(path));
        FBank.SetPart(path);
        TXmlBytes document(bytes);
        // Each member has its own stream, so reading an item does not move the reader of the test
        // that refers to it.
        QXmlStreamReader xml(document.Device());
        ReadDocument(xml, test);
        FPart = part;
        FFolder = folder;
        FBank.SetPart(part);
    }

    // ---- a document ----------------------------------------------------------------------

    // test: an assessmentTest is read (from a package, where its items are).
    void ReadDocument(QXmlStreamReader& xml, bool test)
    {
        TXmlGuard guard(xml, FBank);
        if (guard.ReadDocumentElement()) {
            // A view into the reader's current token, valid until the reader moves; the branches
            // below use it or copy it before that.
            const QStringView root = xml.name();
            if (IsXmlName(root, "questestinterop"))
                ReadQuestestinterop(xml);
            else if (IsXmlName(root, "assessmentItem"))
                ReadItem2(xml);
            else if (IsXmlName(root, "assessmentTest") && test)
                ReadTest2(xml);
            else if (!FZip) // in a package, other documents (metadata) are no concern
                FBank.Stop(static_cast<int>(xml.lineNumber()), TReason::UnknownDocument, root.toString());
        }
        guard.Finish();
    }

    // ---- QTI 2.x -------------------------------------------------------------------------

    // The sections of a test, in order: each starts the test of its title, and its items are
    // read there.
    void ReadTest2(QXmlStreamReader& xml)
    {
        const QString testTitle = xml.attributes().value(QLatin1String("title")).toString();
        const QString folder = FFolder;
        // A stack of titles: the test's at the bottom, the innermost open section's on top.
        // Closing a section removes one entry, and the size test keeps the bottom in place.
        std::vector<QString> titles{testTitle};
        while (!xml.atEnd() && !FBank.Stopped()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && IsXmlName(xml.name(), "assessmentSection") &&
                titles.size() > 1)
                titles.pop_back();
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (IsXmlName(xml.name(), "assessmentSection")) {
                const QString title = xml.attributes().value(QLatin1String("title")).toString();
                // A section without a title repeats the one around it instead of pushing nothing,
                // so that each end tag has an entry to remove. Test "Biology" with an untitled
                // section and "Cells" inside it gives Biology, Biology, Cells.
                titles.push_back(title.trimmed().isEmpty() ? titles.back() : title);
            } else if (IsXmlName(xml.name(), "assessmentItemRef")) {
                // The href counts from the folder of the test document, not from the package root.
                const QString item = resolvedPath(folder, xml.attributes().value(QLatin1String("href")).toString());
                if (item.isEmpty())
                    continue;
                // Called for each item rather than for each section: an item that follows a closed
                // inner section goes back under the outer title, and a section without items
                // starts no test.
                FBank.StartTest(titles.back().trimmed().isEmpty() ? testTitle : titles.back());
                // With false, a reference to another test is not followed, so tests do not nest.
                ReadMember(item, false);
            }
        }
    }

    // What a responseDeclaration says about one response. Correct decides the right answers;
    // Mapping is consulted only when Correct is empty.
    struct TResponse {
        // Set for any cardinality other than exactly "single", a missing one included.
        bool Multiple = false;
        std::vector<QString> Correct;
        std::vector<std::pair<QString, double>> Mapping;
    };

    struct TInteraction {
        QString Name;
        QString Response;
        // A missing maxChoices leaves 1. In QTI, 0 means no limit, so 0 is treated as a question
        // with several answers.
        int MaxChoices = 1;
        std::vector<std::pair<QString, QByteArray>> Choices; // identifier, HTML
    };

    // Gathers declarations and body first and judges them afterwards, because the choices and the
    // identifiers of the right ones stand in different elements. An item that is not a single
    // choice is reported through Skip with its text.
    void ReadItem2(QXmlStreamReader& xml)
    {
        const int line = static_cast<int>(xml.lineNumber());
        FDraft.Clear();
        FDraft.Pictures().AsText = FBank.Options().KeepPictures;
        // Keyed by identifier, which the interaction names in its responseIdentifier; the two are
        // joined after the body has been read.
        std::map<QString, TResponse> responses;
        std::vector<TInteraction> interactions;
        QByteArray question;
        while (xml.readNextStartElement()) {
            if (IsXmlName(xml.name(), "responseDeclaration")) {
                // The identifier and the cardinality are read here because ReadResponseDeclaration
                // moves the reader off this start tag.
                TResponse& response = responses[xml.attributes().value(QLatin1String("identifier")).toString()];
                response.Multiple = xml.attributes().value(QLatin1String("cardinality")) != QLatin1String("single");
                ReadResponseDeclaration(xml, response);
            } else if (IsXmlName(xml.name(), "itemBody")) {
                appendContentAsHtml(xml, question, [&](QStringView name) {
                    // The ending catches every kind of interaction, also unsupported ones, so
                    // their content stays out of the question text and the item can be reported by
                    // kind. ReadInteraction appends the prompt to the same HTML, at the place
                    // where the interaction stood.
                    if (name.endsWith(QLatin1String("Interaction"))) {
                        interactions.push_back(ReadInteraction(xml, question));
                        return true;
                    }
                    return SkipFeedback(xml, name);
                });
            } else {
                xml.skipCurrentElement();
            }
        }
        // An error may have cut off choices or declarations, so a half-read item is not added.
        if (xml.hasError())
            return;
        AppendHtmlText(question, FDraft.TextBuffer(), &FDraft.Pictures());
        const QByteArrayView text = FDraft.Text();
        if (interactions.empty()) {
            FBank.Skip(line, TReason::Description, text);
            return;
        }
        const TInteraction& interaction = interactions.front();
        if (interactions.size() > 1 || !IsXmlName(interaction.Name, "choiceInteraction")) {
            // With several interactions no single name fits, so this wording is passed on and ends
            // as OtherType in SkipInteraction.
            SkipInteraction(line, interactions.size() > 1 ? QStringLiteral("several interactions") : interaction.Name);
            return;
        }
        // An undeclared response yields a fresh entry: single, with no right answer, so every
        // choice is then flagged as wrong.
        const TResponse& response = responses[interaction.Response];
        if (response.Multiple || interaction.MaxChoices != 1) {
            FBank.Skip(line, TReason::MultipleAnswers, text);
            return;
        }
        std::vector<QString> right = response.Correct;
        // Falls back to the score mapping: with A mapped to 1 and B to 0, only A becomes right.
        if (right.empty()) {
            for (const auto& [key, value] : response.Mapping) {
                if (value > 0)
                    right.push_back(key);
            }
        }
        std::vector<std::pair<QByteArray, bool>> choices;
        // The choices keep their order in the document. A choice is right when its identifier is
        // in the list; a correct value that no choice has is ignored.
        for (const auto& [identifier, html] : interaction.Choices)
            choices.emplace_back(html, std::find(right.begin(), right.end(), identifier) != right.end());
        addChoices(FDraft, choices);
        FBank.Add(FDraft, line);
    }

    // Maps the kind of interaction to a reason for the report. Names outside the list are passed
    // on as they stand, so the report can show them.
    void SkipInteraction(int line, const QString& name)
    {
        const QByteArrayView text = FDraft.Text();
        if (name == QLatin1String("textEntryInteraction"))
            FBank.Skip(line, TReason::ShortAnswer, text);
        else if (name == QLatin1String("extendedTextInteraction") || name == QLatin1String("uploadInteraction"))
            FBank.Skip(line, TReason::Essay, text);
        else if (name == QLatin1String("matchInteraction") || name == QLatin1String("associateInteraction") ||
                 name == QLatin1String("gapMatchInteraction"))
            FBank.Skip(line, TReason::Matching, text);
        else
            FBank.Skip(line, TReason::OtherType, text, name);
    }

    // Feedback and a rubric are not part of a question's text.
    static bool SkipFeedback(QXmlStreamReader& xml, QStringView name)
    {
        // The prefix covers names such as feedbackBlock and feedbackInline; modalFeedback does not
        // begin with it and is tested apart.
        if (!name.startsWith(QLatin1String("feedback")) && !IsXmlName(name, "rubricBlock") &&
            !IsXmlName(name, "modalFeedback"))
            return false;
        // Leaves the reader at the child's end tag, as appendContentAsHtml expects of a visitor
        // that returns true.
        xml.skipCurrentElement();
        return true;
    }

    static void ReadResponseDeclaration(QXmlStreamReader& xml, TResponse& response)
    {
        while (xml.readNextStartElement()) {
            if (IsXmlName(xml.name(), "correctResponse")) {
                while (xml.readNextStartElement()) {
                    // Several values are all kept; whether more than one answer is allowed is
                    // judged from the cardinality and maxChoices.
                    if (IsXmlName(xml.name(), "value"))
                        response.Correct.push_back(xml.readElementText().trimmed());
                    else
                        xml.skipCurrentElement();
                }
            } else if (IsXmlName(xml.name(), "mapping")) {
                while (xml.readNextStartElement()) {
                    if (IsXmlName(xml.name(), "mapEntry"))
                        response.Mapping.emplace_back(xml.attributes().value(QLatin1String("mapKey")).toString(),
                                                      xml.attributes().value(QLatin1String("mappedValue")).toDouble());
                    // Outside the if, so it runs for a mapEntry as well: without it the next
                    // readNextStartElement would meet the entry's own end tag and end the loop
                    // after one entry.
                    xml.skipCurrentElement();
                }
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    // An interaction to its end; its prompt goes on the question's text.
    TInteraction ReadInteraction(QXmlStreamReader& xml, QByteArray& question)
    {
        TInteraction interaction;
        // Name and identifiers are copied into strings, as the views the reader gives do not
        // outlast its next step.
        interaction.Name = xml.name().toString();
        interaction.Response = xml.attributes().value(QLatin1String("responseIdentifier")).toString();
        const QStringView max = xml.attributes().value(QLatin1String("maxChoices"));
        // A value that is not a number gives 0, which ReadItem2 rejects just like an unlimited
        // choice.
        interaction.MaxChoices = max.isEmpty() ? 1 : max.toInt();
        while (xml.readNextStartElement()) {
            if (IsXmlName(xml.name(), "prompt")) {
                // The paragraph keeps the prompt apart from the body text on either side of it.
                question.append("<p>");
                appendContentAsHtml(xml, question);
                question.append("</p>");
            } else if (IsXmlName(xml.name(), "simpleChoice")) {
                const QString identifier = xml.attributes().value(QLatin1String("identifier")).toString();
                QByteArray html;
                // Feedback written inside a choice is left out, or it would become part of the
                // answer.
                appendContentAsHtml(xml, html, [&xml](QStringView name) { return SkipFeedback(xml, name); });
                interaction.Choices.emplace_back(identifier, html);
            } else {
                xml.skipCurrentElement();
            }
        }
        return interaction;
    }

    // ---- QTI 1.2 -------------------------------------------------------------------------

    void ReadQuestestinterop(QXmlStreamReader& xml)
    {
        // Goes token by token through all levels, so items inside sections are found without the
        // sections being handled.
        while (!xml.atEnd() && !FBank.Stopped()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (IsXmlName(xml.name(), "assessment")) {
                const QString title = xml.attributes().value(QLatin1String("title")).toString();
                // An assessment whose title comes out empty starts no test; its items go to the
                // test already open.
                if (!TitleOf(title.toUtf8()).isEmpty())
                    FBank.StartTest(title);
            } else if (IsXmlName(xml.name(), "item")) {
                ReadItem12(xml);
            } else if (IsXmlName(xml.name(), "objectbank") || IsXmlName(xml.name(), "assessmentcontrol") ||
                       IsXmlName(xml.name(), "rubric") || IsXmlName(xml.name(), "presentation_material")) {
                // An objectbank is entered for the items it holds; the others are skipped whole,
                // so that nothing inside them is taken for an item.
                if (!IsXmlName(xml.name(), "objectbank"))
                    xml.skipCurrentElement();
            }
        }
    }

    // One choice; Ident links it to its score in TItem12::Scores.
    struct TLabel {
        QString Ident;
        QByteArray Html;
    };

    // What is collected from an item's three parts before ReadItem12 classifies it.
    struct TItem12 {
        QString Type; // Canvas's question_type
        // Empty unless points_possible held a finite number; the draft's mark is then left alone.
        std::optional<double> Points;
        QByteArray Question; // HTML
        // Singles counts those among Lids that allow one answer, so it is no part of the total.
        // Others takes the remaining response kinds, and also renderings and other elements
        // ReadLabels does not know.
        int Lids = 0, Singles = 0, Strs = 0, Nums = 0, Grps = 0, Others = 0;
        std::vector<TLabel> Labels;
        std::map<QString, double> Scores; // a label's score where a condition sets one
        // Below any stored score, as ReadCondition stores none under 0; so an item without a
        // maxvalue takes its maximum from the scores.
        double MaxScore = -1;
    };

    // Collects metadata, presentation and scoring in whatever order they come, then classifies by
    // the declared type and the counted responses together. The order of the tests below matters.
    void ReadItem12(QXmlStreamReader& xml)
    {
        const int line = static_cast<int>(xml.lineNumber());
        FDraft.Clear();
        FDraft.Pictures().AsText = FBank.Options().KeepPictures;
        TItem12 item;
        while (xml.readNextStartElement()) {
            const QStringView name = xml.name();
            if (IsXmlName(name, "itemmetadata"))
                ReadMetadata(xml, item);
            else if (IsXmlName(name, "presentation"))
                ReadPresentation(xml, item);
            else if (IsXmlName(name, "resprocessing"))
                ReadResprocessing(xml, item);
            else
                xml.skipCurrentElement();
        }
        if (xml.hasError())
            return;
        AppendHtmlText(item.Question, FDraft.TextBuffer(), &FDraft.Pictures());
        if (item.Points)
            FDraft.SetMark(*item.Points);
        const QByteArrayView text = FDraft.Text();
        const QString& type = item.Type;
        const int responses = item.Lids + item.Strs + item.Nums + item.Grps + item.Others;
        // A declared type must be tested before the counts that would contradict it: a numerical
        // or essay question presented with a response_str would otherwise be reported as a short
        // answer, and a matching one with several response_lid as an unknown type.
        if (responses == 0 || type == QLatin1String("text_only_question")) {
            FBank.Skip(line, TReason::Description, text);
        } else if (item.Nums > 0 || type == QLatin1String("numerical_question") ||
                   type == QLatin1String("calculated_question")) {
            FBank.Skip(line, TReason::Numerical, text);
        } else if (type == QLatin1String("essay_question") || type == QLatin1String("file_upload_question")) {
            FBank.Skip(line, TReason::Essay, text);
        } else if (item.Strs > 0 || type == QLatin1String("short_answer_question") ||
                   type == QLatin1String("fill_in_multiple_blanks_question")) {
            FBank.Skip(line, TReason::ShortAnswer, text);
        } else if (item.Grps > 0 || type == QLatin1String("matching_question")) {
            FBank.Skip(line, TReason::Matching, text);
        } else if (type == QLatin1String("multiple_answers_question") || (item.Lids == 1 && item.Singles == 0)) {
            FBank.Skip(line, TReason::MultipleAnswers, text);
        } else if (responses > 1 || item.Others > 0) {
            FBank.Skip(line, TReason::OtherType, text, type.isEmpty() ? QStringLiteral("several responses") : type);
        } else {
            // What remains has exactly one response, a response_lid of single cardinality, and
            // nothing unsupported.
            AddLabels(line, item);
        }
    }

    void AddLabels(int line, const TItem12& item)
    {
        // The maximum is the larger of the declared maxvalue and the best score set. With maxvalue
        // 100 and scores A = 100, B = 50, B lies between 0 and 100, so the question is left out;
        // without B, A is right.
        double max = item.MaxScore;
        for (const auto& [ident, score] : item.Scores)
            max = std::max(max, score);
        std::vector<std::pair<QByteArray, bool>> choices;
        for (const TLabel& label : item.Labels) {
            const auto score = item.Scores.find(label.Ident);
            // A label that no condition scores is a wrong answer.
            const double value = score == item.Scores.end() ? 0 : score->second;
            if (value > 0 && value < max) {
                FBank.Skip(line, TReason::PartialCredit, FDraft.Text());
                return;
            }
            choices.emplace_back(label.Html, value > 0);
        }
        addChoices(FDraft, choices);
        FBank.Add(FDraft, line);
    }

    // Labels and entries come as sibling elements, so the last label is remembered until its entry
    // arrives. The element's own end tag ends the loop, whatever wrappers lie between.
    static void ReadMetadata(QXmlStreamReader& xml, TItem12& item)
    {
        QString label;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && IsXmlName(xml.name(), "itemmetadata"))
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (IsXmlName(xml.name(), "fieldlabel")) {
                label = xml.readElementText().trimmed();
            } else if (IsXmlName(xml.name(), "fieldentry")) {
                const QString entry = xml.readElementText().trimmed();
                bool ok = false;
                const double points = entry.toDouble(&ok);
                // Other fields are read and dropped; a repeated field overwrites the earlier
                // value.
                if (label == QLatin1String("question_type"))
                    item.Type = entry;
                else if (label == QLatin1String("points_possible") && ok && std::isfinite(points))
                    item.Points = points;
            }
        }
    }

    // A material's text as HTML: mattext of texttype text/html as it is, any other text
    // escaped; an image, audio or video noted as a picture.
    void ReadMaterial(QXmlStreamReader& xml, QByteArray& html)
    {
        while (xml.readNextStartElement()) {
            const QStringView name = xml.name();
            if (IsXmlName(name, "mattext") || IsXmlName(name, "matemtext")) {
                // Settled before readElementText moves the reader away from the attribute.
                const bool isHtml = xml.attributes()
                                        .value(QLatin1String("texttype"))
                                        .contains(QLatin1String("html"), Qt::CaseInsensitive);
                // Takes the text of nested elements along; by default a child element here would
                // raise an error and end the reading.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // A blank between two materials, or the last word of one would join the first of
                // the next.
                html.append(' ');
                // The parser has undone one level of escaping: &lt;b&gt; in the document is a real
                // <b> by now, so HTML goes in unchanged, while plain text must be escaped again.
                if (isHtml)
                    html.append(text.toUtf8());
                else
                    appendEscaped(text, html);
            } else if (IsXmlName(name, "matimage") || IsXmlName(name, "mataudio") || IsXmlName(name, "matvideo")) {
                const QString label = xml.attributes().value(QLatin1String("label")).toString();
                const QString uri = xml.attributes().value(QLatin1String("uri")).toString();
                QByteArray description = label.toUtf8();
                // The label describes the picture; without one the file name from the uri stands
                // in, and if that is empty too, "obrázek" is shown.
                if (description.isEmpty())
                    description = FileNameOf(uri.toUtf8());
                FDraft.Pictures().Note(description);
                if (FDraft.Pictures().AsText) {
                    // Written into the HTML, not the draft, so the label appears where the picture
                    // stood; hence the escaping.
                    html.append(" [");
                    appendEscaped(QString::fromUtf8(description.isEmpty() ? QByteArray("obrázek") : description), html);
                    html.append("] ");
                }
                xml.skipCurrentElement();
            } else if (IsXmlName(name, "matbreak")) {
                html.append("<br>");
                xml.skipCurrentElement();
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    void ReadPresentation(QXmlStreamReader& xml, TItem12& item)
    {
        while (xml.readNextStartElement()) {
            const QStringView name = xml.name();
            if (IsXmlName(name, "material")) {
                ReadMaterial(xml, item.Question);
            } else if (IsXmlName(name, "flow")) {
                // A flow only groups its content, so it is read by the same method; the call
                // returns at the flow's end tag and this loop goes on behind it.
                ReadPresentation(xml, item);
            } else if (IsXmlName(name, "response_lid")) {
                ++item.Lids;
                const QStringView cardinality = xml.attributes().value(QLatin1String("rcardinality"));
                // A missing rcardinality counts as Single. With "Multiple", Lids is 1 and Singles
                // 0, which ReadItem12 reports as several answers.
                item.Singles += cardinality.isEmpty() || cardinality == QLatin1String("Single") ? 1 : 0;
                ReadLabels(xml, item);
            } else if (IsXmlName(name, "response_str")) {
                // Counted and skipped: the count is enough to name the reason for leaving the item
                // out.
                ++item.Strs;
                xml.skipCurrentElement();
            } else if (IsXmlName(name, "response_num")) {
                ++item.Nums;
                xml.skipCurrentElement();
            } else if (IsXmlName(name, "response_grp")) {
                ++item.Grps;
                xml.skipCurrentElement();
            } else if (name.startsWith(QLatin1String("response_"))) {
                ++item.Others;
                xml.skipCurrentElement();
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    // The labels of a response_lid, wherever they stand in it (render_choice, flow_label).
    void ReadLabels(QXmlStreamReader& xml, TItem12& item)
    {
        // Counts just the render_choice and flow_label elements entered. The other branches read
        // their element to its end, so an end tag met at 0 is that of the response_lid itself.
        int depth = 0;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && depth-- == 0)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (IsXmlName(xml.name(), "response_label")) {
                // The ident is taken before the children are read; several materials in one label
                // are joined into its HTML.
                TLabel label{xml.attributes().value(QLatin1String("ident")).toString(), {}};
                while (xml.readNextStartElement()) {
                    if (IsXmlName(xml.name(), "material"))
                        ReadMaterial(xml, label.Html);
                    else
                        xml.skipCurrentElement();
                }
                item.Labels.push_back(std::move(label));
            } else if (IsXmlName(xml.name(), "render_choice") || IsXmlName(xml.name(), "flow_label")) {
                ++depth;
            } else if (IsXmlName(xml.name(), "material")) {
                // Material beside the labels belongs to no choice, so it goes to the question.
                ReadMaterial(xml, item.Question);
            } else {
                ++item.Others; // render_hotspot, render_slider…: no choice to make in text
                xml.skipCurrentElement();
            }
        }
    }

    // The scores the conditions set: a label a condition asks for (not under <not>) gets the
    // value its setvar sets or adds.
    static void ReadResprocessing(QXmlStreamReader& xml, TItem12& item)
    {
        while (xml.readNextStartElement()) {
            if (IsXmlName(xml.name(), "outcomes")) {
                while (xml.readNextStartElement()) {
                    // Read ahead of the skip that takes the element away. If several decvar
                    // elements have a maxvalue, the last one holds.
                    const QStringView max = xml.attributes().value(QLatin1String("maxvalue"));
                    if (IsXmlName(xml.name(), "decvar") && !max.isEmpty())
                        item.MaxScore = max.toDouble();
                    xml.skipCurrentElement();
                }
            } else if (IsXmlName(xml.name(), "respcondition")) {
                ReadCondition(xml, item);
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    // Walks one respcondition, noting which labels it asks for and the score it sets, and pairs
    // them at the end. The depth tells which end tag closes the condition and which closes a
    // <not>.
    static void ReadCondition(QXmlStreamReader& xml, TItem12& item)
    {
        std::vector<QString> asked;
        // A condition that sets no score, such as one that only shows feedback, counts as 0.
        double value = 0;
        int depth = 0;
        int negated = 0; // the depth of the <not> the reader is in, 0: none
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                // Example: <conditionvar> is depth 1 and <not> is 2, so negated is 2; a varequal
                // inside is ignored; </not> at depth 2 resets negated before depth falls to 1.
                if (negated == depth)
                    negated = 0;
                if (depth-- == 0)
                    break;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            ++depth;
            // A <not> inside another one does not change the mark: up to the end of the outer one,
            // labels stay unasked.
            if (IsXmlName(xml.name(), "not") && negated == 0) {
                negated = depth;
            } else if (IsXmlName(xml.name(), "varequal")) {
                const QString ident = xml.readElementText().trimmed();
                // readElementText has consumed the end tag, so the loop will not see it and the
                // count is put back here.
                --depth;
                if (negated == 0)
                    asked.push_back(ident);
            } else if (IsXmlName(xml.name(), "setvar")) {
                const QString action = xml.attributes().value(QLatin1String("action")).toString();
                const double set = xml.readElementText().trimmed().toDouble();
                --depth;
                // Other actions leave the value as it was. Of several setvar elements the last one
                // holds; amounts to add are not summed.
                if (action.isEmpty() || action == QLatin1String("Set") || action == QLatin1String("Add"))
                    value = std::isfinite(set) ? set : 0;
            }
        }
        // Done after the loop, as the score follows the labels in the document. The best score
        // stays: a label with 100 in one condition and 0 in another keeps 100. New entries start
        // at 0, so a negative score is stored as 0.
        for (const QString& ident : asked)
            item.Scores[ident] = std::max(item.Scores[ident], value);
    }

    TBank& FBank;
    // Shared by both item readers and cleared at the start of each item; SkipInteraction and
    // AddLabels expect it to hold the question's text already.
    TDraft FDraft;
    // Null for a lone document.
    TZipArchive* FZip = nullptr;
    QString FFolder; // of the member in hand
    // The name last given to the bank by ReadMember, kept so that it can be given again after a
    // nested item.
    QString FPart;
    QSet<QString> FRead; // the members read, folded
};

// ---- writing ---------------------------------------------------------------------------

QString itemName(int test, int question)
{
    // A path from the package root, with both numbers counted from 1: "items/test1-item2.xml".
    return QStringLiteral("items/test%1-item%2.xml").arg(test).arg(question);
}

// Writes one question as a single-choice item in the shape ReadItem2 accepts: single cardinality,
// one choiceInteraction, maxChoices 1.
QByteArray item2(const TBankQuestion& q, const QString& identifier)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("assessmentItem"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.imsglobal.org/xsd/imsqti_v2p1"));
    xml.writeAttribute(QStringLiteral("identifier"), identifier);
    xml.writeAttribute(QStringLiteral("title"), QString::fromUtf8(Excerpt(q.Text)));
    xml.writeAttribute(QStringLiteral("adaptive"), QStringLiteral("false"));
    xml.writeAttribute(QStringLiteral("timeDependent"), QStringLiteral("false"));
    xml.writeStartElement(QStringLiteral("responseDeclaration"));
    // The same name stands in the interaction's responseIdentifier, which ties the choices to this
    // declaration.
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("RESPONSE"));
    xml.writeAttribute(QStringLiteral("cardinality"), QStringLiteral("single"));
    xml.writeAttribute(QStringLiteral("baseType"), QStringLiteral("identifier"));
    xml.writeStartElement(QStringLiteral("correctResponse"));
    // The first answer of a bank question is the right one, and the loop below gives it the
    // identifier "A".
    xml.writeTextElement(QStringLiteral("value"), QStringLiteral("A"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("outcomeDeclaration"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("SCORE"));
    xml.writeAttribute(QStringLiteral("cardinality"), QStringLiteral("single"));
    xml.writeAttribute(QStringLiteral("baseType"), QStringLiteral("float"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("itemBody"));
    xml.writeStartElement(QStringLiteral("choiceInteraction"));
    xml.writeAttribute(QStringLiteral("responseIdentifier"), QStringLiteral("RESPONSE"));
    // Shuffling keeps the right answer from showing as the first one.
    xml.writeAttribute(QStringLiteral("shuffle"), QStringLiteral("true"));
    xml.writeAttribute(QStringLiteral("maxChoices"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("prompt"), QString::fromUtf8(q.Text));
    for (int k = 0; k < q.AnswerCount; ++k) {
        xml.writeStartElement(QStringLiteral("simpleChoice"));
        // Letters follow the answers' positions: k = 0 gives "A", k = 2 gives "C"; k up to 25
        // stays within the capital letters.
        xml.writeAttribute(QStringLiteral("identifier"), QString(QLatin1Char(char('A' + k))));
        xml.writeCharacters(QString::fromUtf8(q.Answers[k]));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("responseProcessing"));
    // Attributes written after writeEmptyElement still belong to that element. The standard
    // template compares the response with the correct one, so the item needs no scoring rules of
    // its own.
    xml.writeAttribute(QStringLiteral("template"),
                       QStringLiteral("http://www.imsglobal.org/question/qti_v2p1/rptemplates/match_correct"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Wraps the items in one part with one section. The section repeats the test's title, since
// ReadTest2 files items under their section.
QByteArray test2(const TBankTest& test, int n, const std::vector<QString>& items)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("assessmentTest"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.imsglobal.org/xsd/imsqti_v2p1"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("test%1").arg(n));
    xml.writeAttribute(QStringLiteral("title"), test.Title);
    xml.writeStartElement(QStringLiteral("testPart"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("part%1").arg(n));
    xml.writeAttribute(QStringLiteral("navigationMode"), QStringLiteral("nonlinear"));
    xml.writeAttribute(QStringLiteral("submissionMode"), QStringLiteral("simultaneous"));
    xml.writeStartElement(QStringLiteral("assessmentSection"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("section%1").arg(n));
    xml.writeAttribute(QStringLiteral("title"), test.Title);
    xml.writeAttribute(QStringLiteral("visible"), QStringLiteral("true"));
    for (std::size_t i = 0; i < items.size(); ++i) {
        xml.writeEmptyElement(QStringLiteral("assessmentItemRef"));
        // Must stay equal to the identifier WriteQti gives the item document itself.
        xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("test%1-item%2").arg(n).arg(i + 1));
        // The test lies in "tests/" and the item paths count from the root, so one step up is
        // needed: "../items/test1-item1.xml". resolvedPath undoes this on reading.
        xml.writeAttribute(QStringLiteral("href"), QStringLiteral("../") + items[i]);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Lists the package's documents; ReadPackage sorts them by the type given here.
QByteArray manifest(const std::vector<std::pair<QString, QString>>& resources) // href, type
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("manifest"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.imsglobal.org/xsd/imscp_v1p1"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("manifest"));
    xml.writeEmptyElement(QStringLiteral("organizations"));
    xml.writeStartElement(QStringLiteral("resources"));
    int n = 0;
    for (const auto& [href, type] : resources) {
        xml.writeStartElement(QStringLiteral("resource"));
        xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("resource%1").arg(++n));
        xml.writeAttribute(QStringLiteral("type"), type);
        xml.writeAttribute(QStringLiteral("href"), href);
        // An empty element, so the href that follows goes to it while the resource stays open
        // until its own end tag.
        xml.writeEmptyElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("href"), href);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace

// A fresh reader for each call, so the memory of members read does not carry over to the next
// input.
void ReadQti(QIODevice& input, TBank& bank)
{
    QtiReader(bank).ReadFile(input);
}

// Builds item documents, test documents and the manifest in memory, then zips them. Items come
// before their test, because the test lists their paths, and the manifest is made last, because it
// lists everything.
void WriteQti(const std::vector<TBankTest>& tests, QByteArray& out)
{
    std::vector<std::pair<QString, QByteArray>> members;
    std::vector<std::pair<QString, QString>> resources;
    for (std::size_t t = 0; t < tests.size(); ++t) {
        const int n = static_cast<int>(t) + 1;
        std::vector<QString> items;
        ForEachQuestion(tests[t], [&](const TBankQuestion& q, int) {
            // The number is taken before the push and the identifier after it, so both agree: for
            // the second question the size is 1, the path ends in item2, and size() is then 2.
            items.push_back(itemName(n, static_cast<int>(items.size()) + 1));
            members.emplace_back(items.back(), item2(q, QStringLiteral("test%1-item%2").arg(n).arg(items.size())));
        });
        const QString test = QStringLiteral("tests/test%1.xml").arg(n);
        members.emplace_back(test, test2(tests[t], n, items));
        // The word "test" in this type, absent from the item type below, is what ReadPackage goes
        // by when it reads the package back.
        resources.emplace_back(test, QStringLiteral("imsqti_test_xmlv2p1"));
        for (const QString& item : items)
            resources.emplace_back(item, QStringLiteral("imsqti_item_xmlv2p1"));
    }
    // Though built last, the manifest is put in front, as the package's first member.
    members.insert(members.begin(), {QStringLiteral("imsmanifest.xml"), manifest(resources)});
    WriteZip(members, out);
}

} // namespace Formats
