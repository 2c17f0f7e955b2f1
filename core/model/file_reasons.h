#pragma once

#include <string>
#include <string_view>

namespace cp {

// Why a file could not be read or written: one closed list, worded once (text_of), whichever
// system a front end names its errors in.
enum class FileReason {
  NoName,
  NoSuchFile,
  NoSuchFolder,
  NotAFolderOnThePath,  // a part of the path is a file
  NoPermissionToRead,
  NoPermissionToWrite,
  InUse,
  DiskFull,
  ReadOnlyFileSystem,
  NameTooLong,
  InvalidName,
  TooManyLinks,
  TooManyOpenFiles,
  OutOfMemory,
  TooLarge,
  Empty,
  Folder,
  Pipe,
  Device,
  Socket,
  NotRegular,  // something else that is not a regular file
  ReadFailed,  // a failure without words of its own
  WriteFailed,
};

// The reason in the program's language, for the message that refuses a file.
std::string_view text_of(FileReason reason);

enum class FileAccess { Read, Write };

// A name that leads nowhere: the file when reading; when writing, the folder it goes into (the
// file itself need not exist).
FileReason not_found(FileAccess access);
FileReason not_permitted(FileAccess access);

// A failure that has no words of its own: the general words of the access, then the system's
// own text where there is one.
std::string failure_text(FileAccess access, std::string_view system_text);

}  // namespace cp
