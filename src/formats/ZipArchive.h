// SPDX-License-Identifier: MIT
#pragma once
// A ZIP archive read in memory (a QTI package, a spreadsheet), its members never unpacked to
// the disk, and held to caps: a member expands to MaxMemberBytes at most (a zip bomb stops at
// the cap, whatever its header claims), an archive holds MaxMembers at most, a member's name
// may not lead out of the archive ("../", an absolute path, a drive), and an encrypted or
// damaged archive is said. Every refusal goes into the bank as an issue that stops the reading.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QIODevice;
class QuaZip;

namespace Formats {

class TBank;

inline constexpr qint64 MaxMemberBytes = 64 * 1024 * 1024;
inline constexpr int MaxMembers = 200000; // a QTI package has a member per question

class TZipArchive {
public:
    // The archive on the device, which must stay open while the archive is read.
    explicit TZipArchive(QIODevice& device);
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // Opens the archive and checks every member's name and flags; false (with the issue in the
    // bank) when it is refused.
    bool Open(TBank& bank);

    // The members' names, as the archive writes them ("/" between folders).
    const std::vector<QString>& Names() const { return FNames; }
    // The member of this name (compared without regard to case, "./" and "\\" as "/"), or -1.
    int Find(const QString& name) const;

    // The member's bytes, whole; false (with the issue in the bank) when it passes the cap or
    // is damaged.
    bool Read(int member, QByteArray& out, TBank& bank);
    // The same for the member of this name, which the archive must have (else the reading
    // stops: MissingPart).
    bool ReadPart(const QString& name, QByteArray& out, TBank& bank);

private:
    QIODevice& FDevice;
    std::unique_ptr<QuaZip> FZip;
    std::vector<QString> FNames;
    std::vector<std::pair<quint64, quint64>> FPositions; // of each member's entry, to go to it at once
    std::vector<quint64> FSizes;                         // as each member's entry says
    QHash<QString, int> FIndex;                          // a folded MemberPath: the first member of it
};

// A name of a member as the archive's own references name it: "/" between folders, no "./",
// "%20" and the like decoded.
QString MemberPath(const QString& name);

// A ZIP archive of the members (name, bytes), compressed, appended to out; false when the ZIP
// library fails.
bool WriteZip(const std::vector<std::pair<QString, QByteArray>>& members, QByteArray& out);

// Whether the bytes start as a ZIP archive does.
bool LooksLikeZip(QByteArrayView head);

} // namespace Formats
