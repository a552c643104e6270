// SPDX-License-Identifier: MIT
#pragma once
// The GoogleTest side of the tests' shared pieces: printers for failure messages, names for
// the cases of a table, and the fixture of a window over a temporary program folder. The
// folder, the seams and the driving helpers themselves are in support/, which the benchmarks
// and the tools use too.

#include "Fixtures.h"
#include "FormMainTest.h"
#include "WindowDriver.h"

#include "TextCodec.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// ---- Printers ----------------------------------------------------------------------------

// Bytes as printable text for failure messages: control and non-ASCII bytes as \xNN.
std::string Printable(const QByteArray& bytes);

// A QString as UTF-8, so that a failure shows readable text.
std::string Str(const QString& text);

// Readable values in failure messages.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QColor& color, std::ostream* os);
void PrintTo(Page page, std::ostream* os);

// ---- Tables of cases ---------------------------------------------------------------------

// A test name from a case's description: words joined with capitals ("no catalogue" becomes
// "NoCatalogue"), accents dropped, any other sign an underscore.
std::string CaseName(std::string_view description);

// Names the cases of a parameterised test by the Name of each case.
struct NameOfCase {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return CaseName(info.param.Name);
    }
};

// ---- Other programs ----------------------------------------------------------------------

struct ToolOutput {
    int Status = -1; // the exit status; -1 when the program did not end by itself
    QString Out;     // its standard output and error, as UTF-8
    QString Err;
};

// Runs a program to its end (two minutes at the most) with LC_ALL set to `locale`.
ToolOutput RunTool(const QString& program, const QStringList& arguments,
                   const QString& locale = QStringLiteral("C.UTF-8"));

// ---- The window over a program folder ----------------------------------------------------

// The clock reading a window fixture starts with: the draws of its runs are the same on every
// run of the test.
constexpr uint32_t DefaultClockReading = 43'200'000; // noon, in milliseconds

// A program folder, a dialog recorder and a fixed clock for the draws, and the window made
// once the files are in place.
class WindowTest : public ::testing::Test {
protected:
    // Makes and shows the window, which reads the catalogue now in the folder.
    TFormMain& Open();

    ProgramFolder Folder;
    DialogRecorder Dialogs;
    FixedRandomClock Clock{DefaultClockReading};
    std::unique_ptr<TFormMain> Form;
};

template <class Case>
class WindowTestWithParam : public WindowTest, public ::testing::WithParamInterface<Case> {
};
