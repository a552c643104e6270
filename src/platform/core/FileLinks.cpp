// SPDX-License-Identifier: MIT
#include "FileLinks.h"

#include <sys/stat.h>
#include <unistd.h>

// Follows the link that the path's last component is, one hop at a time.
QByteArray FollowLinks(QByteArray path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info { };
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
        // A full buffer may hold a cut target, so the path stays as it is.
        if (n < 0 || n >= target.size())
            return path;
        target.truncate(n);
        // "/a/b/link" pointing to "../c" becomes "/a/b/../c".
        if (!target.startsWith('/'))
            target = path.left(path.lastIndexOf('/') + 1) + target;
        path = target;
    }
    return path;
}
