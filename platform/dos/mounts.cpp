/*
 * Turns the kernel's mount table into the mounts worth offering as drives, and tells what kind of
 * drive a directory makes. ParseMountInfo reduces the text to one MountPoint per directory, and
 * FindMediaMounts sorts those into remote and removable ones, dropping the rest. It learns about
 * removable devices through the callback it is given, whose signature BlockDeviceIsRemovable fits
 * by asking sysfs. DetectDriveKind works apart from the table, from the file system a single path
 * lies on.
 */
#include "platform/dos/mounts.h"

#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include "platform/dos/dos_names.h"
#include "platform/kernel/ansi.h"

namespace platform::dos {

namespace {

// Mount points escape blanks, tabs, newlines and backslashes as \ooo.
std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    auto octal = [&s](size_t k) { return s[k] >= '0' && s[k] <= '7'; };
    // A backslash without three octal digits after it is copied as it stands. "\040" gives 0 << 6
    // | 4 << 3 | 0 = 32, a blank.
    if (s[i] == '\\' && i + 3 < s.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out +=
          static_cast<char>(((s[i + 1] - '0') << 6) | ((s[i + 2] - '0') << 3) | (s[i + 3] - '0'));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  // The fields are views into the caller's text, so they must not outlive it. Runs of blanks give
  // no empty fields.
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool ReadNumberFile(const std::string& path, int& value) {
  std::ifstream in(path);
  return static_cast<bool>(in >> value);
}

}  // namespace

std::vector<MountPoint> ParseMountInfo(std::string_view text) {
  std::vector<MountPoint> mounts;
  std::map<std::string, size_t> byDir;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::vector<std::string_view> f = Fields(text.substr(start, end - start));
    // Moved on before the checks below, so that a skipped line cannot hold up the loop.
    start = end + 1;
    // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
    auto dash = std::find(f.begin(), f.end(), std::string_view("-"));
    // The number of optional fields varies, so the dash is searched for. At index 6 or later it
    // leaves f[2] and f[4] before it, and the last check guarantees the type after it.
    if (f.size() < 7 || dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 2) continue;
    MountPoint m;
    m.dir = Unescape(f[4]);
    m.fsType = std::string(*(dash + 1));
    unsigned major = 0, minor = 0;
    if (std::sscanf(std::string(f[2]).c_str(), "%u:%u", &major, &minor) != 2) continue;
    m.major = major;
    m.minor = minor;
    if (m.dir.empty() || m.dir.front() != '/') continue;
    // mounts.size() is the index the push_back below will fill. A later mount on the same
    // directory takes over that slot, so directories stay unique.
    auto [it, fresh] = byDir.try_emplace(m.dir, mounts.size());
    if (fresh) {
      mounts.push_back(std::move(m));
    } else {
      mounts[it->second] = std::move(m);  // the later mount hides the earlier one
    }
  }
  return mounts;
}

bool IsNetworkFsType(std::string_view t) {
  static constexpr std::array<std::string_view, 20> kTypes = {
      "nfs",         "nfs4",          "cifs",       "smb3",        "smbfs",     "smb2",
      "ncpfs",       "afs",           "ceph",       "glusterfs",   "lustre",    "9p",
      "davfs",       "coda",          "fuse.sshfs", "fuse.rclone", "fuse.s3fs", "fuse.glusterfs",
      "fuse.davfs2", "fuse.curlftpfs"};
  return std::find(kTypes.begin(), kTypes.end(), t) != kTypes.end();
}

std::vector<MediaMount> FindMediaMounts(
    const std::vector<MountPoint>& mounts,
    const std::function<bool(unsigned, unsigned)>& isRemovable) {
  std::vector<MediaMount> out;
  for (const MountPoint& m : mounts) {
    MediaMount media;
    media.dir = m.dir;
    bool optical = m.fsType == "iso9660" || m.fsType == "udf";
    bool desktopMedia = StartsWith(m.dir, "/media/") || StartsWith(m.dir, "/run/media/");
    // Major 0 marks file systems without a block device behind them, such as tmpfs.
    bool onBlockDevice = m.major != 0;
    if (IsNetworkFsType(m.fsType)) {
      media.kind = DriveKind::Remote;
    } else if (optical || (onBlockDevice && desktopMedia) ||
               (onBlockDevice && StartsWith(m.dir, "/mnt/") && isRemovable(m.major, m.minor))) {
      media.kind = DriveKind::Removable;
      std::string name = m.dir.substr(m.dir.rfind('/') + 1);
      bool lossy = false;
      std::string ansi = Utf8ToAnsi(name, '?', &lossy);
      std::string label;
      // A name that does not convert cleanly or makes no DOS label costs only the label; the mount
      // is still listed.
      if (!lossy && LabelAsDosName(ansi, label)) media.label = label;
    } else {
      continue;
    }
    out.push_back(std::move(media));
  }
  std::sort(out.begin(), out.end(),
            [](const MediaMount& a, const MediaMount& b) { return a.dir < b.dir; });
  return out;
}

bool BlockDeviceIsRemovable(unsigned major, unsigned minor) {
  std::string dev = "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
  int value = 0;
  int partition = 0;
  // The entry for 8:1 is a link to the partition's directory inside its disk's, so ".." reaches
  // the disk, which holds the removable flag.
  if (ReadNumberFile(dev + "/partition", partition))
    return ReadNumberFile(dev + "/../removable", value) && value == 1;
  return ReadNumberFile(dev + "/removable", value) && value == 1;
}

DriveKind DetectDriveKind(const std::string& dir) {
  struct statfs fs {};
  // A path that cannot be queried counts as fixed.
  if (statfs(dir.c_str(), &fs) != 0) return DriveKind::Fixed;
  // The cast lets values with the top bit set, such as 0xFF534D42, match where f_type is a signed
  // 32-bit type.
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x564C:      // NCP
    case 0x5346414F:  // AFS
    case 0x00C36400:  // Ceph
    case 0x01021997:  // 9P
    case 0x73757245:  // Coda
      return DriveKind::Remote;
    default: return DriveKind::Fixed;
  }
}

}  // namespace platform::dos
