#pragma once
// Reading a file the user named, whole. Only a regular file is read: a named
// pipe would wait for a writer for good, a device like /dev/zero never ends,
// and a folder or a socket holds no bytes to read.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace qb {

// Why a path that is no regular file was refused; the codes of ReadRegularFile.
enum class NotRegularFile { Folder = 1, Device, NamedPipe, Socket, Other };
const std::error_category& NotRegularFileCategory();
std::error_code make_error_code(NotRegularFile kind);

// The most bytes a file of each kind the user names may hold. Each lies far
// beyond the largest such file there can be (a pool of 32,767 entries is
// about 8 MB), with room for long names and notes: a bigger file is no such
// file, and reading it whole would only take its size in memory.
inline constexpr std::uintmax_t kMaxPoolFileBytes = std::uintmax_t{256} << 20;
inline constexpr std::uintmax_t kMaxParticipantListBytes = std::uintmax_t{64} << 20;
inline constexpr std::uintmax_t kMaxDownloadListBytes = std::uintmax_t{16} << 20;

// Reads the whole file at path (through a link, to what it points at) into
// bytes. A path that is no regular file is refused without waiting and
// without reading, with a NotRegularFile code; a file of more than maxBytes,
// by its size before reading (or as it grows while read), with
// std::errc::file_too_large; a shortage of memory gives
// std::errc::not_enough_memory; the system's code otherwise. The check is
// made on the file opened, so what is read is what was checked.
std::error_code ReadRegularFile(const std::string& path, std::string& bytes,
                                std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

// What the path names when it is there and is no regular file (through a
// link, what it points at), looked at without opening it: a NotRegularFile
// code. None for a regular file, nor for a path that is not there.
std::error_code NotRegularFileAt(const std::string& path);

// The reason for a message: "<path> is a named pipe, not a regular file." for
// a path refused as no regular file; "<path> holds 3.2 GB, too large to be
// <what>." for a file too large ("a Quorvel Brakkon file"); "There is not
// enough memory to read <path>." for a shortage of memory; the system's
// text for any other code.
std::string FileReadFailureText(const std::string& path, std::error_code ec,
                                std::string_view what = "such a file");

// The text of a shortage of memory while reading or taking in path.
std::string NotEnoughMemoryText(const std::string& path);

}  // namespace qb

template <>
struct std::is_error_code_enum<qb::NotRegularFile> : std::true_type {};
