// SPDX-License-Identifier: MIT
#include "ZipArchive.h"

#include "Bank.h"

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <QUrl>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

namespace Formats {

namespace {

// A name that leads out of the folder the archive would be unpacked into.
bool leavesTheArchive(const QString& name)
{
    const QString path = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')) || (path.size() >= 2 && path[1] == QLatin1Char(':')))
        return true;
    const QStringList parts = path.split(QLatin1Char('/'));
    return std::any_of(parts.begin(), parts.end(), [](const QString& part) { return part == QStringLiteral(".."); });
}

QString zipError(int code)
{
    return QStringLiteral("ZIP error %1").arg(code);
}

} // namespace

TZipArchive::TZipArchive(QIODevice& device) : FDevice(device)
{
}

TZipArchive::~TZipArchive() = default;

bool TZipArchive::Open(TBank& bank)
{
    FZip = std::make_unique<QuaZip>(&FDevice);
    FZip->setAutoClose(false);
    if (!FZip->open(QuaZip::mdUnzip)) {
        bank.Stop(0, TReason::ArchiveDamaged, zipError(FZip->getZipError()));
        return false;
    }
    for (bool more = FZip->goToFirstFile(); more; more = FZip->goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!FZip->getCurrentFileInfo(&info)) {
            bank.Stop(0, TReason::ArchiveDamaged, zipError(FZip->getZipError()));
            return false;
        }
        if (static_cast<int>(FNames.size()) >= MaxMembers) {
            bank.Stop(0, TReason::ArchiveDamaged, QStringLiteral("more than %1 members").arg(MaxMembers));
            return false;
        }
        if (leavesTheArchive(info.name)) {
            bank.Stop(0, TReason::ArchiveBadName, info.name);
            return false;
        }
        if (info.isEncrypted()) {
            bank.Stop(0, TReason::ArchiveEncrypted, info.name);
            return false;
        }
        FNames.push_back(info.name);
    }
    if (FZip->getZipError() != UNZ_OK) {
        bank.Stop(0, TReason::ArchiveDamaged, zipError(FZip->getZipError()));
        return false;
    }
    return true;
}

QString MemberPath(const QString& name)
{
    QString path = QUrl::fromPercentEncoding(name.toUtf8()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QStringLiteral("./")))
        path.remove(0, 2);
    path.replace(QStringLiteral("/./"), QStringLiteral("/"));
    return path;
}

int TZipArchive::Find(const QString& name) const
{
    const QString wanted = MemberPath(name);
    for (std::size_t i = 0; i < FNames.size(); ++i) {
        if (MemberPath(FNames[i]).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool TZipArchive::Read(int member, QByteArray& out, TBank& bank)
{
    out.clear();
    const QString& name = FNames[static_cast<std::size_t>(member)];
    if (!FZip->setCurrentFile(name, QuaZip::csSensitive)) {
        bank.Stop(0, TReason::ArchiveDamaged, zipError(FZip->getZipError()));
        return false;
    }
    QuaZipFile file(FZip.get());
    if (!file.open(QIODevice::ReadOnly)) {
        bank.Stop(0, TReason::ArchiveDamaged, zipError(file.getZipError()));
        return false;
    }
    // Whatever the header says, the bytes are counted as they come.
    constexpr qint64 piece = 64 * 1024;
    for (;;) {
        if (out.size() > MaxMemberBytes) {
            file.close();
            out.clear();
            bank.Stop(0, TReason::ArchiveTooLarge, name);
            return false;
        }
        const qsizetype at = out.size();
        out.resize(at + piece);
        const qint64 n = file.read(out.data() + at, piece);
        if (n < 0) {
            out.clear();
            bank.Stop(0, TReason::ArchiveDamaged, zipError(file.getZipError()));
            return false;
        }
        out.resize(at + n);
        if (n == 0)
            break;
    }
    file.close();
    if (file.getZipError() != UNZ_OK) { // a wrong checksum shows at the close
        out.clear();
        bank.Stop(0, TReason::ArchiveDamaged, zipError(file.getZipError()));
        return false;
    }
    return true;
}

bool WriteZip(const std::vector<std::pair<QString, QByteArray>>& members, QByteArray& out)
{
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QuaZip zip(&buffer);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& [name, bytes] : members) {
        QuaZipFile file(&zip);
        QuaZipNewInfo info(name);
        info.dateTime = QDateTime(QDate(2000, 1, 1), QTime(0, 0)); // the same bytes for the same questions
        info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        if (!file.open(QIODevice::WriteOnly, info) || file.write(bytes) != bytes.size())
            return false;
        file.close();
        if (file.getZipError() != UNZ_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

bool LooksLikeZip(QByteArrayView head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

} // namespace Formats
