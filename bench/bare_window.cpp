// SPDX-License-Identifier: MIT
// The reference for start-up time and memory: a bare Qt Widgets main window of the trainer's
// size with a menu bar of three menus, shown, and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    QMenuBar* bar = window.menuBar();
    bar->addMenu(QStringLiteral("&Soubor"))->addAction(QStringLiteral("&Konec"), &window, &QWidget::close);
    bar->addMenu(QStringLiteral("&Test"))->addAction(QStringLiteral("&Vše"));
    bar->addMenu(QStringLiteral("&Učení"))->addAction(QStringLiteral("&Vše"));
    window.resize(531, 310 + bar->sizeHint().height());
    window.show();
    return app.exec();
}
