// Which mounted file systems get drive letters of their own in the default drive table, and
// what kind of drive a host directory is.
//
// Removable media: mounts under /media/ and /run/media/ (where desktops mount them), mounts
// under /mnt/ whose block device says it is removable (/sys/dev/block/M:m/removable), and CD
// and DVD file systems anywhere. Network file systems: NFS, SMB/CIFS, sshfs and the other
// network types by the type the kernel reports for the mount. Nothing here touches a mount
// itself (a dead network server would hang the start); the kernel's mount table is enough.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drives_ini.h"

namespace platform::dos {

struct MountPoint {
  std::string dir;     // unescaped mount point
  std::string fsType;  // "ext4", "nfs4", "fuse.sshfs"...
  unsigned major = 0;
  unsigned minor = 0;
};

// The mounts of /proc/self/mountinfo text that are visible: a later mount on the same point
// hides an earlier one. Malformed lines are ignored.
std::vector<MountPoint> ParseMountInfo(std::string_view text);

bool IsNetworkFsType(std::string_view fsType);

struct MediaMount {
  std::string dir;
  DriveKind kind = DriveKind::Removable;
  std::string label;  // the mount point's last name when it can be a label, else empty
};

// Removable media and network mounts in the order of their mount points. `isRemovable` tells
// whether the block device major:minor is removable.
std::vector<MediaMount> FindMediaMounts(const std::vector<MountPoint>& mounts,
                                        const std::function<bool(unsigned, unsigned)>& isRemovable);

// Reads /sys for a block device (a partition asks its disk).
bool BlockDeviceIsRemovable(unsigned major, unsigned minor);

// The kind of drive for a host directory from statfs: network file systems are remote, the
// rest fixed.
DriveKind DetectDriveKind(const std::string& dir);

}  // namespace platform::dos
