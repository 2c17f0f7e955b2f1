#include "qt/runtime/file_reasons.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace cp {
namespace {

const char* common_reason(int error_number, FileAccess access) {
  const bool reading = access == FileAccess::Read;
  switch (error_number) {
    case ENOENT:
      return reading ? "文件不存在" : "文件夹不存在";
    case ENOTDIR:
      return "路径中的某一段不是文件夹";
    case EACCES:
    case EPERM:
      return reading ? "没有读取这个文件的权限" : "没有写入这个位置的权限";
    case EISDIR:
      return "这是一个文件夹";
    case ENOSPC:
    case EDQUOT:
      return "磁盘空间不足";
    case EROFS:
      return "文件系统是只读的";
    case ENAMETOOLONG:
      return "文件名太长";
    case ELOOP:
      return "符号链接的层数太多";
    case EMFILE:
    case ENFILE:
      return "打开的文件太多";
    case ENOMEM:
      return kOutOfMemoryReason;
    case EFBIG:
      return kTooLargeReason;
    case EBUSY:
    case ETXTBSY:
      return "文件正被占用";
    default:
      return nullptr;
  }
}

}  // namespace

std::string file_reason(int error_number, FileAccess access) {
  if (const char* reason = common_reason(error_number, access)) return reason;
  std::string reason = access == FileAccess::Read ? "读取文件时出错" : "写入文件时出错";
  if (error_number != 0) reason += std::string("：") + std::strerror(error_number);
  return reason;
}

std::string not_regular_reason(mode_t mode) {
  if (S_ISDIR(mode)) return "这是一个文件夹";
  if (S_ISFIFO(mode)) return "这是一个管道，不是普通文件";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "这是一个设备，不是普通文件";
  if (S_ISSOCK(mode)) return "这是一个套接字，不是普通文件";
  return "不是普通文件";
}

}  // namespace cp
