#pragma once

// What tells one version of a list file from another without reading it: its
// size, its modification time to the nanosecond (two writes in the same
// second differ) and its inode (a file another program put in its place has
// another one, even at the same size and time).

#include <QString>

#include <optional>

namespace tarvik
{

struct ListFileIdentity {
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    quint64 inode = 0;
    quint64 device = 0;

    bool operator==(const ListFileIdentity &) const = default;

    // The file at path as it is now; nothing when there is no file there.
    static std::optional<ListFileIdentity> of(const QString &path);
    // The file an open descriptor reads, even when another has taken its
    // name.
    static std::optional<ListFileIdentity> ofDescriptor(int descriptor);
};

} // namespace tarvik
