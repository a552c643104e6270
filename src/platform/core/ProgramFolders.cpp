// SPDX-License-Identifier: MIT
#include "ProgramFolders.h"

#include "Paths.h"
#include "TextCodec.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isRegularFile(const QByteArray& path)
{
    struct stat info { };
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Writes all of bytes to the descriptor; false with errno set.
bool writeAll(int fd, const char* bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes += n;
        size -= n;
    }
    return true;
}

// Writes a new file at path from bytes, whole or not at all: into a temporary file beside it,
// flushed to the disk, then given its name, which must still be free. False with errno set.
bool writeNewFile(const QByteArray& path, const QByteArray& bytes, mode_t mode)
{
    const QByteArray temporary = path + ".new-XXXXXX";
    QByteArray name = temporary;
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, mode & ~mask) == 0 && writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    const int error = errno;
    ok = ::close(fd) == 0 && ok;
    // link() keeps a file that appeared meanwhile, where rename() would replace it.
    ok = ok && ::link(name.constData(), path.constData()) == 0;
    const int linkError = errno;
    ::unlink(name.constData());
    errno = ok ? 0 : (error != 0 ? error : linkError);
    return ok;
}

// Writes the file at path from bytes, whole, in place of any file of that name: into a
// temporary file beside it, flushed to the disk, then renamed over it. False with errno set.
bool replaceFile(const QByteArray& path, const QByteArray& bytes, mode_t mode)
{
    QByteArray name = path + ".new-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    const int error = errno;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(name.constData(), path.constData()) == 0;
    const int renameError = errno;
    if (!ok)
        ::unlink(name.constData());
    errno = ok ? 0 : (error != 0 ? error : renameError);
    return ok;
}

bool makeFolders(const QByteArray& folder)
{
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray path = folder.first(slash);
        if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info { };
    if (::stat(folder.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

} // namespace

QByteArray TrainerExecutable()
{
    const QByteArray here = ExecutableDirectory();
    for (const QByteArray& candidate : {here + "quiz-trainer", here + "app/Test"}) {
        char* real = ::realpath(candidate.constData(), nullptr);
        const QByteArray path = real ? QByteArray(real) : QByteArray();
        std::free(real);
        if (!path.isEmpty() && isRegularFile(path) && ::access(path.constData(), X_OK) == 0)
            return path;
    }
    return QByteArray();
}

QByteArray NewCatalogue()
{
    return "[Tests]\r\nTimeout=1\r\nCount=0\r\nLimit=0\r\n";
}

bool MakeProgramFolder(const QByteArray& folder, const QByteArray& trainer, QString& error)
{
    if (trainer.isEmpty()) {
        error = QCoreApplication::translate("ProgramFolders",
                                            "the trainer was not found beside this program (installed or built)");
        return false;
    }
    QFile source(QFile::decodeName(trainer));
    if (!source.open(QIODevice::ReadOnly)) {
        error = QCoreApplication::translate("ProgramFolders", "cannot read the trainer %1: %2")
                    .arg(QFile::decodeName(trainer), source.errorString());
        return false;
    }
    if (!makeFolders(folder)) {
        error = QCoreApplication::translate("ProgramFolders", "cannot make the folder: %1").arg(systemError(errno));
        return false;
    }
    if (!PathExists(folder + "Test") && !writeNewFile(folder + "Test", source.readAll(), 0777)) {
        error = QCoreApplication::translate("ProgramFolders", "cannot write the trainer into the folder: %1")
                    .arg(systemError(errno));
        return false;
    }
    if (!PathExists(folder + "Test.ini") && !writeNewFile(folder + "Test.ini", NewCatalogue(), 0666)) {
        error = QCoreApplication::translate("ProgramFolders", "cannot write the catalogue Test.ini into the folder: %1")
                    .arg(systemError(errno));
        return false;
    }
    return true;
}

// ---- The menu entry of a program folder -----------------------------------------------------

namespace {

// A value of a menu entry: a backslash is written as two.
QByteArray entryValue(QByteArray text)
{
    return text.replace('\\', "\\\\");
}

// The one argument of Exec: in double quotes, with ", `, $ and \ escaped by a backslash and % as
// %% (the field codes); then, as in any value, each backslash doubled.
QByteArray execArgument(const QByteArray& path)
{
    QByteArray quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c == '%' ? QByteArray("%%") : QByteArray(1, c);
    }
    return entryValue(quoted + '"');
}

// The package's entry, as the resources of this library hold it.
QByteArray packageEntry()
{
    QFile entry(QStringLiteral(":/packaging/quiz-trainer.desktop"));
    return entry.open(QIODevice::ReadOnly) ? entry.readAll() : QByteArray();
}

} // namespace

QByteArray OwnMenuFolder()
{
    QByteArray base = qgetenv("XDG_DATA_HOME");
    if (!base.startsWith('/')) // unset, empty or relative: the XDG default
        base = qgetenv("HOME") + "/.local/share";
    return base + "/applications/";
}

QByteArray EveryonesMenuFolder()
{
    return "/usr/local/share/applications/";
}

QByteArray MenuEntryName(const QByteArray& folder)
{
    return "quiz-trainer-folder-" + QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12) +
           ".desktop";
}

bool PrepareMenuFolder(const QByteArray& menuFolder, QString& error)
{
    if (!makeFolders(menuFolder) || ::access(menuFolder.constData(), W_OK) != 0) {
        error = QCoreApplication::translate("ProgramFolders", "cannot write the menu entry into %1: %2")
                    .arg(QFile::decodeName(menuFolder), systemError(errno));
        return false;
    }
    return true;
}

bool WriteMenuEntry(const QByteArray& menuFolder, const QByteArray& folder, QByteArray& written, QString& error)
{
    if (folder.contains('\n') || folder.contains('\r') || folder.contains('\t') || !IsValidUtf8(folder)) {
        error = QCoreApplication::translate("ProgramFolders",
                                            "the folder's name holds a line end or a tab, or is not UTF-8 text, "
                                            "which a menu entry cannot name");
        return false;
    }
    const QByteArray common = packageEntry();
    if (common.isEmpty()) {
        error = QCoreApplication::translate("ProgramFolders", "the program holds no menu entry to start from");
        return false;
    }
    if (!PrepareMenuFolder(menuFolder, error))
        return false;
    const QByteArray path = folder.endsWith('/') ? folder.chopped(1) : folder;
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    QByteArray entry;
    for (const QByteArray& line : common.split('\n')) {
        // The package's entry starts the launcher on the PATH with the theme's icon; this one
        // starts the folder's own trainer, and its name tells the folders apart.
        if (line.startsWith("Exec=") || line.startsWith("Icon=") || line.isEmpty())
            continue;
        if (line.startsWith("Name="))
            entry += "Name=" + entryValue(line.mid(5) + " \xE2\x80\x93 " + name) + '\n';
        else
            entry += line + '\n';
    }
    entry += "Exec=" + execArgument(path + "/Test") + '\n';
    entry += "Path=" + entryValue(path) + '\n';
    entry += "Icon=quiz-trainer\n";
    written = menuFolder + MenuEntryName(folder);
    if (!replaceFile(written, entry, 0644)) {
        error = QCoreApplication::translate("ProgramFolders", "cannot write the menu entry %1: %2")
                    .arg(QFile::decodeName(written), systemError(errno));
        return false;
    }
    return true;
}
