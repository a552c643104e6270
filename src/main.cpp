#include "platform/Application.h"
#include "uMain.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Application::InitFont();
    Application::LoadTranslations();
    // On the heap: the question store is too big for a small stack.
    const auto FormMain = std::make_unique<TFormMain>();
    FormMain->show();
    return app.exec();
}
