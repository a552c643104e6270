#include "platform/Application.h"
#include "uMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Application::InitFont();
    TFormMain FormMain;
    FormMain.show();
    return app.exec();
}
