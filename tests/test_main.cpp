// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include "Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    Application::InitFont();
    // A driving step that cannot be done fails the test at the line that asked for it.
    SetDriverFailureHandler([](const std::source_location& where, const std::string& message) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << message;
    });
    return RUN_ALL_TESTS();
}
