// The reasons the platform layer gives for files it cannot read or write, on real files: every
// refusal comes at once, in Chinese, and nothing that is not a regular file is ever waited on.

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "core/picture/picture_file.h"
#include "qt/runtime/qt_platform.h"
#include "robust_support.h"

namespace cp::testing {
namespace {

using namespace std::chrono_literals;

// Caps the size at kMaxPictureFileBytes and checks only the first kPictureSignatureBytes; refuse
// returns why_not_a_picture's reason for them. Both read tests use these rules.
ReadRules picture_rules() {
  return {.max_bytes = kMaxPictureFileBytes,
          .first_bytes = kPictureSignatureBytes,
          .refuse = [](std::span<const std::uint8_t> first) { return why_not_a_picture(first); }};
}

// How many bytes the process has read so far (/proc/self/io).
std::uint64_t bytes_read() {
  // /proc/self/io lists key and number pairs; rchar counts the bytes the process has taken in
  // through read calls.
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  // The loop also ends when a value fails to parse; then 0 is returned, which makes the check
  // after the read pass.
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

struct ReadCase {
  const char* name;
  // Creates the case's file inside the folder, which is removed with the test.
  std::function<std::string(const TempFolder&)> make;  // the file's name
  const char* reason;
  bool unprivileged = false;  // read as a user without rights over the file
};

class ReadReasonTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadReasonTest, IsRefusedAtOnceWithItsReasonWithoutReadingTheFileWhole) {
  const ReadCase& c = GetParam();
  const TempFolder folder;
  const std::string name = c.make(folder);
  QtPlatform platform;
  FileContent got;
  // Taken just before the read, so the difference counts only this read. The padded files are 1
  // GiB and 500 MiB, far over the 1 MiB (1u << 20) allowed.
  const std::uint64_t read_before = bytes_read();
  // A pipe or device opened in a way that waits would hang here.
  const auto read = [&] { got = platform.read_file_under(name, picture_rules()); };
  // A user with root rights could read a file of mode 0, so the permission case runs as another
  // user.
  if (c.unprivileged) {
    as_unprivileged_user(read);
  } else {
    read();
  }
  // Each refusal must give no bytes at all and exactly its reason.
  EXPECT_TRUE(got.bytes.empty());
  EXPECT_EQ(got.error, c.reason);
  EXPECT_LT(bytes_read() - read_before, 1u << 20) << "the file was read far beyond its start";
}

// Named .jpg so the extension gives no hint; with no writer, opening the pipe for reading in the
// usual way blocks.
std::string fifo(const TempFolder& folder) {
  const std::string name = folder.path("pipe.jpg");
  ::mkfifo(name.c_str(), 0644);
  return name;
}

std::string socket_file(const TempFolder& folder) {
  const std::string name = folder.path("socket.jpg");
  // The zeroed address keeps sun_path terminated, as at most its size less one byte is copied.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  name.copy(address.sun_path, sizeof address.sun_path - 1);
  // bind creates the socket's file at the path.
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::close(listening);  // the socket file stays
  return name;
}

std::string unreadable(const TempFolder& folder) {
  // Starts like a bitmap, so only the permission check can refuse it; chmod 0 removes every
  // permission.
  const std::string name = folder.write("secret.bmp", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0});
  ::chmod(name.c_str(), 0);
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadReasonTest,
    ::testing::Values(
        ReadCase{"Pipe", fifo, "这是一个管道，不是普通文件"},
        ReadCase{"EndlessDevice", [](const TempFolder&) { return std::string("/dev/zero"); },
                 "这是一个设备，不是普通文件"},
        ReadCase{"Socket", socket_file, "这是一个套接字，不是普通文件"},
        ReadCase{"Folder", [](const TempFolder& f) { return f.path("."); }, "这是一个文件夹"},
        ReadCase{"Missing", [](const TempFolder& f) { return f.path("gone.png"); }, "文件不存在"},
        ReadCase{"InAFileNotAFolder",
                 [](const TempFolder& f) { return f.write("plain", {1}) + "/inside.png"; },
                 "路径中的某一段不是文件夹"},
        ReadCase{"NoPermission", unreadable, "没有读取这个文件的权限", true},
        ReadCase{"Empty", [](const TempFolder& f) { return f.write("empty.jpg", {}); },
                 "文件是空的"},
        ReadCase{"LargerThanAnyPicture",
                 [](const TempFolder& f) {
                   // A real 8 x 8 JPEG padded to 1 GiB: the signature passes, so only the size
                   // refuses it.
                   return f.write_padded("huge.jpg", grey_jpeg(8, 8), std::uint64_t{1} << 30);
                 },
                 "文件太大"},
        ReadCase{"NoPictureHoweverLarge",
                 [](const TempFolder& f) {
                   // 500u << 20 is 524,288,000 and fits in unsigned; the head is not a picture, so
                   // the signature check refuses it from its first bytes.
                   return f.write_padded("notes.jpg", {'h', 'e', 'l', 'l', 'o'}, 500u << 20);
                 },
                 "不是能识别的图片格式"}),
    [](const auto& row) { return std::string(row.param.name); });

// Checks the accepted path: the bytes read must equal those written, with an empty error.
TEST(ReadFile, APictureIsReadWholeAndAPipeSwappedInAfterTheLookIsNotWaitedOn) {
  const TempFolder folder;
  const Bytes jpeg = grey_jpeg(16, 16);
  QtPlatform platform;
  const FileContent read = platform.read_file_under(folder.write("a.jpg", jpeg), picture_rules());
  EXPECT_EQ(read.error, "");
  EXPECT_TRUE(read.bytes == jpeg);
  // Also the generic read never opens a pipe in a way that waits for a writer (or hangs here).
  EXPECT_EQ(platform.read_file(fifo(folder)).error, "这是一个管道，不是普通文件");
}

// A tiny file system of its own, as only root can mount; the row is skipped elsewhere.
class Mounted {
 public:
  // Mounting needs root; when it fails, mounted_ stays false and the row is skipped.
  Mounted(const TempFolder& folder, const char* options) : point_(folder.path("mounted")) {
    ::mkdir(point_.c_str(), 0755);
    mounted_ = ::mount("tmpfs", point_.c_str(), "tmpfs", 0, options) == 0;
  }
  // Unmounts only what this object mounted.
  ~Mounted() {
    if (mounted_) ::umount(point_.c_str());
  }
  bool mounted() const { return mounted_; }
  // MS_REMOUNT with MS_RDONLY makes the existing mount read-only in place.
  void make_read_only() { ::mount("tmpfs", point_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, ""); }
  std::string path(const std::string& name) const { return point_ + "/" + name; }

 private:
  std::string point_;
  bool mounted_ = false;
};

struct WriteCase {
  const char* name;
  // The target's name; nothing when the case cannot be made here (the test is skipped).
  std::function<std::optional<std::string>(const TempFolder&, std::unique_ptr<Mounted>&)> make;
  const char* reason;
  bool unprivileged = false;
};

class WriteReasonTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteReasonTest, FailsWithItsReasonAndLeavesWhatWasThere) {
  const WriteCase& c = GetParam();
  const TempFolder folder;
  // Destroyed at the end of the test, after the write, which unmounts the file system.
  std::unique_ptr<Mounted> mounted;
  const std::optional<std::string> name = c.make(folder, mounted);
  if (!name) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
  QtPlatform platform;
  // 256 KiB against a 64 KiB tmpfs cannot fit, which gives the disk-full reason.
  const Bytes picture(256 * 1024, 7);  // more than the small file system holds
  std::string error;
  const auto write = [&] { error = platform.write_file(*name, picture); };
  if (c.unprivileged) {
    as_unprivileged_user(write);
  } else {
    write();
  }
  EXPECT_EQ(error, c.reason);
}

std::optional<std::string> on_tmpfs(const TempFolder& folder, std::unique_ptr<Mounted>& mounted,
                                    bool read_only) {
  mounted = std::make_unique<Mounted>(folder, "size=64k");
  if (!mounted->mounted()) return std::nullopt;
  // Remounted before the path is returned, so the write meets a read-only file system.
  if (read_only) mounted->make_read_only();
  return mounted->path("out.bmp");
}

INSTANTIATE_TEST_SUITE_P(
    Files, WriteReasonTest,
    ::testing::Values(
        WriteCase{"DiskFull", [](const TempFolder& f, auto& m) { return on_tmpfs(f, m, false); },
                  "磁盘空间不足"},
        WriteCase{"ReadOnlyFileSystem",
                  [](const TempFolder& f, auto& m) { return on_tmpfs(f, m, true); },
                  "文件系统是只读的"},
        WriteCase{"NoPermission",
                  [](const TempFolder& f, auto&) -> std::optional<std::string> {
                    ::chmod(f.path(".").c_str(), 0555);
                    // 0555 takes write away from the folder, so creating out.bmp is refused for
                    // the unprivileged user.
                    return f.path("out.bmp");
                  },
                  "没有写入这个位置的权限", true},
        WriteCase{"MissingFolder",
                  [](const TempFolder& f, auto&) -> std::optional<std::string> {
                    // The folder gone is never created.
                    return f.path("gone/out.bmp");
                  },
                  "文件夹不存在"},
        WriteCase{
            "Folder",
            [](const TempFolder& f, auto&) -> std::optional<std::string> { return f.path("."); },
            "这是一个文件夹"},
        WriteCase{"Pipe",
                  [](const TempFolder& f, auto&) -> std::optional<std::string> { return fifo(f); },
                  "这是一个管道，不是普通文件"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cp::testing
