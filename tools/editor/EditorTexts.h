// SPDX-License-Identifier: MIT
#pragma once
// The editor's translatable texts: Tr::tr("...") everywhere in the editor. The texts are English
// in the source and go through Qt's translation system (context "QuizEditor"):
// translations/quiz_cs.ts holds the Czech ones, translations/quiz_en.ts the English plural forms.

#include <QCoreApplication>

namespace QuizEditor {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(QuizEditor)
};

} // namespace QuizEditor
