// SPDX-License-Identifier: MIT
#include "FolderContent.h"

#include "uQuestions.h"

#include <cstdlib>
#include <utility>

namespace QuizCheck {
namespace {

QByteArray withSlash(QByteArray directory)
{
    if (!directory.endsWith('/'))
        directory += '/';
    return directory;
}

} // namespace

// FFinder is built from FDirectory, so FDirectory must stay declared before it.
FolderContent::FolderContent(QByteArray directory) : FDirectory(withSlash(std::move(directory))), FFinder(FDirectory)
{
}

void FolderContent::SetContent(const QByteArray& name, QByteArray content)
{
    if (name.isEmpty())
        return;
    FHeld.insert_or_assign(FDirectory + name, std::move(content));
    // The finder gets the same path that keys FHeld. Both must match, because HeldContent and
    // Catalogue look up in FHeld what the finder returns.
    FFinder.AddUnsavedFile(FDirectory + name);
}

const QByteArray* FolderContent::HeldContent(const AnsiString& name) const
{
    if (FHeld.empty() || name.isEmpty())
        return nullptr;
    const auto held = FHeld.find(FFinder.Find(name));
    return held != FHeld.end() ? &held->second : nullptr;
}

TIniFile FolderContent::Catalogue() const
{
    const QByteArray path = FFinder.Find(CatalogueFileName);
    const auto held = FHeld.find(path);
    return held != FHeld.end() ? TIniFile::FromFileBytes(held->second) : TIniFile(path);
}

QByteArray FolderContent::Identity(const AnsiString& name) const
{
    const QByteArray path = FFinder.Find(name);
    char* real = ::realpath(path.constData(), nullptr);
    // realpath fails for a held file that is not on the disk yet; the path found then serves as
    // its identity. Freeing a null pointer does nothing.
    const QByteArray identity = real ? QByteArray(real) : path;
    std::free(real);
    return identity;
}

} // namespace QuizCheck
