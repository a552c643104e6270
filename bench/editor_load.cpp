// SPDX-License-Identifier: MIT
// The reference for the editor's opening of a folder: the file library's own load of the same
// files, as the trainer loads each test (TQuestionLoad::LoadTest: TTextReader and
// ReadQuestionLine into a store of 1000 questions), every test of the catalogue once, in a
// fresh process; prints the microseconds it took and the questions it loaded.
//
// Usage: quiz-editor-load FOLDER

#include "uLoad.h"

#include "IniFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray folder(argv[1]);
    if (!folder.endsWith('/'))
        folder += '/';
    const TIniFile ini(folder + CatalogueFileName);
    TCatalogueTests tests;
    const int count = ReadCatalogueNumber(ini, CountSetting);
    for (int n = 1; n <= count; ++n)
        tests[n] = ReadCatalogueTest(ini, n);
    auto store = std::make_unique<TQuestionStore>();
    int32_t questions = 0;
    long loaded = 0;
    TQuestionLoad load(*store, questions, {}, folder);
    for (int n = 1; n <= count; ++n) {
        load.Begin();
        load.LoadTest(tests, n);
        loaded += questions;
    }
    std::printf("%lld %ld\n", static_cast<long long>(timer.nsecsElapsed() / 1000), loaded);
    return 0;
}
