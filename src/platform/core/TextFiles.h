// SPDX-License-Identifier: MIT
#pragma once
// Text files: the reader (TextReader.h) and the writer with its copy for a rewrite in place
// (TextWriter.h), in one include for code that uses both.

#include "TextReader.h"
#include "TextWriter.h"
