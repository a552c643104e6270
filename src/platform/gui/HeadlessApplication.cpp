// SPDX-License-Identifier: MIT
#include "HeadlessApplication.h"

#include <QtGlobal>

namespace {

QtMessageHandler qtHandler = nullptr;

void quietSetUp(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qtHandler && (type == QtCriticalMsg || type == QtFatalMsg))
        qtHandler(type, context, message);
}

} // namespace

std::unique_ptr<QGuiApplication> MakeHeadlessApplication(char* argv0)
{
    // Qt keeps references to its argc and argv for the application's life.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv0, nullptr};
    qtArgv[0] = argv0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(quietSetUp);
    auto application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    qInstallMessageHandler(qtHandler);
    return application;
}
