// SPDX-License-Identifier: MIT
// The command line of quiz-print: its options and their usage text.
#include "Printer.h"

#include "PrintTexts.h"

#include "CommandLine.h"
#include "uQuestions.h"

#include <cstdint>
#include <utility>

namespace QuizPrint {

namespace {

// Turns the command line of quiz-print into a TOptions and holds its usage text. ParseArguments
// walks the arguments once: it handles plain arguments and flags itself and passes options with a
// value to setValue, which uses setNumber for the bounded numbers. Checks that need the whole
// line, such as a missing output, wait for combinationError after the loop. A failure at any step
// leaves a message in error and yields nullopt, so half-filled options never reach the caller.
bool setNumber(const QString& text, int low, int high, int& out, const QString& what, QString& error)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // toInt also fails on text such as "3x" and on numbers too large for an int; out keeps its old
    // value in these cases.
    if (!ok || n < low || n > high) {
        error = Tr::tr("%1 takes a whole number from %2 to %3, not '%4'").arg(what).arg(low).arg(high).arg(text);
        return false;
    }
    out = n;
    return true;
}

// Stores the value of one option in options and returns false with a message when it does not fit.
// The caller drops the options then, so fields already set do no harm.
bool setValue(TOptions& options, const QByteArray& name, const QByteArray& value, QString& error)
{
    const QString text = QString::fromLocal8Bit(value);
    if (name == "-o" || name == "--output") {
        // Only the comparison ignores case; the name is stored as typed, so "Test.PDF" chooses Pdf
        // and is still written as "Test.PDF".
        const QByteArray lower = value.toLower();
        if (lower.endsWith(".pdf")) {
            options.Format = TOutputFormat::Pdf;
        } else if (lower.endsWith(".odt")) {
            options.Format = TOutputFormat::Odt;
        } else {
            error = Tr::tr("the output '%1' must end in .pdf or .odt").arg(text);
            return false;
        }
        options.Output = value;
        return true;
    }
    if (name == "--variants")
        return setNumber(text, 1, MaxVariants, options.Sheet.Variants, QStringLiteral("--variants"), error);
    if (name == "--questions")
        return setNumber(text, 1, MaxQuestions, options.Sheet.Questions, QStringLiteral("--questions"), error);
    if (name == "--seed") {
        bool ok = false;
        options.Sheet.Seed = text.toULongLong(&ok);
        if (!ok) {
            error = Tr::tr("--seed takes a whole number from 0 to %1, not '%2'").arg(UINT64_MAX).arg(text);
            return false;
        }
        // Zero is a valid seed, so the number alone cannot tell whether one was given.
        options.SeedGiven = true;
        return true;
    }
    if (name == "--page-size") {
        if (text.compare(QStringLiteral("A4"), Qt::CaseInsensitive) == 0) {
            options.PageSize = QPageSize::A4;
        } else if (text.compare(QStringLiteral("Letter"), Qt::CaseInsensitive) == 0) {
            options.PageSize = QPageSize::Letter;
        } else {
            error = Tr::tr("the page size '%1' is neither A4 nor Letter").arg(text);
            return false;
        }
        return true;
    }
    // ParseArguments asks takesValue first, so this is reached only when the two lists of names
    // differ.
    error = Tr::tr("unknown option '%1'").arg(QString::fromLocal8Bit(name));
    return false;
}

// Has to name the same options as setValue: one missing here is refused as unknown before setValue
// sees it.
bool takesValue(const QByteArray& name)
{
    return name == "-o" || name == "--output" || name == "--variants" || name == "--questions" || name == "--seed" ||
           name == "--page-size";
}

// Returns the first problem found, or an empty string when the options fit together. The missing
// input is tested first, so an empty command line complains about that and not about the output.
QString combinationError(const TOptions& options, bool keyOnly, bool noKey)
{
    if (options.Input.isEmpty())
        return Tr::tr("no program folder or question file given");
    if (options.Output.isEmpty())
        return Tr::tr("no output given: name the file to write with -o FILE.pdf or -o FILE.odt");
    if (keyOnly && noKey)
        return Tr::tr("--key-only and --no-key leave nothing to print");
    return QString();
}

} // namespace

std::optional<TOptions> ParseArguments(const std::vector<QByteArray>& arguments, QString& error)
{
    TOptions options;
    bool optionsEnd = false;
    bool keyOnly = false;
    bool noKey = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        // A lone "-" counts as a plain argument, and after "--" so does everything else. The first
        // one is the input and the rest name tests: "dir 2 -- -x" gives the input "dir" and the
        // tests "2" and "-x".
        if (optionsEnd || !argument.startsWith('-') || argument == "-") {
            if (options.Input.isEmpty())
                options.Input = argument;
            else
                options.Tests << QString::fromLocal8Bit(argument);
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "-h" || argument == "--help") {
            options.Help = true;
            // Returns before combinationError, so --help works without an input or output;
            // arguments after it are not looked at, while a bad one before it has already ended
            // the parse.
            return options;
        } else if (argument == "-v" || argument == "--version") {
            options.Version = true;
            return options;
        } else if (argument == "--key-only") {
            keyOnly = true;
        } else if (argument == "--no-key") {
            noKey = true;
        } else {
            auto [name, value] = CommandLine::SplitOption(argument);
            if (!takesValue(name)) {
                error = Tr::tr("unknown option '%1'").arg(QString::fromLocal8Bit(argument));
                return std::nullopt;
            }
            // Without a value of its own the option takes the next argument, whatever it looks
            // like, and ++i keeps the loop from reading it again. "--seed -v" therefore fails on
            // the value "-v" instead of showing the version.
            if (!value) {
                if (i + 1 >= arguments.size()) {
                    error = Tr::tr("the option '%1' needs a value").arg(QString::fromLocal8Bit(name));
                    return std::nullopt;
                }
                value = arguments[++i];
            }
            if (!setValue(options, name, *value, error))
                return std::nullopt;
        }
    }
    if (const QString problem = combinationError(options, keyOnly, noKey); !problem.isEmpty()) {
        error = problem;
        return std::nullopt;
    }
    // Each flag switches off the other part. Both together were refused above, so at least one
    // part is left to print.
    options.Sheet.Sheets = !keyOnly;
    options.Sheet.Key = !noKey;
    return options;
}

// The ranges and defaults are written out in the text, not taken from constants: a change of
// MaxVariants, of the accepted page sizes or of the option names has to be repeated here.
QString Usage()
{
    return Tr::tr("Usage: quiz-print -o FILE.pdf|FILE.odt [OPTION]... FOLDER [TEST]...\n"
                  "       quiz-print -o FILE.pdf|FILE.odt [OPTION]... QUESTION-FILE\n"
                  "\n"
                  "Lays out a test on paper: a sheet for each variant with the test's title, \"Jméno:\",\n"
                  "\"Třída:\", \"Datum:\", the questions numbered and their answers lettered A-E in a shuffled\n"
                  "order, each with a box to mark; then an answer key on pages of its own. The questions are\n"
                  "read as the trainer reads them: every test of the program folder's catalogue Test.ini, or\n"
                  "the tests named by number or title, or one question file. Each test gets sheets of its own.\n"
                  "A question without a right answer or without a wrong one is left out and reported with its\n"
                  "file and line.\n"
                  "\n"
                  "The output is a PDF (its font embedded) or, for FILE.odt, an OpenDocument text that\n"
                  "LibreOffice and Word can edit. The sheet is in Czech.\n"
                  "\n"
                  "Options:\n"
                  "  -o, --output FILE   the file to write: its extension .pdf or .odt chooses the format\n"
                  "  --variants N        N sheets (A, B, ...) with the questions and answers in other orders\n"
                  "                      (1 to 26, default 1); variant A keeps the file's order of questions\n"
                  "  --seed S            the seed of the random orders: the same seed, options and files give\n"
                  "                      the same sheets (default: a new one, printed on the key)\n"
                  "  --questions K       K questions of each test drawn at random, the same for every variant\n"
                  "  --key-only          only the answer key\n"
                  "  --no-key            only the sheets\n"
                  "  --page-size SIZE    A4 or Letter (default: Letter where the locale measures in inches,\n"
                  "                      A4 elsewhere)\n"
                  "  -h, --help          show this help and exit\n"
                  "  -v, --version       show the version and exit\n"
                  "\n"
                  "The key gives for each variant the question's number, the right letter and the question's\n"
                  "points (the test's Rating), and the total.\n"
                  "\n"
                  "Exit status: 0 when every question was printed, 1 when some questions or tests were left\n"
                  "out, 2 when nothing was written (a usage error, nothing to print, a file that cannot be\n"
                  "written).\n"
                  "\n"
                  "The messages are in Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), in English\n"
                  "otherwise.");
}

} // namespace QuizPrint
