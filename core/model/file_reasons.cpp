/*
 * Words every FileReason once in the program's language and picks reasons by whether a file was
 * being read or written. text_of is the single table, with two entries borrowed from the decoder's
 * messages. not_found and not_permitted choose the read or write variant of a reason. failure_text
 * builds a message from the general failure words of the access and, when given, the system's own
 * text.
 */
#include "core/model/file_reasons.h"

#include "core/decode/error.h"

namespace cp {

std::string_view text_of(FileReason reason) {
  switch (reason) {
    case FileReason::NoName:
      return "没有文件名";
    case FileReason::NoSuchFile:
      return "文件不存在";
    case FileReason::NoSuchFolder:
      return "文件夹不存在";
    case FileReason::NotAFolderOnThePath:
      return "路径中的某一段不是文件夹";
    case FileReason::NoPermissionToRead:
      return "没有读取这个文件的权限";
    case FileReason::NoPermissionToWrite:
      return "没有写入这个位置的权限";
    case FileReason::InUse:
      return "文件正被占用";
    case FileReason::DiskFull:
      return "磁盘空间不足";
    case FileReason::ReadOnlyFileSystem:
      return "文件系统是只读的";
    case FileReason::NameTooLong:
      return "文件名太长";
    case FileReason::InvalidName:
      return "文件名无效";
    case FileReason::TooManyLinks:
      return "符号链接的层数太多";
    case FileReason::TooManyOpenFiles:
      return "打开的文件太多";
    // The same words as a picture's bytes that run out of memory or are not there at all.
    case FileReason::OutOfMemory:
      return decode::message(decode::Error::OutOfMemory);
    case FileReason::Empty:
      return decode::message(decode::Error::Empty);
    case FileReason::TooLarge:
      return "文件太大";
    case FileReason::Folder:
      return "这是一个文件夹";
    case FileReason::Pipe:
      return "这是一个管道，不是普通文件";
    case FileReason::Device:
      return "这是一个设备，不是普通文件";
    case FileReason::Socket:
      return "这是一个套接字，不是普通文件";
    case FileReason::NotRegular:
      return "不是普通文件";
    case FileReason::ReadFailed:
      return "读取文件时出错";
    case FileReason::WriteFailed:
      return "写入文件时出错";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer; it falls
  // back to the read-failure words.
  return "读取文件时出错";
}

FileReason not_found(FileAccess access) {
  return access == FileAccess::Read ? FileReason::NoSuchFile : FileReason::NoSuchFolder;
}

FileReason not_permitted(FileAccess access) {
  return access == FileAccess::Read ? FileReason::NoPermissionToRead
                                    : FileReason::NoPermissionToWrite;
}

// For example, failure_text(FileAccess::Write, "") gives only the write-failure words, while a
// non-empty system text is appended after them.
std::string failure_text(FileAccess access, std::string_view system_text) {
  std::string text(
      text_of(access == FileAccess::Read ? FileReason::ReadFailed : FileReason::WriteFailed));
  if (!system_text.empty()) {
    // A full-width colon joins the program's words to the system's text, and only when there is
    // system text.
    text += "：";
    text += system_text;
  }
  return text;
}

}  // namespace cp
