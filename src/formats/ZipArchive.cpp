// SPDX-License-Identifier: MIT
#include "ZipArchive.h"

#include "Bank.h"

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <QUrl>
#include <algorithm>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>
#include <quazip/unzip.h>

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

// A refusal is about the archive, not the member a reader was in.
void refuse(TBank& bank, TReason reason, const QString& detail)
{
    bank.SetPart({});
    bank.Stop(0, reason, detail);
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
        refuse(bank, TReason::ArchiveDamaged, zipError(FZip->getZipError()));
        return false;
    }
    for (bool more = FZip->goToFirstFile(); more; more = FZip->goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!FZip->getCurrentFileInfo(&info)) {
            refuse(bank, TReason::ArchiveDamaged, zipError(FZip->getZipError()));
            return false;
        }
        if (static_cast<int>(FNames.size()) >= MaxMembers) {
            refuse(bank, TReason::ArchiveDamaged, QStringLiteral("more than %1 members").arg(MaxMembers));
            return false;
        }
        if (leavesTheArchive(info.name)) {
            refuse(bank, TReason::ArchiveBadName, info.name);
            return false;
        }
        if (info.isEncrypted()) {
            refuse(bank, TReason::ArchiveEncrypted, info.name);
            return false;
        }
        unz64_file_pos position{};
        unzGetFilePos64(FZip->getUnzFile(), &position);
        FPositions.emplace_back(position.pos_in_zip_directory, position.num_of_file);
        FSizes.push_back(info.uncompressedSize);
        const QString key = MemberPath(info.name).toLower();
        if (!FIndex.contains(key))
            FIndex.insert(key, static_cast<int>(FNames.size()));
        FNames.push_back(info.name);
    }
    if (FZip->getZipError() != UNZ_OK) {
        refuse(bank, TReason::ArchiveDamaged, zipError(FZip->getZipError()));
        return false;
    }
    return true;
}

QString MemberPath(const QString& name)
{
    if (!name.contains(QLatin1Char('%')) && !name.contains(QLatin1Char('\\')) && !name.contains(QStringLiteral("./")))
        return name; // as nearly every name is
    QString path = QUrl::fromPercentEncoding(name.toUtf8()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QStringLiteral("./")))
        path.remove(0, 2);
    path.replace(QStringLiteral("/./"), QStringLiteral("/"));
    return path;
}

int TZipArchive::Find(const QString& name) const
{
    return FIndex.value(MemberPath(name).toLower(), -1);
}

bool TZipArchive::Read(int member, QByteArray& out, TBank& bank)
{
    out.clear();
    const QString& name = FNames[static_cast<std::size_t>(member)];
    unzFile zip = FZip->getUnzFile();
    unz64_file_pos position{FPositions[static_cast<std::size_t>(member)].first,
                            FPositions[static_cast<std::size_t>(member)].second};
    int error = unzGoToFilePos64(zip, &position);
    if (error == UNZ_OK)
        error = unzOpenCurrentFile(zip);
    if (error != UNZ_OK) {
        refuse(bank, TReason::ArchiveDamaged, zipError(error));
        return false;
    }
    // Whatever the header says, the bytes are counted as they come; what it says is the size
    // of the first piece.
    const qint64 declared = static_cast<qint64>(FSizes[static_cast<std::size_t>(member)]);
    int piece = static_cast<int>(std::clamp<qint64>(declared + 1, 1024, 16 * 1024 * 1024));
    for (;;) {
        if (out.size() > MaxMemberBytes) {
            unzCloseCurrentFile(zip);
            out.clear();
            refuse(bank, TReason::ArchiveTooLarge, name);
            return false;
        }
        const qsizetype at = out.size();
        out.resize(at + piece);
        const int n = unzReadCurrentFile(zip, out.data() + at, piece);
        if (n < 0) {
            unzCloseCurrentFile(zip);
            out.clear();
            refuse(bank, TReason::ArchiveDamaged, zipError(n));
            return false;
        }
        out.resize(at + n);
        if (n == 0)
            break;
        piece = 64 * 1024;
    }
    error = unzCloseCurrentFile(zip); // a wrong checksum shows here
    if (error != UNZ_OK) {
        out.clear();
        refuse(bank, TReason::ArchiveDamaged, zipError(error));
        return false;
    }
    return true;
}

bool TZipArchive::ReadPart(const QString& name, QByteArray& out, TBank& bank)
{
    const int member = Find(name);
    if (member < 0) {
        refuse(bank, TReason::MissingPart, name);
        return false;
    }
    return Read(member, out, bank);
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
