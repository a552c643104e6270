#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

QString& programDirectoryOverride()
{
    static QString directory;
    return directory;
}

QString withSlash(QString directory)
{
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory;
}

// The entry of directory whose name matches part without regard to case, or part itself.
QString matchEntry(const QString& directory, const QString& part)
{
    if (part == QLatin1String(".") || part == QLatin1String(".."))
        return part;
    if (QFileInfo::exists(directory + part))
        return part;
    const QStringList entries =
        QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return part;
}

} // namespace

QString ProgramDirectory()
{
    if (!programDirectoryOverride().isEmpty())
        return programDirectoryOverride();
    return withSlash(QCoreApplication::applicationDirPath());
}

QString SetProgramDirectory(const QString& directory)
{
    return std::exchange(programDirectoryOverride(), directory.isEmpty() ? QString() : withSlash(directory));
}

QString ProgramFileName(const QByteArray& name)
{
    return ProgramDirectory() + QFile::decodeName(name);
}

QString ResolveFileName(const QByteArray& name)
{
    return ResolveFileNameIn(ProgramDirectory(), name);
}

QString ResolveFileNameIn(const QString& directory, const QByteArray& name)
{
    const QString relative = QFile::decodeName(name);
    const QString exact = directory + relative;
    if (relative.isEmpty() || QFileInfo::exists(exact))
        return exact;

    QString windowsStyle = relative;
    windowsStyle.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = windowsStyle.split(QLatin1Char('/'));
    QString path = directory;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty()) {
            path += QLatin1Char('/');
            continue;
        }
        path += matchEntry(path, part);
        if (i + 1 < parts.size())
            path += QLatin1Char('/');
    }
    return QFileInfo::exists(path) ? path : exact;
}
