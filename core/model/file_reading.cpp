/*
 * Reads a file that a front end has opened, under ReadRules, refusing it as early as it can.
 * read_checked first asks for the file's facts and refuses anything that is not regular, is empty
 * or is too large. It then reads only the first bytes into a small vector for rules.refuse, and
 * only after that asks the place for the full size, copies the head in and reads the rest straight
 * there. read_file_into turns std::bad_alloc into an out-of-memory refusal, and read_file_whole
 * supplies a vector as the place and trims it to what came.
 */
#include "core/model/file_reading.h"

#include <algorithm>
#include <limits>
#include <new>

namespace cp {
namespace {

// A refusal always has size 0; this overload words a reason from the closed list, the next passes
// on text already worded, such as a front end's error.
FileRead refused(FileReason reason) { return {0, std::string(text_of(reason))}; }
FileRead refused(std::string reason) { return {0, std::move(reason)}; }

// Reads until `into` is full or the file ends: the count read, or why a read failed.
BytesRead read_up_to(OpenedFile& file, std::span<std::uint8_t> into) {
  std::size_t got = 0;
  while (got < into.size()) {
    BytesRead now = file.read(into.subspan(got));
    // An error drops the bytes already got: the caller sees only why.
    if (!now.error.empty()) return now;
    // A count of 0 is the file's end, so a file that shrank leaves got below into.size().
    if (now.count == 0) break;
    // min keeps got within the span even if a read reports more than it had room for.
    got += std::min(now.count, into.size() - got);
  }
  return {got, {}};
}

FileRead read_checked(OpenedFile& file, const ReadRules& rules, const FilePlace& place) {
  FileFacts facts = file.facts();
  if (!facts.error.empty()) return refused(std::move(facts.error));
  if (facts.kind != FileKind::Regular) return refused(not_regular(facts.kind));
  if (facts.size == 0) return refused(FileReason::Empty);
  // The second test matters where size_t is narrower than 64 bits, so the cast below cannot cut
  // the size.
  if (facts.size > rules.max_bytes || facts.size > std::numeric_limits<std::size_t>::max()) {
    return refused(FileReason::TooLarge);
  }
  const auto size = static_cast<std::size_t>(facts.size);

  // For example, first_bytes 16 on a 10-byte file gives a 10-byte head.
  std::vector<std::uint8_t> first(std::min(rules.first_bytes, size));
  BytesRead head = read_up_to(file, first);
  if (!head.error.empty()) return refused(std::move(head.error));
  first.resize(head.count);  // a file that shrank meanwhile
  if (rules.refuse) {
    std::string reason = rules.refuse(first);
    if (!reason.empty()) return refused(std::move(reason));
  }

  const std::span<std::uint8_t> bytes = place(size);
  // A place of any other size, including an empty one when memory is short, is refused as out of
  // memory.
  if (bytes.size() != size) return refused(FileReason::OutOfMemory);
  std::copy(first.begin(), first.end(), bytes.begin());
  BytesRead rest = read_up_to(file, bytes.subspan(first.size()));
  if (!rest.error.empty()) return refused(std::move(rest.error));
  return {first.size() + rest.count, {}};
}

}  // namespace

FileReason not_regular(FileKind kind) {
  switch (kind) {
    case FileKind::Folder:
      return FileReason::Folder;
    case FileKind::Pipe:
      return FileReason::Pipe;
    case FileKind::Device:
      return FileReason::Device;
    case FileKind::Socket:
      return FileReason::Socket;
    case FileKind::Regular:
    case FileKind::Other:
      break;
  }
  return FileReason::NotRegular;
}

FileRead read_file_into(OpenedFile& file, const ReadRules& rules, const FilePlace& place) {
  try {
    return read_checked(file, rules, place);
  } catch (const std::bad_alloc&) {
    return refused(FileReason::OutOfMemory);
  }
}

void plain_room(std::vector<std::uint8_t>& bytes, std::size_t size) { bytes.resize(size); }

FileContent read_file_whole(OpenedFile& file, const ReadRules& rules, MakeRoom room) {
  std::vector<std::uint8_t> bytes;
  // bytes is captured by reference, so the span given back points into the vector that is
  // returned.
  FileRead read = read_file_into(file, rules, [&bytes, room](std::size_t size) {
    room(bytes, size);
    return std::span<std::uint8_t>(bytes);
  });
  if (!read.error.empty()) return {{}, std::move(read.error)};
  // Trims the vector to the bytes read, which are fewer than its room when the file shrank.
  bytes.resize(read.size);
  return {std::move(bytes), {}};
}

}  // namespace cp
