// SPDX-License-Identifier: MIT
// The reference for the editor's start-up: a bare Qt Widgets main window of the editor's size
// with a menu bar of four menus and an empty table, shown; it says "shown" on its standard
// error once the event loop runs, the same moment the editor says "ready".

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    QMenuBar* bar = window.menuBar();
    bar->addMenu(QStringLiteral("&Soubor"))->addAction(QStringLiteral("&Konec"), &window, &QWidget::close);
    bar->addMenu(QStringLiteral("Úpr&avy"))->addAction(QStringLiteral("&Zpět"));
    bar->addMenu(QStringLiteral("T&esty"))->addAction(QStringLiteral("&Nový test"));
    bar->addMenu(QStringLiteral("Nápo&věda"))->addAction(QStringLiteral("&O programu"));
    window.setCentralWidget(new QTableView);
    window.resize(1100, 760);
    window.show();
    QTimer::singleShot(0, &window, [] {
        std::fprintf(stderr, "shown\n");
        std::fflush(stderr);
    });
    return app.exec();
}
