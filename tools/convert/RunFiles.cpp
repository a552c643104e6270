// SPDX-License-Identifier: MIT
#include "RunFiles.h"

#include "BankInput.h"
#include "Exceptions.h"
#include "RunMessages.h"
#include "TextWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace QuizConvert {

using Formats::TFormat;

// The base name of a path without its extension.
QString baseName(const QByteArray& path)
{
    QString name = QFileInfo(shown(path)).fileName();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        name = QDir(shown(path)).absolutePath().section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

std::optional<TFormat> formatOf(const TOptions& options, const QByteArray& path)
{
    if (options.From)
        return options.From;
    const std::optional<TFormat> named = Formats::FormatFromName(path);
    if (named && *named != TFormat::MoodleXml)
        return named;
    QFile file(shown(path));
    if (!file.open(QIODevice::ReadOnly))
        return named;
    const std::optional<TFormat> content = Formats::FormatFromContent(file.read(64 * 1024));
    if (named) // .xml: Moodle XML, or QTI by its document element
        return content == TFormat::Qti ? content : named;
    return content;
}

QByteArray withSlash(QByteArray folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

// Writes a file whole or not at all; false with errno's text.
bool writeFile(const QByteArray& path, const QByteArray& bytes, QString& error)
{
    TTextWriter writer;
    if (!writer.Open(path)) {
        error = QString::fromLocal8Bit(std::strerror(errno ? errno : EACCES));
        return false;
    }
    try {
        writer.Write(bytes);
        writer.Commit();
    } catch (const Exception& e) {
        error = e.Message();
        return false;
    }
    return true;
}

// Makes the folder (which ends in "/") and those above it that are missing, and adds each one
// it made to made, the outermost first; false with errno's text.
bool makeFolders(const QByteArray& folder, std::vector<QByteArray>& made, QString& error)
{
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray path = folder.first(slash);
        if (::mkdir(path.constData(), 0777) == 0) {
            made.push_back(path);
            continue;
        }
        const int cause = errno;
        struct stat info { };
        if (cause == EEXIST && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        error = QString::fromLocal8Bit(std::strerror(cause == EEXIST ? ENOTDIR : cause));
        for (auto m = made.rbegin(); m != made.rend(); ++m)
            ::rmdir(m->constData());
        made.clear();
        return false;
    }
    return true;
}

// The bytes of an export to standard output, all of them; false with errno's text.
bool writeStandardOutput(const QByteArray& bytes, QString& error)
{
    std::fflush(stdout); // whatever the stream holds goes first
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO));
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Ends a run that wrote nothing, with the message that says why; false, for the step to return.
bool nothingWritten(TRun& run, const QString& error)
{
    run.ExitCode = 2;
    run.Error = error;
    return false;
}

// Writes the file whole, or ends the run: nothing was written.
bool writeWholeFile(TRun& run, const QByteArray& path, const QByteArray& bytes)
{
    QString error;
    if (!writeFile(path, bytes, error))
        return nothingWritten(run, Tr::tr("cannot write %1 (%2): nothing was written").arg(shown(path), error));
    return true;
}

} // namespace QuizConvert
