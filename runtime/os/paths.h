#pragma once
// The one path resolver. Code and data write Windows-style paths relative to
// the program folder ("CONTROL\xxdbases", "data\QEL\inbox\") and spell the
// same folder in several ways; on disk each component is matched without
// regard to case, so every spelling lands on the one file. New files and
// folders get the spelling the caller gave.
//
// Paths are Windows-1252 bytes like every text of the system; native paths
// (what the resolver answers) are UTF-8 with "/" separators.
#include "runtime/value/error_numbers.h"

#include <optional>
#include <string>
#include <string_view>

namespace kw::rt {

enum class Containment {
    Free,     // any path the program itself built
    Required, // a name from outside input: it must stay below the program folder
};

// The folder every relative path is resolved against (absolute, native). The
// application sets it at start (KWANTA_HOME or the executable's folder); until
// then it is the process's current folder.
void setProgramFolder(const std::string& nativeFolder);
std::string programFolder(); // native, without a trailing "/"

// Drive letters stand for folders named in the settings; none is mapped by
// default, so "C:\kwl_root.ini" simply does not exist. An empty folder unmaps.
void mapDrive(char letter, const std::string& nativeFolder);
void clearDriveMappings();

// The native path of an existing file or folder, or nothing. With
// Containment::Required, an absolute path, a drive letter, a ".." that
// leaves the program folder, or a link below it that leads out of it (or
// nowhere) throws err::InvalidPath.
std::optional<std::string> resolveExisting(std::string_view path, Containment containment = Containment::Free);

// The native path to create: components that exist take their spelling on
// disk, the rest keep the caller's. Throws err::InvalidPath for a refused
// path and for a drive letter that is not mapped.
std::string resolveForCreate(std::string_view path, Containment containment = Containment::Free);

// Forget what the resolver knows of one folder's entries (native path). The
// file services call it after they add or remove entries; outside changes are
// noticed on their own.
void forgetFolderListing(const std::string& nativeFolder);

// A native path as the language sees it (Windows-1252 bytes, "/" kept).
std::string platformFromNative(std::string_view native);

} // namespace kw::rt
