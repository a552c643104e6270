// SPDX-License-Identifier: MIT
#pragma once
// Driving the main window as a user does, without any test framework: the answer buttons by
// what they hold, the menu items of a test, the page on show, and whole runs. A step that
// cannot be done (no such control, a run that does not end) is reported through the failure
// handler and never dereferences a null control: a test turns the report into a test failure
// at the caller's line, a tool prints it and fails at the end.

#include "FormMainTest.h"

#include <QStringList>
#include <functional>
#include <source_location>
#include <string>

// ---- Failures ----------------------------------------------------------------------------

using TDriverFailureHandler = std::function<void(const std::source_location& where, const std::string& message)>;

// Replaces the handler (an empty one prints to standard error); returns the one in place.
TDriverFailureHandler SetDriverFailureHandler(TDriverFailureHandler handler);
// Reports a step that could not be done.
void ReportDriverFailure(const std::string& message, const std::source_location& where);
// How many failures were reported since the program started.
int DriverFailures();

// ---- Controls ----------------------------------------------------------------------------

// The visible answer button holding the right answer (Tag 1), or a wrong one (Tag 2 or
// more); null when there is none on screen.
TButton* RightButton(TFormMain& f);
TButton* WrongButton(TFormMain& f);
// The button a user presses for the answer in place `tag` of the question's line: the
// visible answer button with that Tag, or "Další" for 0; null when there is none on screen.
TButton* ButtonWithTag(TFormMain& f, int tag);
// The row (1..5) of the visible right answer, or 0.
int RightRow(TFormMain& f);

// The test's own item under Test (after "Vše" and the separator) and under Učení (after
// "Vše", "Opravy" and the separator); null when the menu has no such test.
TMenuItem* TestItem(const TFormMain& f, int n);
TMenuItem* LearnItem(const TFormMain& f, int n);

// A mouse click on the button, which runs its handler through the platform's dispatch as a
// real click does; false (and a failure) when there is no button.
bool Click(TButton* button, const std::source_location& where = std::source_location::current());
// Chooses the menu item; false (and a failure) when there is none.
bool Trigger(TMenuItem* item, const std::source_location& where = std::source_location::current());
// Delivers the pause timer's tick at once, as the running timer would; false when it is off.
bool FireTimer(TFormMain& f);

// ---- Pages and runs ----------------------------------------------------------------------

enum class Page { None, Test, Score, Status, Several };

Page ShownPage(const TFormMain& f);
const char* PageName(Page p);

// The lines of the problem list.
QStringList ListedQuestions(const TFormMain& f);

// Answers the question on screen right until the run leaves the test page; returns the number
// of questions answered. A run still on the test page after `bound` answers, or a question
// without a right answer on screen, is a failure.
int AnswerRightToTheEnd(TFormMain& f, int bound = 100,
                        const std::source_location& where = std::source_location::current());
