#pragma once
// Where the program's files are: the directory of the running executable. Names from the
// catalogue are appended to it; material written on Windows is found even when the case of
// a name differs or "\" separates its directories.

#include <QByteArray>
#include <QString>

// The program directory, with its trailing "/".
QString ProgramDirectory();

// Tests only: use another directory as the program directory; an empty one restores the real
// one. Returns the directory that was in place (empty for the real one), so seams can nest.
QString SetProgramDirectory(const QString& directory);

// The path of a file named relative to the program directory, exactly as written.
QString ProgramFileName(const QByteArray& name);

// The path of a file named relative to the program directory. The exact name wins when it
// exists; otherwise each component is matched without regard to case. A name that leads
// nowhere comes back as the exact path (so opening it fails in the usual way).
QString ResolveFileName(const QByteArray& name);

// The same below any directory (which must end in "/").
QString ResolveFileNameIn(const QString& directory, const QByteArray& name);
