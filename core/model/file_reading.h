#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/model/file_reasons.h"
#include "core/model/platform.h"

// How every front end reads a file: the front end opens it and answers for it in its system's
// terms (OpenedFile); the rules of reading it (what it must be, in which order it is looked at,
// why it is refused) are read_file_into's alone.

namespace cp {

// What a file is, as far as reading it goes. Only a regular file is read: a pipe or a device
// could keep the read waiting for a writer that never comes, a folder has no bytes of its own.
enum class FileKind { Regular, Folder, Pipe, Device, Socket, Other };

// Why a file of the kind is neither read nor replaced.
FileReason not_regular(FileKind kind);

// What a front end tells of a file it has opened, before a byte of it is read.
struct FileFacts {
  FileKind kind = FileKind::Regular;
  std::uint64_t size = 0;
  std::string error;  // why they could not be had; empty when they could
};

// One read: how many bytes came (0 at the end of the file), or why none could.
struct BytesRead {
  std::size_t count = 0;
  std::string error;  // empty on success
};

// A file that a front end has opened for reading, in pieces as its system reads it.
class OpenedFile {
 public:
  virtual ~OpenedFile() = default;
  virtual FileFacts facts() = 0;
  // Reads the file's next bytes into `into`, as many as come at once; fewer is no error.
  virtual BytesRead read(std::span<std::uint8_t> into) = 0;
};

// Where a file's bytes go once its first bytes have passed the rules: a place of exactly `size`
// bytes, which the first bytes are copied to and the rest read straight into, so that the file is
// never held twice. It may throw std::bad_alloc or give an empty place when memory is short.
using FilePlace = std::function<std::span<std::uint8_t>(std::size_t size)>;

// How many bytes a read put into its place (fewer than its size when the file shrank meanwhile),
// or why the file was refused.
struct FileRead {
  std::size_t size = 0;
  std::string error;  // empty on success
};

// Reads an opened file under the rules: first what it is and its size (only a regular file, not
// empty, within max_bytes), then its first bytes, which `refuse` may give a reason against, and
// only then the rest. Nothing is read before the file's kind and size pass, no place is asked for
// before its first bytes do, and running out of memory is a refusal like any other.
FileRead read_file_into(OpenedFile& file, const ReadRules& rules, const FilePlace& place);

// Gives `bytes` room for `size` bytes; a front end may take memory of its system that suits a
// large file better.
using MakeRoom = void (*)(std::vector<std::uint8_t>& bytes, std::size_t size);
void plain_room(std::vector<std::uint8_t>& bytes, std::size_t size);

// read_file_into with bytes of their own as the place.
FileContent read_file_whole(OpenedFile& file, const ReadRules& rules, MakeRoom room = plain_room);

}  // namespace cp
