// SPDX-License-Identifier: MIT
#pragma once
// The rules of the trainer's two file formats, with no window in them: the records a
// catalogue and a question file fill, their limits, how a line of a question file becomes a
// question, and how the catalogue's values are read and clamped. The trainer, the checker
// for authors and the fuzz targets all call these, so they cannot disagree.

#include "Types.h"

#include <QByteArrayView>
#include <vector>

class TIniEditor;
class TIniFile;

constexpr int MaxTests = 30;
constexpr int MaxQuestions = 1000;
constexpr int MaxAnswers = 5;

// One entry of the catalogue.
struct TTest {
    AnsiString Title;
    AnsiString FileName;
    int32_t Rating = 0;
};

// One loaded question.
struct TQuestion {
    AnsiString Text;
    TArray1<AnsiString, MaxAnswers> Answers; // Answers[1] is the right answer
    int32_t AnswerCount = 0;
    int32_t Rating = 0;
    bool Correct = false;
    bool Failed = false;
    bool Asked = false; // shown in the current run
};

// ---- Question files ---------------------------------------------------------------------

// Limits of one load (one test, all tests, or the correction file), far beyond any real
// question file: they only stop a broken or hostile file from freezing the program or
// filling its memory. Reading stops at the first line longer than MaxLineBytes, and once
// the files of the load have given MaxLoadBytes bytes; the questions before stay loaded.
constexpr qsizetype MaxLineBytes = 1024 * 1024;
constexpr qint64 MaxLoadBytes = 16 * 1024 * 1024;

// The answers a question keeps in the correction file: up to the last one that is not
// empty, with any empty ones between, so that the line reads back as the same question.
int StoredAnswerCount(const TQuestion& question);

// Cuts the next ";"-separated field off Line and returns it trimmed (bytes 0..32 removed at
// both ends).
AnsiString NextField(AnsiString& Line);

// The same over a view: the field comes back as a view into the line, and rest moves past
// its ";" (or to the end).
QByteArrayView CutField(QByteArrayView& rest);

// A line holds a question when its first field is not empty; other lines are skipped.
bool IsQuestionLine(QByteArrayView line);

// Where field n of a line stands (0 the question, 1 the right answer, ...), as CutField cuts
// the line: the offset and length of its trimmed text. A line of fewer fields has no field n
// (Found false); Fields is the number of fields the line has (one more than its ";").
struct TFieldSpan {
    qsizetype Offset = 0;
    qsizetype Length = 0;
    bool Found = false;
    int Fields = 0;
};
TFieldSpan FieldSpan(QByteArrayView line, int n);

// Turns one line into a question: the first field is the question, the next five the
// answers, anything after them is ignored. A line whose question is empty is no question:
// the result is false and the record is left as it was. Otherwise all six fields of the
// record are overwritten, reusing the memory of its texts from an earlier load.
bool ReadQuestionLine(QByteArrayView line, int32_t rating, TQuestion& question);

// ---- The catalogue ----------------------------------------------------------------------

// An integer of the catalogue: read by name, its default when missing or no number, then
// raised to Low and lowered to High.
struct TCatalogueNumber {
    const char* Key;
    int32_t Default;
    int32_t Low;
    int32_t High;
};

// The catalogue's file in the program folder.
inline constexpr char CatalogueFileName[] = "Test.ini";
// The correction file, in the program folder (or in the user's data folder for it).
inline constexpr char CorrectionFileName[] = "Test.fix";

inline constexpr char SettingsSection[] = "Tests";
inline constexpr TCatalogueNumber TimeoutSetting{"Timeout", 1, 1, 10}; // seconds
inline constexpr TCatalogueNumber CountSetting{"Count", 0, 0, MaxTests};
inline constexpr TCatalogueNumber LimitSetting{"Limit", 0, 0, MaxQuestions}; // 0: no limit
inline constexpr int32_t DefaultRating = 1;                                  // a test's Rating is not clamped

inline constexpr char TitleKey[] = "Title";
inline constexpr char FileKey[] = "File";
inline constexpr char RatingKey[] = "Rating";

struct TCatalogueSettings {
    int32_t Timeout = TimeoutSetting.Default;
    int32_t Count = CountSetting.Default;
    int32_t Limit = LimitSetting.Default;
};

// One of the settings of [Tests], clamped into its range.
int32_t ReadCatalogueNumber(const TIniFile& ini, const TCatalogueNumber& number);

// Timeout, Count and Limit of [Tests].
TCatalogueSettings ReadCatalogueSettings(const TIniFile& ini);

// "Test" followed by n: the section of the n-th test.
QByteArray TestSectionName(int n);

// A section name of "Test" followed by decimal digits, in any case of the letters, as an
// author may have written it: its number (INT_MAX for more digits than any number), and
// whether it is written as TestSectionName writes it (no leading zeros). N is -1 for any other
// name.
struct TTestSectionName {
    int N = -1;
    bool Canonical = false;
};
TTestSectionName ParseTestSectionName(QByteArrayView name);

// Whether the program reads a section of this name: [Tests], or the section of a test up to
// `count` (names compared without regard to case).
bool IsReadSection(QByteArrayView name, int count = MaxTests);
// Whether the program reads a key of this name in a section of this name: Timeout, Count and
// Limit in [Tests], Title, File and Rating in a test's section (without regard to case).
bool IsReadKey(QByteArrayView section, QByteArrayView key);

// The title a test without a Title key gets: "Test " followed by n.
QByteArray DefaultTestTitle(int n);

// The n-th test of the catalogue: its Title, File and Rating, each with its default.
TTest ReadCatalogueTest(const TIniFile& ini, int n);

// Adds tests after the ones a catalogue counts: sections "Test" n+1, n+2, ... with their Title,
// File and Rating, and Count raised to match; the rest of the text stays as it was. Titles and
// file names are given in the text's own encoding. Nothing changes when the tests would not
// fit into MaxTests, or when a section of such a name is already there (one that Count leaves
// unread, which would stand in the way of the new one).
struct TAddedTests {
    enum class Result { Added, TooMany, SectionInTheWay } Outcome = Result::Added;
    int CountBefore = 0; // the tests the catalogue had
    int InTheWay = 0;    // the number of the section in the way
};
TAddedTests AddCatalogueTests(TIniEditor& catalogue, const std::vector<TTest>& tests);

// Why a catalogue gives no tests, for telling an author.
enum class TCatalogueState {
    HasTests,
    Missing,    // no "Test.ini"
    Unreadable, // a "Test.ini" that cannot be read
    NoCount,    // no Count in [Tests], or one that is not a number
    NoTests,    // a Count of 0 or less
};
TCatalogueState CatalogueState(const TIniFile& ini);
