// SPDX-License-Identifier: MIT
#include "OdtWriter.h"

#include "PrintTexts.h"
#include "SheetPainter.h"

#include "CommandLine.h"

#include <QBuffer>
#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QXmlStreamWriter>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <utility>
#include <vector>

namespace QuizPrint {

namespace {

// Builds an OpenDocument text of the printed test in memory. OdtDocument makes four XML files and
// packs them after the mime type with zipped. contentXml holds the sheets and the key, stylesXml
// the named styles and one master page for each part, and the two are tied together by names
// alone: the Start styles of the content point to the Part master pages of the styles. partNames
// fixes the order of the parts for both. Except for the manifest, the XML goes through TXml, which
// keeps spaces and line ends intact.
constexpr char MimeType[] = "application/vnd.oasis.opendocument.text";

// The prefixes are written as part of the element names, so a name with a new prefix needs its
// entry here or the XML is not valid for namespace-aware readers.
const std::pair<const char*, const char*> Namespaces[] = {
    {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {"xmlns:svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {"xmlns:meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
    {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
};

// An XML document being written, with the elements written as ODF names them.
class TXml {
public:
    TXml() : W(&FBytes) { W.writeStartDocument(); }

    // Opens the outermost element and declares the prefixes on it as plain attributes. It has to
    // come before the first Open, and Finish or a Close ends it.
    void Root(const char* name)
    {
        W.writeStartElement(QLatin1String(name));
        for (const auto& [attribute, uri] : Namespaces)
            W.writeAttribute(QLatin1String(attribute), QLatin1String(uri));
        W.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
    }
    // An element with attributes given as name, value, name, value…
    void Open(const char* name, std::initializer_list<QString> attributes = {})
    {
        W.writeStartElement(QLatin1String(name));
        // Takes the attributes in pairs; a last name without a value is passed over, not read
        // beyond the end of the list.
        for (auto a = attributes.begin(); a != attributes.end() && a + 1 != attributes.end(); a += 2)
            W.writeAttribute(*a, *(a + 1));
    }
    void Empty(const char* name, std::initializer_list<QString> attributes = {})
    {
        Open(name, attributes);
        Close();
    }
    // Ends the innermost open element. No name is checked, so each Open needs its own Close in the
    // right place, or later elements land at the wrong depth.
    void Close() { W.writeEndElement(); }

    // Text as ODF keeps it: runs of spaces, tabs and line ends as elements of their own (they
    // would collapse into one space), and characters that XML cannot hold left out.
    void Text(const QString& text)
    {
        QString run;
        // The collected characters must go out before an element is written, or the text and its
        // spaces or breaks would change places.
        auto flush = [&] {
            if (!run.isEmpty())
                W.writeCharacters(run);
            run.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char(' ')) {
                qsizetype n = 1;
                while (i + n < text.size() && text[i + n] == QLatin1Char(' '))
                    ++n;
                // One space between other characters can stay as it is. Runs become an element
                // with a count, and so does a single space at either end, where a reader could
                // drop it: "a  b" is written as "a", an element counting 2, and "b".
                if (n == 1 && i > 0 && i + 1 < text.size()) {
                    run += c;
                } else {
                    flush();
                    Empty("text:s", {QStringLiteral("text:c"), QString::number(n)});
                }
                // The loop adds the last step itself: a run of 3 spaces at index 4 leaves i at 6,
                // and the next character read is at 7.
                i += n - 1;
            } else if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QChar::LineSeparator) {
                flush();
                Empty(c == QLatin1Char('\t') ? "text:tab" : "text:line-break");
            } else if (c.isSurrogate()) {
                // A surrogate pair is copied as a whole and both halves are used up; half a pair
                // is no character and is dropped.
                if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                    run += c;
                    run += text[++i];
                }
            } else if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
                // Control characters other than tab and line feed do not get here. A carriage
                // return is one of them, so the line end CR LF gives a single break.
                run += c;
            }
        }
        flush();
    }

    // A paragraph of a style holding the text.
    void Paragraph(const QString& style, const QString& text)
    {
        Open("text:p", {QStringLiteral("text:style-name"), style});
        Text(text);
        Close();
    }

    // Ends whatever is still open and hands out the bytes. It is the last call on the object,
    // since nothing can follow the end of the document.
    QByteArray Finish()
    {
        W.writeEndDocument();
        return FBytes;
    }

    QXmlStreamWriter W;

private:
    QByteArray FBytes;
};

// QString::number ignores the locale, so the decimal sign is a point even under a Czech one:
// cm(0.4) gives "0.400cm".
QString cm(double value)
{
    return QString::number(value, 'f', 3) + QStringLiteral("cm");
}

// A paragraph style: its name, its parent, and its paragraph and text properties.
void paragraphStyle(TXml& x, const QString& name, std::initializer_list<QString> paragraph,
                    std::initializer_list<QString> text = {}, const QString& parent = QString())
{
    x.Open("style:style",
           {QStringLiteral("style:name"), name, QStringLiteral("style:family"), QStringLiteral("paragraph")});
    // An attribute can be added only while the start tag is still open, so the parent has to be
    // written before the property elements.
    if (!parent.isEmpty())
        x.W.writeAttribute(QStringLiteral("style:parent-style-name"), parent);
    // An empty list writes no element, which leaves the values to the parent or the default style.
    if (paragraph.size() > 0)
        x.Empty("style:paragraph-properties", paragraph);
    if (text.size() > 0)
        x.Empty("style:text-properties", text);
    x.Close();
}

void fontFaces(TXml& x)
{
    x.Open("office:font-face-decls");
    // Styles refer to a font by these names, and both content.xml and styles.xml declare them. The
    // family stands in single quotes because it may contain a space, as "DejaVu Sans" does.
    for (const char* family : {SheetFontFamily, "DejaVu Sans"})
        x.Empty("style:font-face",
                {QStringLiteral("style:name"), QLatin1String(family), QStringLiteral("svg:font-family"),
                 QStringLiteral("'%1'").arg(QLatin1String(family)), QStringLiteral("style:font-family-generic"),
                 QStringLiteral("swiss")});
    x.Close();
}

// The parts of the document, each from a new page with its own footer: every variant's sheet,
// then the key.
QStringList partNames(const TSheet& sheet)
{
    // The position in this list is the number of the part. With two tests of two variants each and
    // a key there are five parts, and the key is Part5. contentXml counts through the same loops
    // under the same conditions, so a change to one needs the same change in the other.
    QStringList parts;
    if (sheet.Options.Sheets) {
        for (const TSheetTest& test : sheet.Tests) {
            for (const TVariant& variant : test.Variants)
                parts << SheetText::SheetPart(test.Test.Title, variant.Name);
        }
    }
    if (sheet.Options.Key)
        parts << SheetText::Key();
    return parts;
}

// Writes styles.xml in three sections: the named styles the content refers to, the page layout,
// and the master pages with their footers. The content finds a style by its name only, so renaming
// one here means renaming it in the functions that write the paragraphs.
QByteArray stylesXml(const TSheet& sheet, QPageSize::PageSizeId pageSize)
{
    const QPageLayout layout = SheetPageLayout(pageSize);
    // The layout is asked in millimetres and the styles are in centimetres: a page 210 mm wide
    // becomes 21.
    const QSizeF page = layout.fullRect(QPageLayout::Millimeter).size() / 10;
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter) / 10;
    // The width between the margins. As the place of a right tab stop, it puts the variant's name
    // against the right margin of the title line.
    const double textWidth = page.width() - margins.left() - margins.right();
    const QString bold = QStringLiteral("bold");
    TXml x;
    x.Root("office:document-styles");
    fontFaces(x);
    x.Open("office:styles");
    x.Open("style:default-style", {QStringLiteral("style:family"), QStringLiteral("paragraph")});
    x.Empty("style:text-properties",
            {QStringLiteral("style:font-name"), QString::fromLatin1(SheetFontFamily), QStringLiteral("fo:font-size"),
             QStringLiteral("11pt"), QStringLiteral("fo:language"), QStringLiteral("cs"), QStringLiteral("fo:country"),
             QStringLiteral("CZ")});
    x.Close();
    paragraphStyle(x, QStringLiteral("Standard"), {});
    // Written out by hand because the tab stop is an element inside the paragraph properties, and
    // paragraphStyle can only give those attributes.
    x.Open("style:style", {QStringLiteral("style:name"), QStringLiteral("Title"), QStringLiteral("style:family"),
                           QStringLiteral("paragraph")});
    x.Open("style:paragraph-properties", {QStringLiteral("fo:margin-bottom"), cm(0.4)});
    x.Open("style:tab-stops");
    x.Empty("style:tab-stop",
            {QStringLiteral("style:position"), cm(textWidth), QStringLiteral("style:type"), QStringLiteral("right")});
    x.Close();
    x.Close();
    x.Empty("style:text-properties",
            {QStringLiteral("fo:font-size"), QStringLiteral("16pt"), QStringLiteral("fo:font-weight"), bold});
    x.Close();
    paragraphStyle(x, QStringLiteral("Fields"), {QStringLiteral("fo:margin-bottom"), cm(0.4)});
    paragraphStyle(x, QStringLiteral("Instructions"),
                   {QStringLiteral("fo:margin-bottom"), cm(0.5), QStringLiteral("fo:padding-bottom"), cm(0.1),
                    QStringLiteral("fo:border-bottom"), QStringLiteral("0.5pt solid #000000")},
                   {QStringLiteral("fo:font-size"), QStringLiteral("9pt")});
    // A question stays with its answers: each paragraph but the last answer keeps with the next.
    paragraphStyle(x, QStringLiteral("Question"),
                   {QStringLiteral("fo:margin-left"), cm(1.0), QStringLiteral("fo:text-indent"), cm(-1.0),
                    QStringLiteral("fo:margin-top"), cm(0.3), QStringLiteral("fo:margin-bottom"), cm(0.15),
                    QStringLiteral("fo:keep-with-next"), QStringLiteral("always")},
                   {QStringLiteral("fo:font-weight"), bold});
    // The negative indent makes the lines hang: the box and letter start at 2 - 1 = 1 cm, and
    // wrapped lines of the answer at 2 cm.
    paragraphStyle(x, QStringLiteral("Answer"),
                   {QStringLiteral("fo:margin-left"), cm(2.0), QStringLiteral("fo:text-indent"), cm(-1.0),
                    QStringLiteral("fo:margin-bottom"), cm(0.08), QStringLiteral("fo:keep-with-next"),
                    QStringLiteral("always")});
    // Inherits the hanging indent from Answer and overrides only the space below and the keep
    // rule, so that a page may break after a question.
    paragraphStyle(
        x, QStringLiteral("LastAnswer"),
        {QStringLiteral("fo:margin-bottom"), cm(0.3), QStringLiteral("fo:keep-with-next"), QStringLiteral("auto")}, {},
        QStringLiteral("Answer"));
    paragraphStyle(x, QStringLiteral("KeyTitle"), {QStringLiteral("fo:margin-top"), cm(0.4)},
                   {QStringLiteral("fo:font-size"), QStringLiteral("13pt"), QStringLiteral("fo:font-weight"), bold});
    paragraphStyle(
        x, QStringLiteral("KeyVariant"),
        {QStringLiteral("fo:margin-top"), cm(0.3), QStringLiteral("fo:keep-with-next"), QStringLiteral("always")},
        {QStringLiteral("fo:font-weight"), bold});
    paragraphStyle(x, QStringLiteral("Small"), {}, {QStringLiteral("fo:font-size"), QStringLiteral("9pt")});
    paragraphStyle(x, QStringLiteral("Cell"), {});
    paragraphStyle(x, QStringLiteral("Total"), {QStringLiteral("fo:margin-bottom"), cm(0.3)},
                   {QStringLiteral("fo:font-weight"), bold});
    paragraphStyle(x, QStringLiteral("Footer"), {QStringLiteral("fo:text-align"), QStringLiteral("center")},
                   {QStringLiteral("fo:font-size"), QStringLiteral("8.5pt")});
    // A text style, not a paragraph style: it changes the font of the box character alone and
    // leaves the rest of the answer line in the sheet's font.
    x.Open("style:style", {QStringLiteral("style:name"), QStringLiteral("Box"), QStringLiteral("style:family"),
                           QStringLiteral("text")});
    x.Empty("style:text-properties", {QStringLiteral("style:font-name"), QStringLiteral("DejaVu Sans")});
    x.Close();
    x.Close(); // office:styles

    x.Open("office:automatic-styles");
    x.Open("style:page-layout", {QStringLiteral("style:name"), QStringLiteral("Page")});
    // Half of the bottom margin lies below the footer; the other half is the gap between the
    // footer and the text, set in the footer style below.
    x.Empty("style:page-layout-properties",
            {QStringLiteral("fo:page-width"), cm(page.width()), QStringLiteral("fo:page-height"), cm(page.height()),
             QStringLiteral("style:print-orientation"), QStringLiteral("portrait"), QStringLiteral("fo:margin-top"),
             cm(margins.top()), QStringLiteral("fo:margin-bottom"), cm(margins.bottom() / 2),
             QStringLiteral("fo:margin-left"), cm(margins.left()), QStringLiteral("fo:margin-right"),
             cm(margins.right())});
    x.Open("style:footer-style");
    x.Empty("style:header-footer-properties",
            {QStringLiteral("fo:min-height"), cm(0.4), QStringLiteral("fo:margin-top"), cm(margins.bottom() / 2)});
    x.Close();
    x.Close();
    x.Close();

    x.Open("office:master-styles");
    x.Empty("style:master-page", {QStringLiteral("style:name"), QStringLiteral("Standard"),
                                  QStringLiteral("style:page-layout-name"), QStringLiteral("Page")});
    const QStringList parts = partNames(sheet);
    // A footer belongs to a master page, and each part has its own footer text, so each part needs
    // a master page even though all of them share one layout.
    for (int i = 0; i < parts.size(); ++i) {
        x.Open("style:master-page", {QStringLiteral("style:name"), QStringLiteral("Part%1").arg(i + 1),
                                     QStringLiteral("style:page-layout-name"), QStringLiteral("Page")});
        x.Open("style:footer");
        x.Open("text:p", {QStringLiteral("text:style-name"), QStringLiteral("Footer")});
        // Made for page 1 and then cut by its last character, so that a live page number can take
        // the place of the digit. This needs the footer text to end with the page number.
        const QString footer = SheetText::Footer(parts[i], 1);
        x.Text(footer.left(footer.size() - 1));
        x.Open("text:page-number", {QStringLiteral("text:select-page"), QStringLiteral("current")});
        // The text inside the field is only the value stored with it; a word processor puts the
        // current page number there.
        x.W.writeCharacters(QStringLiteral("1"));
        // The closes end the page number, the paragraph, the footer and the master page, in that
        // order.
        x.Close();
        x.Close();
        x.Close();
        x.Close();
    }
    x.Close();
    x.Close();
    return x.Finish();
}

// The first paragraph of part i: it starts a page of that part's master page, numbered from 1.
QString partStyle(int i)
{
    // Here i counts from 1, as the Part names do, so Start1 belongs to Part1.
    return QStringLiteral("Start%1").arg(i);
}

void partStyles(TXml& x, const TSheet& sheet)
{
    const QStringList parts = partNames(sheet);
    for (int i = 0; i < parts.size(); ++i) {
        // Based on Title, so the first line of a part looks like a title. Naming a master page is
        // what starts the new page, which is why no separate page break is written.
        x.Open("style:style",
               {QStringLiteral("style:name"), partStyle(i + 1), QStringLiteral("style:family"),
                QStringLiteral("paragraph"), QStringLiteral("style:parent-style-name"), QStringLiteral("Title"),
                QStringLiteral("style:master-page-name"), QStringLiteral("Part%1").arg(i + 1)});
        // Starts the count again at 1 for each part; otherwise the second sheet would go on from
        // the last page of the first.
        x.Empty("style:paragraph-properties", {QStringLiteral("style:page-number"), QStringLiteral("1")});
        x.Close();
    }
    x.Open("style:style", {QStringLiteral("style:name"), QStringLiteral("KeyTable"), QStringLiteral("style:family"),
                           QStringLiteral("table")});
    x.Empty("style:table-properties",
            {QStringLiteral("style:width"), cm(11), QStringLiteral("table:align"), QStringLiteral("left")});
    x.Close();
}

// Writes one variant's sheet: the title line, the lines to fill in, the instructions, then the
// questions with their answers. The part number must be this variant's place in partNames, because
// it chooses the page and the footer.
void variantSheet(TXml& x, const TSheetTest& test, const TVariant& variant, int part)
{
    x.Open("text:p", {QStringLiteral("text:style-name"), partStyle(part)});
    x.Text(test.Test.Title);
    // Jumps to the right tab stop that the Start style inherits from Title.
    x.Empty("text:tab");
    x.Text(SheetText::Variant(variant.Name));
    x.Close();
    // Lines to write on, short enough for one line of a Letter page.
    const auto blank = [](int length) {
        return QStringLiteral(" ") + QString(length, QLatin1Char('_')) + QStringLiteral("  ");
    };
    x.Paragraph(QStringLiteral("Fields"), SheetText::Name() + blank(30) + SheetText::Class() + blank(9) +
                                              SheetText::Date() + QLatin1Char(' ') + QString(12, QLatin1Char('_')));
    x.Paragraph(QStringLiteral("Instructions"), SheetText::Instructions());
    int number = 0;
    for (const TPlacedQuestion& placed : variant.Questions) {
        // placed.Question is an index into the test's own list, while the printed number counts
        // the variant's order: if the variant starts with index 4, that question is printed as
        // "1.".
        const TPaperQuestion& question = test.Test.Questions[static_cast<std::size_t>(placed.Question)];
        x.Open("text:p", {QStringLiteral("text:style-name"), QStringLiteral("Question")});
        x.Text(QString::number(++number) + QLatin1Char('.'));
        x.Empty("text:tab");
        x.Text(question.Text);
        x.Close();
        for (std::size_t k = 0; k < placed.Answers.size(); ++k) {
            // The last answer gets the style that does not hold on to the next paragraph; with the
            // plain one, a whole sheet of questions would be chained together.
            const bool last = k + 1 == placed.Answers.size();
            x.Open("text:p",
                   {QStringLiteral("text:style-name"), last ? QStringLiteral("LastAnswer") : QStringLiteral("Answer")});
            x.Open("text:span", {QStringLiteral("text:style-name"), QStringLiteral("Box")});
            // U+2610 is the empty ballot box. It is written in a span of its own so that the Box
            // font applies to it alone.
            x.W.writeCharacters(QString(QChar(0x2610)));
            x.Close();
            x.Text(QStringLiteral(" ") + Letter(static_cast<int>(k)) + QLatin1Char(')'));
            x.Empty("text:tab");
            // The letter follows the printed position k, and placed.Answers[k] says which answer
            // stands there: with {2, 0, 1} the first line shows answer 2 of the question.
            x.Text(question.Answers[placed.Answers[k]]);
            x.Close();
        }
    }
}

// The text of a cell has to sit in a paragraph, so each cell wraps its own.
void keyCell(TXml& x, const QString& text)
{
    x.Open("table:table-cell", {QStringLiteral("office:value-type"), QStringLiteral("string")});
    x.Paragraph(QStringLiteral("Cell"), text);
    x.Close();
}

// Writes the key of one variant as a table with a row for each question and the total below. It
// goes through the questions in the same order as variantSheet, so the numbers in the key match
// those on the sheet.
void variantKey(TXml& x, const TSheetTest& test, const TVariant& variant)
{
    x.Paragraph(QStringLiteral("KeyVariant"), SheetText::Variant(variant.Name));
    x.Open("table:table", {QStringLiteral("table:name"), QStringLiteral("%1 %2").arg(test.Test.Title).arg(variant.Name),
                           QStringLiteral("table:style-name"), QStringLiteral("KeyTable")});
    // Three columns, matching the three cells of each row below; another column needs a change
    // here, in the rows and in the headings.
    x.Empty("table:table-column", {QStringLiteral("table:number-columns-repeated"), QStringLiteral("3")});
    x.Open("table:table-header-rows");
    x.Open("table:table-row");
    // The headings come as one text joined by " – "; splitting it has to give one heading for each
    // column, so a changed separator would put them all into one cell.
    for (const QString& heading : SheetText::KeyColumns().split(QStringLiteral(" – ")))
        keyCell(x, heading);
    // Ends the heading row, then the group of header rows, which a word processor repeats when the
    // table runs on to another page.
    x.Close();
    x.Close();
    int number = 0;
    for (const TPlacedQuestion& q : variant.Questions) {
        x.Open("table:table-row");
        keyCell(x, QString::number(++number) + QLatin1Char('.'));
        // RightLetter belongs to this variant's shuffled order, so the same question can have
        // another letter in the next variant.
        keyCell(x, QString(Letter(q.RightLetter)));
        keyCell(x, SheetText::Points(test.Test.Questions[static_cast<std::size_t>(q.Question)].Rating));
        x.Close();
    }
    x.Close();
    x.Paragraph(QStringLiteral("Total"), SheetText::Total(TotalPoints(test, variant)));
}

// Writes content.xml: first the styles that start the parts, then the text itself with all sheets,
// followed by the key.
QByteArray contentXml(const TSheet& sheet)
{
    TXml x;
    x.Root("office:document-content");
    fontFaces(x);
    x.Open("office:automatic-styles");
    // The format wants the automatic styles ahead of the body, so the parts are listed before any
    // of them is written.
    partStyles(x, sheet);
    x.Close();
    x.Open("office:body");
    x.Open("office:text");
    // Raised before each use, so the first part is 1. It must go through the parts as partNames
    // does, or a sheet would get another part's footer or name a style that does not exist.
    int part = 0;
    if (sheet.Options.Sheets) {
        for (const TSheetTest& test : sheet.Tests) {
            for (const TVariant& variant : test.Variants)
                variantSheet(x, test, variant, ++part);
        }
    }
    if (sheet.Options.Key) {
        // The key is one part for all tests together: it starts one page, and its pages are
        // numbered through.
        x.Paragraph(partStyle(++part), SheetText::Key());
        // Prints the seed with the number of variants and of questions, the settings that the
        // random orders have to be repeated with.
        x.Paragraph(QStringLiteral("Small"),
                    SheetText::Seed(sheet.Options.Seed, sheet.Options.Variants, sheet.Options.Questions));
        for (const TSheetTest& test : sheet.Tests) {
            x.Paragraph(QStringLiteral("KeyTitle"), test.Test.Title);
            for (const TVariant& variant : test.Variants)
                variantKey(x, test, variant);
        }
    }
    x.Close();
    x.Close();
    x.Close();
    return x.Finish();
}

QByteArray metaXml(const TSheet& sheet)
{
    TXml x;
    x.Root("office:document-meta");
    x.Open("office:meta");
    x.Open("meta:generator");
    x.W.writeCharacters(CommandLine::VersionText(QStringLiteral("quiz-print")));
    x.Close();
    // A document has one title, so the first test gives it; without any test the element is left
    // out, as front() needs a list that is not empty.
    if (!sheet.Tests.empty()) {
        x.Open("dc:title");
        x.Text(sheet.Tests.front().Test.Title);
        x.Close();
    }
    x.Close();
    x.Close();
    return x.Finish();
}

QByteArray manifestXml()
{
    QByteArray bytes;
    // Uses a writer of its own, because the manifest has a namespace and a root that TXml::Root
    // does not write.
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("manifest:manifest"));
    w.writeAttribute(QStringLiteral("xmlns:manifest"),
                     QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"));
    w.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
    auto entry = [&w](const QString& path, const QString& type) {
        w.writeEmptyElement(QStringLiteral("manifest:file-entry"));
        w.writeAttribute(QStringLiteral("manifest:full-path"), path);
        // The entry "/" stands for the document as a whole and so carries the version and the
        // document's mime type.
        if (path == QStringLiteral("/"))
            w.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
        w.writeAttribute(QStringLiteral("manifest:media-type"), type);
    };
    entry(QStringLiteral("/"), QString::fromLatin1(MimeType));
    // Must name the XML files that OdtDocument packs; a file added there needs an entry here. The
    // mime type and the manifest itself are not listed.
    for (const char* file : {"content.xml", "styles.xml", "meta.xml"})
        entry(QLatin1String(file), QStringLiteral("text/xml"));
    w.writeEndDocument();
    return bytes;
}

// The files packed in order, the first (the mime type) stored as it is, as ODF asks; every file
// dated the same, so the same sheet gives the same bytes. No entry has an extra field or a data
// descriptor (the sizes are written back into its header in the buffer), which a reader that
// finds the mime type at a fixed offset needs.
QByteArray zipped(const std::vector<std::pair<const char*, QByteArray>>& files)
{
    QByteArray out;
    QBuffer buffer(&out);
    // The archive is built in out through the buffer. Both are declared before zip and so outlive
    // it.
    buffer.open(QIODevice::WriteOnly);
    QuaZip zip(&buffer);
    zip.setDataDescriptorWritingEnabled(false);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QByteArray& bytes = files[i].second;
        QuaZipNewInfo info(QLatin1String(files[i].first));
        // With the current time here, two runs on the same sheet would differ.
        info.dateTime = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        // Goes by the position alone, so the mime type has to be the first element of the list.
        const bool stored = i == 0;
        QuaZipFile file(&zip);
        // Method 0 with level 0 stores the bytes unpacked; the other files are deflated at the
        // highest level.
        if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, stored ? 0 : Z_DEFLATED,
                       stored ? 0 : Z_BEST_COMPRESSION) ||
            file.write(bytes) != bytes.size())
            return QByteArray();
        file.close();
        // Closing an entry still writes to the archive, so an error may show only now.
        if (file.getZipError() != ZIP_OK)
            return QByteArray();
    }
    zip.close();
    // Closing the archive writes its directory, without which it cannot be read, so success is
    // judged only after that. An empty array stands for failure, here as on the earlier returns.
    return zip.getZipError() == ZIP_OK ? out : QByteArray();
}

} // namespace

// Returns the whole document as bytes, or an empty array when packing failed; writing it to a file
// is left to the caller. The mime type must stay first in the list, since zipped stores only that
// entry uncompressed.
QByteArray OdtDocument(const TSheet& sheet, QPageSize::PageSizeId pageSize)
{
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"mimetype", QByteArray(MimeType)},         {"content.xml", contentXml(sheet)},
        {"styles.xml", stylesXml(sheet, pageSize)}, {"meta.xml", metaXml(sheet)},
        {"META-INF/manifest.xml", manifestXml()},
    };
    return zipped(files);
}

} // namespace QuizPrint
