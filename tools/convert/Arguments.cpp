// SPDX-License-Identifier: MIT
// The command line of quiz-convert: its options and their usage text.
#include "Converter.h"

#include "BankInput.h"
#include "CommandLine.h"
#include "Formats.h"

#include <utility>

namespace QuizConvert {

using Formats::TFormat;

namespace {

// An option with a value: its names and what its value sets. value is as given, text the
// same in the locale's encoding; false with the message of a wrong value.
struct TValueOption {
    const char* Name;
    // findValueOption tests this for nullptr before it compares, so an option without a short name
    // needs no placeholder.
    const char* ShortName; // nullptr: none
    // One signature for all setters lets the table hold plain function pointers; a setter leaves
    // the parameters it does not need unnamed. On false, error must be filled, since the caller
    // passes it on as it is.
    bool (*Set)(TOptions& options, const QByteArray& value, const QString& text, QString& error);
};

// Takes the raw bytes, not the decoded text, so a path that is not valid in the locale's encoding
// still names the right file. Whether "-" is allowed depends on --to and is left to
// combinationError.
bool setOutput(TOptions& options, const QByteArray& value, const QString&, QString&)
{
    options.Output = value;
    return true;
}

// A title of blanks alone becomes an empty one, but it still counts as given.
bool setTitle(TOptions& options, const QByteArray&, const QString& text, QString&)
{
    options.Title = text.trimmed();
    return true;
}

// Takes any whole number that fits an int, negative ones included; "2.5", an empty value and a
// number too large for int are refused. The option is set only after the test, so a wrong value
// leaves it as it was.
bool setRating(TOptions& options, const QByteArray&, const QString& text, QString& error)
{
    bool ok = false;
    const int rating = text.toInt(&ok);
    if (!ok) {
        error = Tr::tr("the rating '%1' is not a whole number").arg(text);
        return false;
    }
    options.Rating = rating;
    return true;
}

bool setEncoding(TOptions& options, const QByteArray&, const QString& text, QString& error)
{
    // Compared in lower case, so "UTF-8" and "CP1250" are accepted as well.
    const QString encoding = text.toLower();
    if (encoding == QStringLiteral("windows-1250") || encoding == QStringLiteral("cp1250")) {
        options.Windows1250 = true;
        return true;
    }
    if (encoding == QStringLiteral("utf-8") || encoding == QStringLiteral("utf8"))
        return true;
    error = Tr::tr("the encoding '%1' is neither utf-8 nor windows-1250").arg(text);
    return false;
}

// Shared by --from and --to, which pass their own member. The name is parsed into a local first,
// so the option stays untouched when the name is unknown.
bool setFormat(std::optional<TFormat>& option, const QString& text, QString& error)
{
    TFormat format;
    if (!Formats::FormatFromArgument(text, format)) {
        error = Tr::tr("the format '%1' is none of gift, moodle-xml, aiken, csv, qti, xlsx, ods").arg(text);
        return false;
    }
    option = format;
    return true;
}

// The words must match exactly, capitals included: "Top" is refused, unlike the names of
// --encoding.
bool setTests(TOptions& options, const QByteArray&, const QString& text, QString& error)
{
    if (text == QStringLiteral("category"))
        options.Categories = Formats::TCategories::Each;
    else if (text == QStringLiteral("top"))
        options.Categories = Formats::TCategories::Top;
    else if (text == QStringLiteral("one"))
        options.Categories = Formats::TCategories::One;
    else {
        error = Tr::tr("--tests takes category, top or one, not '%1'").arg(text);
        return false;
    }
    return true;
}

// Accepts each format that setFormat knows, the spreadsheets too, since they can be read.
bool setFrom(TOptions& options, const QByteArray&, const QString& text, QString& error)
{
    return setFormat(options.From, text, error);
}

bool setTo(TOptions& options, const QByteArray&, const QString& text, QString& error)
{
    if (!setFormat(options.To, text, error))
        return false;
    // options.To has a value here because setFormat succeeded. Formats that can only be read are
    // refused at this point: "--to xlsx" passes setFormat and fails here.
    if (Formats::IsWritten(*options.To))
        return true;
    error = Tr::tr("--to writes gift, moodle-xml, aiken, csv or qti: a spreadsheet is only read ('%1')").arg(text);
    return false;
}

// A new option with a value needs a row here and a setter. The help in Usage and the rules in
// combinationError are separate and have to be extended by hand.
constexpr TValueOption ValueOptions[] = {
    {"--output", "-o", setOutput},        {"--title", nullptr, setTitle}, {"--rating", nullptr, setRating},
    {"--encoding", nullptr, setEncoding}, {"--from", nullptr, setFrom},   {"--to", nullptr, setTo},
    {"--tests", nullptr, setTests},
};

// An option without a value and what it sets.
struct TFlagOption {
    const char* Name;
    // A pointer to the member, so one loop can set whichever bool a row names.
    bool TOptions::*Flag;
};

constexpr TFlagOption FlagOptions[] = {
    {"--keep-pictures", &TOptions::KeepPictures},
    {"--replace", &TOptions::Replace},
};

// Matches the whole argument, so "--replace=yes" is not taken as the flag. It goes on to
// readValueOption, which has no such name and reports an unknown option.
bool readFlagOption(const QByteArray& argument, TOptions& options)
{
    for (const TFlagOption& option : FlagOptions) {
        if (argument == option.Name) {
            options.*option.Flag = true;
            return true;
        }
    }
    return false;
}

// The pointer returned leads into the constant table, so it stays valid and nobody has to free it;
// nullptr means the name is unknown.
const TValueOption* findValueOption(const QByteArray& name)
{
    for (const TValueOption& option : ValueOptions) {
        if (name == option.Name || (option.ShortName && name == option.ShortName))
            return &option;
    }
    return nullptr;
}

// Reads the option at arguments[i] and its value, from the argument itself or from the next
// one, which i then moves to.
bool readValueOption(const std::vector<QByteArray>& arguments, std::size_t& i, TOptions& options, QString& error)
{
    // Refers to the option itself and keeps doing so after i has moved on to the value.
    const QByteArray& argument = arguments[i];
    auto [name, value] = CommandLine::SplitOption(argument);
    const TValueOption* option = findValueOption(name);
    if (!option) {
        // The message shows the argument as typed, with any value attached, while the one for a
        // missing value shows the name alone.
        error = Tr::tr("unknown option '%1'").arg(QString::fromLocal8Bit(argument));
        return false;
    }
    if (!value) {
        if (i + 1 >= arguments.size()) {
            error = Tr::tr("the option '%1' needs a value").arg(QString::fromLocal8Bit(name));
            return false;
        }
        // The next argument is taken whatever it looks like, which is what lets "-o -" name
        // standard output. Moving i keeps the loop in ParseArguments from reading the value again
        // as an input or an option.
        value = arguments[++i];
    }
    // The setter gets both forms and picks: the bytes for a path, the decoded text for words and
    // numbers.
    return option->Set(options, *value, QString::fromLocal8Bit(*value), error);
}

// What the options cannot be together; empty when they can.
QString combinationError(const TOptions& options)
{
    // The rules are tried in order and the first one broken is reported, so a command line with
    // several problems shows one message at a time.
    if (options.Inputs.empty())
        return Tr::tr("no input file given");
    // Only the exact value "-" is refused without --to; "./-" differs from it, so it passes as a
    // folder.
    if (!options.To && options.Output == StandardOutput)
        return Tr::tr("-o - (standard output) is for an export with --to: a conversion writes a folder "
                      "(name a folder called \"-\" as ./-)");
    if (options.To && options.Inputs.size() > 1)
        return Tr::tr("--to exports one question file or folder");
    // Tests whether the options were given, not their values, so "--rating 0" is refused with --to
    // as well.
    if (options.To && (options.From || options.Title || options.Rating || options.Windows1250))
        return Tr::tr("--to takes no --from, --title, --rating or --encoding: it reads the trainer's files and "
                      "writes UTF-8");
    // Categories has no state for "not given", so it is compared with Each: "--to csv --tests
    // category" passes, while top and one are refused.
    if (options.To && (options.KeepPictures || options.Replace || options.Categories != Formats::TCategories::Each))
        return Tr::tr("--to takes no --keep-pictures, --replace or --tests: they are for a conversion");
    return QString();
}

} // namespace

// One pass over the arguments, then the rules that span several options. On a usage error the
// result is empty and error holds the message; inputs keep the order in which they were given.
std::optional<TOptions> ParseArguments(const std::vector<QByteArray>& arguments, QString& error)
{
    TOptions options;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        // optionsEnd is tested first, so after "--" even "-o" is an input. A lone "-" is an input
        // too.
        if (optionsEnd || !argument.startsWith('-') || argument == "-") {
            options.Inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "-h" || argument == "--help") {
            options.Help = true;
            // Returns without combinationError; otherwise a plain "--help" would fail for want of
            // an input file.
            return options;
        } else if (argument == "-v" || argument == "--version") {
            options.Version = true;
            return options;
        } else if (readFlagOption(argument, options)) {
            // Flags have to be tried before the options with a value, because readValueOption
            // reports every name missing from its own table as unknown.
            continue;
        } else if (!readValueOption(arguments, i, options, error)) {
            return std::nullopt;
        }
    }
    // Waits until all arguments are read, because options may come in any order: in "--to csv
    // a.txt --title T" the conflict shows only at the end.
    if (const QString problem = combinationError(options); !problem.isEmpty()) {
        error = problem;
        return std::nullopt;
    }
    return options;
}

// Written by hand, not built from the option tables or from the formats that setFormat lists, so a
// change to either has to be repeated here.
QString Usage()
{
    return Tr::tr("Usage: quiz-convert [-o FOLDER] [--title TITLE] [--rating N] [--encoding utf-8|windows-1250]\n"
                  "                    [--tests category|top|one] [--keep-pictures] [--replace]\n"
                  "                    [--from gift|moodle-xml|aiken|csv|qti|xlsx|ods] INPUT...\n"
                  "       quiz-convert --to gift|moodle-xml|aiken|csv|qti [-o FILE] QUESTION-FILE|FOLDER\n"
                  "\n"
                  "Converts question banks of other programs into a program folder of the trainer: each\n"
                  "input into question files in FOLDER (default: the current folder; made with its parents\n"
                  "when missing), one test per file, added to FOLDER/Test.ini (made when missing; an\n"
                  "existing one keeps what it has).\n"
                  "The format comes from the extension (.gift, .xml, .csv, .tsv, .zip or .xml of QTI,\n"
                  ".xlsx, .ods) or the content.\n"
                  "With --to, writes a question file, or every test of a folder's catalogue, in that\n"
                  "format (UTF-8), into FILE (default: the input's name with the format's extension;\n"
                  "\"-\": standard output, and the report goes to standard error).\n"
                  "\n"
                  "Only multiple-choice questions with one right answer and 1 to 4 wrong ones, and\n"
                  "true/false questions, can be converted; the others are skipped and reported with their\n"
                  "file and line. A \";\" in a text becomes \",\". A question that needs a picture is\n"
                  "skipped, unless --keep-pictures keeps it.\n"
                  "\n"
                  "Options:\n"
                  "  -o, --output PATH  the folder to convert into, or the file to export to (- for\n"
                  "                     standard output)\n"
                  "  --title TITLE      the title of the test of questions outside any category\n"
                  "                     (default: the input's file name without its extension)\n"
                  "  --rating N         the points per question of the new tests (default: the marks\n"
                  "                     of a Moodle XML category's questions, else 1)\n"
                  "  --encoding ENC     utf-8 (default) or windows-1250 for the question files\n"
                  "  --tests HOW        category: a test per category (default); top: a test per\n"
                  "                     top-level category; one: one test per input\n"
                  "  --keep-pictures    keep a question that shows a picture, the picture as its text\n"
                  "                     in brackets\n"
                  "  --replace          a test of the same title in the catalogue gets the new questions\n"
                  "                     (its entry stays) instead of a second test beside it\n"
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

} // namespace QuizConvert
