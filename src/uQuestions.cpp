/*
 * Cuts semicolon-separated question lines into TQuestion records and reads the settings and tests
 * of a catalogue from an INI file. CutField does the splitting for NextField, IsQuestionLine and
 * ReadQuestionLine, so all three agree on where a field ends and what is trimmed. It works on
 * views into the caller's bytes; text is copied when a field is stored or returned.
 */
#include "uQuestions.h"

#include "platform/IniFiles.h"
#include "platform/IntParse.h"

#include <cstring>

namespace {

bool isTrimmed(char c)
{
    // Without the cast, bytes from 128 up, as in accented letters, would be negative where char is
    // signed and would be trimmed too.
    return static_cast<unsigned char>(c) <= 32;
}

// Copies a field into a stored text, reusing the record's memory from an earlier load
// unless that is far larger than needed.
void storeField(AnsiString& target, QByteArrayView field)
{
    const qsizetype size = field.size();
    // For a field of 100 bytes, memory of 100 to 4296 bytes is kept. Shared memory is not reused.
    if (target.isDetached() && target.capacity() >= size && target.capacity() <= 2 * size + 4096) {
        target.resize(size);
        if (size > 0) // an empty view may have no data pointer at all
            std::memcpy(target.data(), field.data(), static_cast<std::size_t>(size));
    } else {
        target = field.toByteArray();
    }
}

} // namespace

// Takes " a " off " a ; b" and returns "a", leaving " b". Without a semicolon the whole rest is
// the field, and later calls return empty fields.
QByteArrayView CutField(QByteArrayView& rest)
{
    const qsizetype p = rest.indexOf(';');
    QByteArrayView field = p < 0 ? rest : rest.first(p);
    rest = p < 0 ? QByteArrayView() : rest.sliced(p + 1);
    qsizetype first = 0;
    qsizetype last = field.size();
    while (first < last && isTrimmed(field[first]))
        ++first;
    while (last > first && isTrimmed(field[last - 1]))
        --last;
    return field.sliced(first, last - first);
}

AnsiString NextField(AnsiString& Line)
{
    QByteArrayView rest(Line);
    // Copied before Line changes, because the view points into it.
    const AnsiString field = CutField(rest).toByteArray();
    Line.remove(0, Line.size() - rest.size());
    return field;
}

bool IsQuestionLine(QByteArrayView line)
{
    return !CutField(line).isEmpty();
}

bool ReadQuestionLine(QByteArrayView line, int32_t rating, TQuestion& question)
{
    QByteArrayView rest = line;
    const QByteArrayView text = CutField(rest);
    if (text.isEmpty())
        return false;
    storeField(question.Text, text);
    question.Correct = false;
    question.Failed = false;
    question.AnswerCount = 0;
    question.Rating = rating;
    // Answers count from 1, and an empty one keeps its place: "Q;a;;b" stores "b" as answer 3 but
    // gives an AnswerCount of 2.
    for (int k = 1; k <= MaxAnswers; ++k) {
        storeField(question.Answers[k], CutField(rest));
        if (!question.Answers[k].isEmpty())
            ++question.AnswerCount;
    }
    return true;
}

int32_t ReadCatalogueNumber(const TIniFile& ini, const TCatalogueNumber& number)
{
    return EnsureRange(ini.ReadInteger(SettingsSection, number.Key, number.Default), number.Low, number.High);
}

TCatalogueSettings ReadCatalogueSettings(const TIniFile& ini)
{
    TCatalogueSettings settings;
    settings.Timeout = ReadCatalogueNumber(ini, TimeoutSetting);
    settings.Count = ReadCatalogueNumber(ini, CountSetting);
    settings.Limit = ReadCatalogueNumber(ini, LimitSetting);
    return settings;
}

QByteArray TestSectionName(int n)
{
    return "Test" + QByteArray::number(n);
}

QByteArray DefaultTestTitle(int n)
{
    return "Test " + QByteArray::number(n);
}

TTest ReadCatalogueTest(const TIniFile& ini, int n)
{
    const QByteArray section = TestSectionName(n);
    TTest test;
    test.Title = ini.ReadString(section, TitleKey, DefaultTestTitle(n));
    test.FileName = ini.ReadString(section, FileKey, QByteArray());
    test.Rating = ini.ReadInteger(section, RatingKey, DefaultRating);
    return test;
}
