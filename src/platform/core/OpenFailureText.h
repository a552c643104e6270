// SPDX-License-Identifier: MIT
#pragma once
// Why a file could not be opened, as the tools tell an author: the one wording of each reason
// that the checker, the editor and the paper test share.

#include "TextSource.h"

#include <QString>

// "it is a directory", "it is not readable", …; for a failure without a reason of its own the
// system's text of `error` (the error number of the failed open), when there is one.
QString OpenFailureText(TOpenFailure failure, int error = 0);
