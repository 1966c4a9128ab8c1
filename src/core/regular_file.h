#pragma once
// Reading a file the user named, whole. Only a regular file is read: a named
// pipe would wait for a writer for good, a device like /dev/zero never ends,
// and a folder or a socket holds no bytes to read.
#include <string>
#include <system_error>

namespace qb {

// Why a path that is no regular file was refused; the codes of ReadRegularFile.
enum class NotRegularFile { Folder = 1, Device, NamedPipe, Socket, Other };
const std::error_category& NotRegularFileCategory();
std::error_code make_error_code(NotRegularFile kind);

// Reads the whole file at path (through a link, to what it points at) into
// bytes. A path that is no regular file is refused without waiting and
// without reading, with a NotRegularFile code; the system's code otherwise.
// The check is made on the file opened, so what is read is what was checked.
std::error_code ReadRegularFile(const std::string& path, std::string& bytes);

// What the path names when it is there and is no regular file (through a
// link, what it points at), looked at without opening it: a NotRegularFile
// code. None for a regular file, nor for a path that is not there.
std::error_code NotRegularFileAt(const std::string& path);

// The reason for a message: "<path> is a named pipe, not a regular file." for
// a path refused as no regular file, the system's text for any other code.
std::string FileReadFailureText(const std::string& path, std::error_code ec);

}  // namespace qb

template <>
struct std::is_error_code_enum<qb::NotRegularFile> : std::true_type {};
