// SPDX-License-Identifier: MIT
#include "Converter.h"

#include "BankInput.h"
#include "Formats.h"
#include "QuestionFileFormat.h"
#include "CommandLine.h"
#include "Exceptions.h"
#include "IniFiles.h"
#include "Paths.h"
#include "TextCodec.h"
#include "TextFiles.h"
#include "uQuestions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace QuizConvert {

using Formats::TBank;
using Formats::TBankTest;
using Formats::TFormat;
using Formats::TIssue;
using Formats::TReason;

namespace {

constexpr char CatalogueName[] = "Test.ini";

QString shown(const QByteArray& path)
{
    return QFile::decodeName(path);
}

QString quoted(const QByteArray& utf8)
{
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(utf8));
}

QString reasonText(const TIssue& issue)
{
    switch (issue.Reason) {
    case TReason::Numerical:
        return Tr::tr("a numerical question");
    case TReason::ShortAnswer:
        return Tr::tr("a short-answer question (no wrong answer to choose)");
    case TReason::Matching:
        return Tr::tr("a matching question");
    case TReason::Essay:
        return Tr::tr("an essay question");
    case TReason::OtherType:
        return Tr::tr("a question of the type \"%1\"").arg(issue.Detail);
    case TReason::Description:
        return Tr::tr("text without answers");
    case TReason::SeveralRight:
        return Tr::tr("more than one right answer");
    case TReason::PartialCredit:
        return Tr::tr("answers worth part of the points (more than one right answer)");
    case TReason::MultipleAnswers:
        return Tr::tr("a question with several right answers to choose (<single>false</single>)");
    case TReason::TooManyAnswers:
        return Tr::tr("%1 answers, more than the trainer's 5").arg(issue.Detail);
    case TReason::NoWrongAnswer:
        return Tr::tr("no wrong answer");
    case TReason::NoQuestion:
        return Tr::tr("no question text");
    case TReason::NoRightAnswer:
        return Tr::tr("no right answer");
    case TReason::NoAnswerLine:
        return Tr::tr("no ANSWER line after the options");
    case TReason::WrongAnswerLine:
        return Tr::tr("the line \"%1\" names no single option").arg(issue.Detail);
    case TReason::UnclosedAnswers:
        return Tr::tr("the answers' \"{\" is never closed by \"}\"");
    case TReason::TwoAnswerBlocks:
        return Tr::tr("two answer blocks: separate the questions by a blank line");
    case TReason::UnknownAnswers:
        return Tr::tr("an answer block with no \"=\" or \"~\" answers");
    case TReason::SemicolonReplaced:
        return Tr::tr("\";\" replaced by \",\" (the question file's separator cannot be part of a text)");
    case TReason::PictureLeftOut:
        return Tr::tr("a picture is left out: the trainer shows text only");
    case TReason::LineTooLong:
        return Tr::tr("the line is longer than %1 MiB: reading stopped here, the rest is not converted")
            .arg(issue.Detail);
    case TReason::NotWellFormed:
        return Tr::tr("the XML is not well-formed (%1): reading stopped here, the rest is not converted")
            .arg(issue.Detail);
    }
    return {};
}

// An issue that stopped the reading of an input: what came after it is not converted.
bool stoppedReading(const TIssue& issue)
{
    return issue.Reason == TReason::LineTooLong || issue.Reason == TReason::NotWellFormed;
}

QString issueLine(const QString& input, const TIssue& issue)
{
    const QString where = issue.Line > 0 ? QStringLiteral("%1:%2").arg(input).arg(issue.Line) : input;
    const QString kind = issue.Skipped           ? Tr::tr("skipped")
                         : stoppedReading(issue) ? Tr::tr("error")
                                                 : Tr::tr("warning");
    QString line = QStringLiteral("%1: %2: %3").arg(where, kind, reasonText(issue));
    if (!issue.Question.isEmpty())
        line += QStringLiteral(": ") + quoted(issue.Question);
    return line;
}

QString characterName(char32_t u)
{
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&u, 1), QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// The base name of a path without its extension.
QString baseName(const QByteArray& path)
{
    QString name = QFileInfo(shown(path)).fileName();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        name = QDir(shown(path)).absolutePath().section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

std::optional<TFormat> formatOf(const TOptions& options, const QByteArray& path)
{
    if (options.From)
        return options.From;
    if (auto format = Formats::FormatFromName(path))
        return format;
    QFile file(shown(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Formats::FormatFromContent(file.read(64 * 1024));
}

QByteArray withSlash(QByteArray folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

// Writes a file whole or not at all; false with errno's text.
bool writeFile(const QByteArray& path, const QByteArray& bytes, QString& error)
{
    TTextWriter writer;
    if (!writer.Open(path)) {
        error = QString::fromLocal8Bit(std::strerror(errno ? errno : EACCES));
        return false;
    }
    try {
        writer.Write(bytes);
        writer.Commit();
    } catch (const Exception& e) {
        error = e.Message();
        return false;
    }
    return true;
}

// Makes the folder (which ends in "/") and those above it that are missing, and adds each one
// it made to made, the outermost first; false with errno's text.
bool makeFolders(const QByteArray& folder, std::vector<QByteArray>& made, QString& error)
{
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray path = folder.first(slash);
        if (::mkdir(path.constData(), 0777) == 0) {
            made.push_back(path);
            continue;
        }
        const int cause = errno;
        struct stat info { };
        if (cause == EEXIST && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        error = QString::fromLocal8Bit(std::strerror(cause == EEXIST ? ENOTDIR : cause));
        for (auto m = made.rbegin(); m != made.rend(); ++m)
            ::rmdir(m->constData());
        made.clear();
        return false;
    }
    return true;
}

// The bytes of an export to standard output, all of them; false with errno's text.
bool writeStandardOutput(const QByteArray& bytes, QString& error)
{
    std::fflush(stdout); // whatever the stream holds goes first
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO));
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// ---- Conversion into a program folder -------------------------------------------------------

struct Input {
    QByteArray Path;
    TBank Bank;
    bool Read = false;
};

struct NewTest {
    const Input* From;
    const TBankTest* Test;
    QByteArray FileName;
    QByteArray Bytes; // the question file
};

enum class TitleEncoding { Utf8, Windows1250 };

// How titles are written into the catalogue: as the text it has already, or as asked.
TitleEncoding catalogueEncoding(const TIniEditor& catalogue, bool windows1250)
{
    if (catalogue.IsUtf16())
        return TitleEncoding::Utf8;
    const QByteArray& text = catalogue.Text();
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return windows1250 ? TitleEncoding::Windows1250 : TitleEncoding::Utf8;
    return IsValidUtf8(text) ? TitleEncoding::Utf8 : TitleEncoding::Windows1250;
}

TRun convert(const TOptions& options)
{
    TRun run;
    const QByteArray folder = withSlash(options.Output.isEmpty() ? QByteArray(".") : options.Output);
    // A folder that is not there yet is made (with its parents) once there is something to
    // write into it.
    struct stat info { };
    const bool folderExists = ::stat(folder.constData(), &info) == 0;
    if (folderExists && !S_ISDIR(info.st_mode)) {
        run.ExitCode = 2;
        run.Error = Tr::tr("'%1' is not a folder: nothing was written").arg(shown(options.Output));
        return run;
    }
    if (!folderExists && ::lstat(folder.chopped(1).constData(), &info) == 0) {
        // what stands there is no folder (a file, or a link to nothing)
        run.ExitCode = 2;
        run.Error = Tr::tr("'%1' is not a folder: nothing was written").arg(shown(options.Output));
        return run;
    }

    std::vector<Input> inputs;
    inputs.reserve(options.Inputs.size());
    bool someUnread = false;
    for (const QByteArray& path : options.Inputs) {
        inputs.push_back({path, TBank(options.Title.value_or(baseName(path))), false});
        Input& input = inputs.back();
        const std::optional<TFormat> format = formatOf(options, path);
        if (!format) {
            run.Report << Tr::tr("%1: error: the format is not known from the name or the content; name it with --from")
                              .arg(shown(path));
            someUnread = true;
            continue;
        }
        input.Read = Formats::ReadBankFile(*format, path, input.Bank);
        if (!input.Read) {
            run.Report << Tr::tr("%1: error: cannot open the file (%2)")
                              .arg(shown(path), QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT)));
            someUnread = true;
        }
    }

    // The catalogue as it is, and what the new tests are called in it and on disk.
    TFileFinder finder(folder);
    const QByteArray cataloguePath = finder.Find(CatalogueName);
    QByteArray catalogueBytes;
    if (PathExists(cataloguePath)) {
        QFile file(shown(cataloguePath));
        if (!file.open(QIODevice::ReadOnly)) {
            run.ExitCode = 2;
            run.Error =
                Tr::tr("cannot read %1 (%2): nothing was written").arg(shown(cataloguePath), file.errorString());
            return run;
        }
        catalogueBytes = file.readAll();
    }
    TIniEditor catalogue(catalogueBytes);
    const TitleEncoding titles = catalogueEncoding(catalogue, options.Windows1250);
    const TIniFile values = catalogue.Values();
    std::vector<QByteArray> taken; // folded names: files there, files the catalogue names, new ones
    for (int n = 1; n <= ReadCatalogueNumber(values, CountSetting); ++n)
        taken.push_back(FoldFileName(ReadCatalogueTest(values, n).FileName));

    std::vector<NewTest> tests;
    std::vector<TTest> entries;
    int questions = 0;
    int skipped = 0;
    for (const Input& input : inputs) {
        skipped += input.Bank.SkippedCount();
        for (const TBankTest& test : input.Bank.Tests()) {
            NewTest made{&input, &test, {}, {}};
            const QByteArray stem = FileNameForTitle(test.Title).chopped(4);
            made.FileName = stem + ".txt";
            for (int k = 2; PathExists(finder.Find(made.FileName)) ||
                            std::find(taken.begin(), taken.end(), FoldFileName(made.FileName)) != taken.end();
                 ++k)
                made.FileName = stem + '-' + QByteArray::number(k) + ".txt";
            taken.push_back(FoldFileName(made.FileName));
            if (options.Windows1250) {
                int index = 0;
                char32_t u = 0;
                if (!Formats::LinesAsWindows1250(test, made.Bytes, &index, &u)) {
                    QByteArrayView line(test.Lines);
                    for (int i = 0; i < index; ++i)
                        line = line.sliced(line.indexOf('\n') + 1);
                    run.ExitCode = 2;
                    run.Error = Tr::tr("%1:%2: the question %3 has the character %4, which Windows-1250 cannot hold: "
                                       "nothing was written")
                                    .arg(shown(input.Path))
                                    .arg(test.SourceLines[static_cast<std::size_t>(index)])
                                    .arg(quoted(Formats::Excerpt(line.first(line.indexOf(';')))), characterName(u));
                    return run;
                }
            } else {
                made.Bytes = test.Lines;
            }
            TTest entry;
            const QString title = CatalogueTitle(test.Title);
            if (titles == TitleEncoding::Utf8) {
                entry.Title = title.toUtf8();
            } else {
                char32_t u = 0;
                if (!AppendUtf8AsWindows1250(title.toUtf8(), entry.Title, &u)) {
                    run.ExitCode = 2;
                    run.Error = Tr::tr("the title \"%1\" has the character %2, which the Windows-1250 catalogue cannot "
                                       "hold: nothing was written")
                                    .arg(test.Title, characterName(u));
                    return run;
                }
            }
            entry.FileName = made.FileName;
            entry.Rating = options.Rating.value_or(DefaultRating);
            entries.push_back(entry);
            questions += test.Count();
            tests.push_back(std::move(made));
        }
    }

    for (const Input& input : inputs) {
        for (const TIssue& issue : input.Bank.Issues())
            run.Report << issueLine(shown(input.Path), issue);
    }
    const bool stopped = std::any_of(inputs.begin(), inputs.end(), [](const Input& input) {
        return std::any_of(input.Bank.Issues().begin(), input.Bank.Issues().end(), stoppedReading);
    });
    if (tests.empty()) {
        run.ExitCode = 2;
        run.Error = Tr::tr("no question to convert: nothing was written");
        return run;
    }

    const TAddedTests added = AddCatalogueTests(catalogue, entries);
    if (added.Outcome == TAddedTests::Result::TooMany) {
        run.ExitCode = 2;
        run.Error = Tr::tr("%1 has %2 tests, and %3 more would pass the trainer's %4: nothing was written")
                        .arg(QString::fromLatin1(CatalogueName))
                        .arg(added.CountBefore)
                        .arg(entries.size())
                        .arg(MaxTests);
        return run;
    }
    if (added.Outcome == TAddedTests::Result::SectionInTheWay) {
        run.ExitCode = 2;
        run.Error = Tr::tr("%1 already has a section [Test%2], which its Count leaves unread; remove it or mend Count: "
                           "nothing was written")
                        .arg(QString::fromLatin1(CatalogueName))
                        .arg(added.InTheWay);
        return run;
    }

    // The folder when it is new, the question files, then the catalogue; on a failure the new
    // files and folders go again.
    std::vector<QByteArray> made;
    if (!folderExists) {
        QString error;
        if (!makeFolders(folder, made, error)) {
            run.ExitCode = 2;
            run.Error =
                Tr::tr("cannot create the folder '%1' (%2): nothing was written").arg(shown(options.Output), error);
            return run;
        }
    }
    std::vector<QByteArray> written;
    const auto undo = [&written, &made] {
        for (const QByteArray& path : written)
            ::unlink(path.constData());
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
            ::rmdir(folder->constData());
    };
    for (const NewTest& test : tests) {
        const QByteArray path = folder + test.FileName;
        QString error;
        if (!writeFile(path, test.Bytes, error)) {
            undo();
            run.ExitCode = 2;
            run.Error = Tr::tr("cannot write %1 (%2): nothing was written").arg(shown(path), error);
            return run;
        }
        written.push_back(path);
    }
    const QByteArray catalogueTarget = PathExists(cataloguePath) ? cataloguePath : folder + CatalogueName;
    const QByteArray catalogueShown =
        options.Output.isEmpty() && catalogueTarget.startsWith("./") ? catalogueTarget.sliced(2) : catalogueTarget;
    QString error;
    if (!writeFile(catalogueTarget, catalogue.Content(), error)) {
        undo();
        run.ExitCode = 2;
        run.Error = Tr::tr("cannot write %1 (%2): nothing was written").arg(shown(catalogueTarget), error);
        return run;
    }

    // The report: per input its tests, then what was left out or changed, then the sum.
    QStringList report;
    int n = added.CountBefore;
    for (const Input& input : inputs) {
        if (!input.Read)
            continue;
        report << Tr::tr("%1: %n question(s)", nullptr, input.Bank.QuestionCount()).arg(shown(input.Path));
        for (const NewTest& test : tests) {
            if (test.From != &input)
                continue;
            ++n;
            report << Tr::tr("  [Test%1] \"%2\" -> %3: %n question(s)", nullptr, test.Test->Count())
                          .arg(n)
                          .arg(test.Test->Title, QString::fromUtf8(test.FileName));
            if (test.Test->Count() > MaxQuestions)
                report
                    << Tr::tr("  warning: the trainer loads only the first %1 questions of a test").arg(MaxQuestions);
        }
    }
    if (!made.empty())
        report.prepend(Tr::tr("%1: folder created").arg(shown(options.Output)));
    run.Report = report + run.Report;
    run.Report << Tr::tr("%1: %n test(s) added", nullptr, static_cast<int>(tests.size())).arg(shown(catalogueShown));
    run.Report << Tr::tr("%n question(s) written, ", nullptr, questions) + Tr::tr("%n skipped", nullptr, skipped);
    run.ExitCode = skipped > 0 || someUnread || stopped ? 1 : 0;
    return run;
}

// ---- Export -------------------------------------------------------------------------------

TRun exportBank(const TOptions& options)
{
    TRun run;
    const QByteArray input = options.Inputs.front();
    struct stat info { };
    if (::stat(input.constData(), &info) != 0) {
        run.ExitCode = 2;
        run.Error = Tr::tr("'%1' does not exist").arg(shown(input));
        return run;
    }
    TBank bank(baseName(input));
    std::vector<QString> sources; // the question file of each issue's test, for the report
    QString source = shown(input);
    if (S_ISDIR(info.st_mode)) {
        const QByteArray folder = withSlash(input);
        TFileFinder finder(folder);
        const TIniFile catalogue(finder.Find(CatalogueName));
        if (catalogue.OpenFailure() != TOpenFailure::None) {
            run.ExitCode = 2;
            run.Error = Tr::tr("%1 has no catalogue %2").arg(shown(input), QString::fromLatin1(CatalogueName));
            return run;
        }
        const int count = ReadCatalogueNumber(catalogue, CountSetting);
        for (int n = 1; n <= count; ++n) {
            const TTest test = ReadCatalogueTest(catalogue, n);
            if (test.FileName.isEmpty()) {
                run.Report << Tr::tr("%1: warning: test %2 has no File").arg(QString::fromLatin1(CatalogueName)).arg(n);
                continue;
            }
            const QByteArray path = finder.Find(test.FileName);
            TTextReader reader;
            if (!reader.Open(path)) {
                run.Report << Tr::tr("%1: error: cannot open the file of test %2 (%3)")
                                  .arg(ToDisplay(test.FileName))
                                  .arg(n)
                                  .arg(QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT)));
                run.ExitCode = 1;
                continue;
            }
            bank.StartTest(ShownTitle(ToDisplay(test.Title)));
            const std::size_t before = bank.Issues().size();
            Formats::ReadQuestionFile(reader, bank);
            for (std::size_t i = before; i < bank.Issues().size(); ++i)
                run.Report << issueLine(ToDisplay(test.FileName), bank.Issues()[i]);
        }
    } else {
        TTextReader reader;
        if (!reader.Open(input)) {
            run.ExitCode = 2;
            run.Error = Tr::tr("cannot open %1 (%2)").arg(shown(input), QString::fromLocal8Bit(std::strerror(errno)));
            return run;
        }
        Formats::ReadQuestionFile(reader, bank);
        for (const TIssue& issue : bank.Issues())
            run.Report << issueLine(source, issue);
    }
    if (bank.QuestionCount() == 0) {
        run.ExitCode = 2;
        run.Error = Tr::tr("no question to export: nothing was written");
        return run;
    }

    const QByteArray bytes = Formats::WriteBank(*options.To, bank.Tests());
    QString written; // where the export went, for the report
    if (options.Output == StandardOutput) {
        QString error;
        if (!writeStandardOutput(bytes, error)) {
            run.ExitCode = 2;
            run.Error = Tr::tr("cannot write to standard output (%1)").arg(error);
            return run;
        }
        run.ReportToStandardError = true;
        written = Tr::tr("standard output");
    } else {
        QByteArray output = options.Output;
        if (output.isEmpty()) {
            const QByteArray stem = QFile::encodeName(baseName(input));
            const QByteArray extension = Formats::FormatExtension(*options.To).toLatin1();
            output = stem + extension;
            for (int k = 2; PathExists(output); ++k)
                output = stem + '-' + QByteArray::number(k) + extension;
        }
        QString error;
        if (!writeFile(output, bytes, error)) {
            run.ExitCode = 2;
            run.Error = Tr::tr("cannot write %1 (%2): nothing was written").arg(shown(output), error);
            return run;
        }
        written = shown(output);
    }
    run.Report << Tr::tr("%1: %n question(s)", nullptr, bank.QuestionCount()).arg(written) +
                      QStringLiteral(" (%1)").arg(Formats::FormatName(*options.To));
    run.Report << Tr::tr("%n question(s) written, ", nullptr, bank.QuestionCount()) +
                      Tr::tr("%n skipped", nullptr, bank.SkippedCount());
    if (bank.SkippedCount() > 0)
        run.ExitCode = 1;
    return run;
}

} // namespace

QByteArray FileNameForTitle(const QString& title)
{
    const QString decomposed = title.normalized(QString::NormalizationForm_KD);
    QByteArray name;
    bool gap = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.toLower().unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            if (gap && !name.isEmpty())
                name.append('-');
            gap = false;
            name.append(char(u));
        } else {
            gap = true;
        }
        if (name.size() >= 60)
            break;
    }
    if (name.isEmpty())
        name = "test";
    return name + ".txt";
}

QString ShownTitle(const QString& catalogueTitle)
{
    QString title;
    for (qsizetype i = 0; i < catalogueTitle.size(); ++i) {
        if (catalogueTitle[i] == QLatin1Char('&')) {
            if (i + 1 < catalogueTitle.size() && catalogueTitle[i + 1] == QLatin1Char('&'))
                title += QLatin1Char('&');
            ++i;
            if (i < catalogueTitle.size() && catalogueTitle[i] != QLatin1Char('&'))
                title += catalogueTitle[i];
            continue;
        }
        title += catalogueTitle[i];
    }
    return title;
}

QString CatalogueTitle(const QString& shownTitle)
{
    return QString(shownTitle).replace(QStringLiteral("&"), QStringLiteral("&&"));
}

std::optional<TOptions> ParseArguments(const std::vector<QByteArray>& arguments, QString& error)
{
    TOptions options;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        QByteArray argument = arguments[i];
        if (optionsEnd || !argument.startsWith('-') || argument == "-") {
            options.Inputs.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        if (argument == "-h" || argument == "--help") {
            options.Help = true;
            return options;
        }
        if (argument == "-v" || argument == "--version") {
            options.Version = true;
            return options;
        }
        // An option's value: "--name=value", "-oFOLDER", or the next argument.
        QByteArray name = argument;
        std::optional<QByteArray> value;
        if (argument.startsWith("--") && argument.contains('=')) {
            name = argument.left(argument.indexOf('='));
            value = argument.mid(argument.indexOf('=') + 1);
        } else if (argument.startsWith("-o") && argument.size() > 2) {
            name = "-o";
            value = argument.mid(2);
        }
        static const QByteArrayList known = {"-o", "--output", "--title", "--rating", "--encoding", "--from", "--to"};
        if (!known.contains(name)) {
            error = Tr::tr("unknown option '%1'").arg(QString::fromLocal8Bit(argument));
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                error = Tr::tr("the option '%1' needs a value").arg(QString::fromLocal8Bit(name));
                return std::nullopt;
            }
            value = arguments[++i];
        }
        const QString text = QString::fromLocal8Bit(*value);
        if (name == "-o" || name == "--output") {
            options.Output = *value;
        } else if (name == "--title") {
            options.Title = text.trimmed();
        } else if (name == "--rating") {
            bool ok = false;
            const int rating = text.toInt(&ok);
            if (!ok) {
                error = Tr::tr("the rating '%1' is not a whole number").arg(text);
                return std::nullopt;
            }
            options.Rating = rating;
        } else if (name == "--encoding") {
            const QString encoding = text.toLower();
            if (encoding == QStringLiteral("windows-1250") || encoding == QStringLiteral("cp1250"))
                options.Windows1250 = true;
            else if (encoding != QStringLiteral("utf-8") && encoding != QStringLiteral("utf8")) {
                error = Tr::tr("the encoding '%1' is neither utf-8 nor windows-1250").arg(text);
                return std::nullopt;
            }
        } else {
            Formats::TFormat format;
            if (!Formats::FormatFromArgument(text, format)) {
                error = Tr::tr("the format '%1' is none of gift, moodle-xml, aiken, csv").arg(text);
                return std::nullopt;
            }
            (name == "--from" ? options.From : options.To) = format;
        }
    }
    if (options.Inputs.empty()) {
        error = Tr::tr("no input file given");
        return std::nullopt;
    }
    if (!options.To && options.Output == StandardOutput) {
        error = Tr::tr("-o - (standard output) is for an export with --to: a conversion writes a folder "
                       "(name a folder called \"-\" as ./-)");
        return std::nullopt;
    }
    if (options.To) {
        if (options.Inputs.size() > 1) {
            error = Tr::tr("--to exports one question file or folder");
            return std::nullopt;
        }
        if (options.From || options.Title || options.Rating || options.Windows1250) {
            error = Tr::tr("--to takes no --from, --title, --rating or --encoding: it reads the trainer's files and "
                           "writes UTF-8");
            return std::nullopt;
        }
    }
    return options;
}

QString Usage()
{
    return Tr::tr("Usage: quiz-convert [-o FOLDER] [--title TITLE] [--rating N] [--encoding utf-8|windows-1250]\n"
                  "                    [--from gift|moodle-xml|aiken|csv] INPUT...\n"
                  "       quiz-convert --to gift|moodle-xml|aiken|csv [-o FILE] QUESTION-FILE|FOLDER\n"
                  "\n"
                  "Converts question banks of other programs into a program folder of the trainer: each\n"
                  "input into question files in FOLDER (default: the current folder; made with its parents\n"
                  "when missing), one test per file, added to FOLDER/Test.ini (made when missing; an\n"
                  "existing one keeps what it has).\n"
                  "The format comes from the extension (.gift, .xml, .csv, .tsv) or the content.\n"
                  "With --to, writes a question file, or every test of a folder's catalogue, in that\n"
                  "format (UTF-8), into FILE (default: the input's name with the format's extension;\n"
                  "\"-\": standard output, and the report goes to standard error).\n"
                  "\n"
                  "Only multiple-choice questions with one right answer and 1 to 4 wrong ones, and\n"
                  "true/false questions, can be converted; the others are skipped and reported with their\n"
                  "file and line. A \";\" in a text becomes \",\".\n"
                  "\n"
                  "Options:\n"
                  "  -o, --output PATH  the folder to convert into, or the file to export to (- for\n"
                  "                     standard output)\n"
                  "  --title TITLE      the title of the test of questions outside any category\n"
                  "                     (default: the input's file name without its extension)\n"
                  "  --rating N         the points per question of the new tests (default 1)\n"
                  "  --encoding ENC     utf-8 (default) or windows-1250 for the question files\n"
                  "  --from FORMAT      the format of the inputs, whatever their names say\n"
                  "  --to FORMAT        export instead of convert\n"
                  "  -h, --help         show this help and exit\n"
                  "  -v, --version      show the version and exit\n"
                  "\n"
                  "Exit status: 0 when everything was converted, 1 when some questions were skipped,\n"
                  "2 when nothing was written (an unreadable input, no question at all, a usage error).\n"
                  "\n"
                  "The messages are in Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), in English\n"
                  "otherwise.");
}

TRun Run(const TOptions& options)
{
    return options.To ? exportBank(options) : convert(options);
}

} // namespace QuizConvert
