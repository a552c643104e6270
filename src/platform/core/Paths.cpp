// SPDX-License-Identifier: MIT
#include "Paths.h"

#include "TextCodec.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The one place that holds the override; empty means that none is set. SetProgramDirectory stores
// it with a slash at its end, so file names can be appended directly.
QByteArray& programDirectoryOverride()
{
    static QByteArray directory;
    return directory;
}

QByteArray withSlash(QByteArray directory)
{
    if (!directory.endsWith('/'))
        directory += '/';
    return directory;
}

// A NUL inside the path would end the C string early and test another file, so such a path counts
// as missing. As stat follows links, a link to nothing is missing too.
bool exists(const QByteArray& path)
{
    struct stat info { };
    return !path.contains('\0') && ::stat(path.constData(), &info) == 0;
}

// The directory of the running executable, read as bytes from the kernel.
QByteArray executableDirectory()
{
    QByteArray target(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", target.data(), static_cast<size_t>(target.size()));
        if (n < 0)
            break;
        // readlink does not report a cut, so only a result shorter than the buffer is known to be
        // whole; otherwise the buffer doubles, from 4096 to 8192 and on.
        if (n < target.size()) {
            target.truncate(n);
            const qsizetype slash = target.lastIndexOf('/');
            if (slash >= 0)
                return target.left(slash + 1);
            break;
        }
        target.resize(target.size() * 2);
    }
    // Without /proc: Qt's idea of it, which is right for every UTF-8 path.
    return withSlash(QFile::encodeName(QCoreApplication::applicationDirPath()));
}

} // namespace

// Read once and kept for the rest of the run.
QByteArray ExecutableDirectory()
{
    static const QByteArray directory = executableDirectory();
    return directory;
}

QByteArray ProgramDirectory()
{
    if (!programDirectoryOverride().isEmpty())
        return programDirectoryOverride();
    return ExecutableDirectory();
}

// Returns the override that was set before, empty if none, so a caller can pass it back to restore
// the earlier state. An empty directory clears the override.
QByteArray SetProgramDirectory(const QByteArray& directory)
{
    return std::exchange(programDirectoryOverride(), directory.isEmpty() ? QByteArray() : withSlash(directory));
}

QString SetProgramDirectory(const QString& directory)
{
    return QFile::decodeName(SetProgramDirectory(QFile::encodeName(directory)));
}

QByteArray ProgramFileName(const QByteArray& name)
{
    return ProgramDirectory() + name;
}

bool PathExists(const QByteArray& path)
{
    return exists(path);
}

// Asks with the effective user and group, which are the ones an open is judged by. A path ending
// in a slash is a folder, where creating a file takes search permission as well as write.
bool MayWrite(const QByteArray& path)
{
    const int mode = path.endsWith('/') ? W_OK | X_OK : W_OK;
    return !path.contains('\0') && ::faccessat(AT_FDCWD, path.constData(), mode, AT_EACCESS) == 0;
}

QByteArray UserDataFolder()
{
    return UserDataFolder(ProgramDirectory());
}

// The folder must end in a slash, as its last byte is dropped to get the name. "/opt/quiz app/"
// gives the name "quiz_app" and a last part of "quiz_app-" plus 12 digest digits; "/" has no name
// and gets the digest alone.
QByteArray UserDataFolder(const QByteArray& folder)
{
    QByteArray base = qgetenv("XDG_DATA_HOME");
    if (!base.startsWith('/')) // unset, empty or relative: the XDG default
        base = qgetenv("HOME") + "/.local/share";
    // The program folder's name to read, and a digest of its whole path to keep it apart.
    QByteArray name = folder.left(folder.size() - 1);
    name = name.mid(name.lastIndexOf('/') + 1);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            c = '_';
    }
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12);
    return withSlash(base) + "quiz-trainer/" + (name.isEmpty() ? QByteArray() : name + '-') + digest + '/';
}

// Makes the folders from the outermost in, one for each slash after the first byte: "/a/b/" makes
// "/a", then "/a/b". Without the slash at the end the last folder is not made. Failures are not
// reported here.
void MakePrivateFolders(const QByteArray& folder)
{
    for (qsizetype slash = folder.indexOf('/', 1); slash >= 0; slash = folder.indexOf('/', slash + 1))
        ::mkdir(folder.left(slash).constData(), 0700); // one that is there already stays as it is
}

// The key under which MatchEntry both stores and looks up names, so the two sides must fold alike.
// In a name that is not UTF-8 only ASCII letters are folded and other bytes must match exactly.
QByteArray FoldFileName(const QByteArray& name)
{
    if (IsValidUtf8(name))
        return QString::fromUtf8(name).toCaseFolded().toUtf8();
    QByteArray folded = name;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

TFileFinder::TFileFinder(QByteArray directory) : FDirectory(std::move(directory))
{
}

// Asked anew on each call, so a finder without a directory of its own follows a later
// SetProgramDirectory.
QByteArray TFileFinder::Directory() const
{
    return FDirectory.isEmpty() ? ProgramDirectory() : FDirectory;
}

// Records the file and the folders above it, up to Directory(), so that Lookup can walk through
// folders that are not on disk. With "/q/" as the directory, "/q/img/a.png" puts "a.png" under
// "/q/img/" and "img" under "/q/". Add files before the first search: MatchEntry takes these names
// in when it first lists a folder.
void TFileFinder::AddUnsavedFile(const QByteArray& path)
{
    for (qsizetype end = path.size(); end > 0;) {
        const qsizetype slash = path.lastIndexOf('/', end - 1);
        const QByteArray directory = path.left(slash + 1);
        QList<QByteArray>& names = FUnsaved[directory];
        const QByteArray name = path.sliced(slash + 1, end - slash - 1);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
        end = slash;
        if (directory == Directory() || slash < 0)
            break;
    }
}

bool TFileFinder::Exists(const QByteArray& path) const
{
    if (!FUnsaved.isEmpty()) {
        // Folders are recorded without their slash, so "img/" is looked up as "img".
        const QByteArray trimmed = path.endsWith('/') ? path.chopped(1) : path;
        const qsizetype slash = trimmed.lastIndexOf('/');
        const auto names = FUnsaved.constFind(trimmed.left(slash + 1));
        if (names != FUnsaved.constEnd() && names->contains(trimmed.sliced(slash + 1)))
            return true;
    }
    return exists(path);
}

// Tries the name as given, then regardless of case and with backslashes as slashes. When nothing
// is found it returns the plain joined path, so the result is not proof that the file exists.
QByteArray TFileFinder::Find(const QByteArray& name)
{
    const QByteArray directory = Directory();
    const QByteArray exact = directory + name;
    if (name.isEmpty())
        return exact;
    QByteArray forms[2] = {name};
    // A name that is not UTF-8 gets a second try as Windows-1250 text; its raw bytes go first, so
    // a file stored under them wins.
    if (!IsValidUtf8(name))
        forms[1] = FromWindows1250(name).toUtf8();
    for (const QByteArray& form : forms) {
        if (form.isEmpty())
            continue;
        if (Exists(directory + form))
            return directory + form;
        const QByteArray found = Lookup(directory, form);
        if (!found.isEmpty())
            return found;
    }
    return exact;
}

QByteArray TFileFinder::Lookup(const QByteArray& directory, const QByteArray& name)
{
    QByteArray windowsStyle = name;
    windowsStyle.replace('\\', '/');
    const QList<QByteArray> parts = windowsStyle.split('/');
    QByteArray path = directory;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray& part = parts[i];
        if (part.isEmpty()) {
            path += '/';
            continue;
        }
        // An exact match goes before the folded one, which decides between names that differ only
        // in case.
        if (part == "." || part == ".." || Exists(path + part)) {
            path += part;
        } else {
            const QByteArray entry = MatchEntry(path, part);
            if (entry.isEmpty())
                return QByteArray();
            path += entry;
        }
        if (i + 1 < parts.size())
            path += '/';
    }
    // A listing also names links whose target is gone, so the finished path is tested once more.
    return Exists(path) ? path : QByteArray();
}

// Each folder is listed once per finder, and one that cannot be opened is kept as empty; later
// changes on disk are not seen.
QByteArray TFileFinder::MatchEntry(const QByteArray& directory, const QByteArray& part)
{
    auto listing = FListings.find(directory);
    if (listing == FListings.end()) {
        listing = FListings.insert(directory, {});
        if (DIR* dir = ::opendir(directory.constData())) {
            while (const dirent* entry = ::readdir(dir)) {
                const QByteArray entryName(entry->d_name);
                if (entryName == "." || entryName == "..")
                    continue;
                // Of names that differ only in case, the last one listed is kept: any will do.
                listing->insert(FoldFileName(entryName), entryName);
            }
            ::closedir(dir);
        }
        // Inserted last, so an unsaved name replaces one from the disk that folds to the same key.
        for (const QByteArray& name : FUnsaved.value(directory))
            listing->insert(FoldFileName(name), name);
    }
    return listing->value(FoldFileName(part));
}

QString ResolveFileNameIn(const QString& directory, const QByteArray& name)
{
    QByteArray bytes = QFile::encodeName(directory);
    if (!bytes.endsWith('/'))
        bytes += '/';
    return QFile::decodeName(TFileFinder(bytes).Find(name));
}

QString ResolveFileName(const QByteArray& name)
{
    return QFile::decodeName(TFileFinder().Find(name));
}
