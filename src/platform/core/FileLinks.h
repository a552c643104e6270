// SPDX-License-Identifier: MIT
#pragma once
// The walk along symbolic links to the file a path names, for a writer that replaces that
// file and keeps the link a link.

#include <QByteArray>

// The file a path names once every symbolic link on the way is followed (at most 40 of them,
// as the system allows); for a link to a file that does not exist yet, the path where it would
// be. A relative link is taken from the folder of the link.
QByteArray FollowLinks(QByteArray path);
