#include "ListFileIdentity.h"

#include <io.h>
#include <windows.h>

namespace tarvik
{

namespace
{

// 100-nanosecond steps since 1601, the file times of Windows, from the epoch.
constexpr qint64 kEpochIn100ns = 116444736000000000LL;

std::optional<ListFileIdentity> identityOf(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    ListFileIdentity id;
    id.size = static_cast<qint64>((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    const qint64 written = static_cast<qint64>(
        (quint64(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime);
    id.modifiedNs = (written - kEpochIn100ns) * 100;
    // The file index is the inode of NTFS; the volume's serial number tells
    // the disk.
    id.inode = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.device = info.dwVolumeSerialNumber;
    return id;
}

} // namespace

std::optional<ListFileIdentity> ListFileIdentity::of(const QString &path)
{
    // Only the attributes, sharing everything: a list another program has
    // open is still looked at.
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<ListFileIdentity> id = identityOf(handle);
    CloseHandle(handle);
    return id;
}

std::optional<ListFileIdentity> ListFileIdentity::ofDescriptor(int descriptor)
{
    if (descriptor < 0)
        return std::nullopt;
    return identityOf(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

} // namespace tarvik
