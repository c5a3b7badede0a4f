#pragma once
// The one way the game writes a file: what was asked for on the command line or in a script (a dump,
// a screenshot, rendered audio) and what it keeps for itself (cache entries). The bytes go to a new
// file beside the target, every write is checked, the file is synced and its close checked, and only
// then is it renamed over the target: a full disk, a quota or a file-size limit leaves what was there
// before, never a cut file. A target that is a device or a pipe (/dev/full, /dev/stdout) cannot be
// replaced; it is written directly, each write checked.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qw {

struct OutputOptions {
    // A device or pipe at the target is written into, and a link to a file writes that file
    // (requested outputs); off, whatever is at the target, a pipe or a link too, is replaced by the
    // new file (caches, which must never write into a pipe or through a link).
    bool writeThroughDevices = true;
    // fsync before the rename: a requested output is on the disk when the game says it is written. A
    // cache entry is checksummed, so one lost to a power cut only reads as a miss.
    bool sync = true;
};

// Writes the parts, one after the other, as the whole new content of file. Empty when written; else
// why not, for "cannot write <file>: <why>" ("No space left on device", "it is a folder"...).
std::string WriteOutputFile(const std::filesystem::path& file, std::initializer_list<std::string_view> parts,
                            OutputOptions options = {});
inline std::string WriteOutputFile(const std::filesystem::path& file, std::string_view bytes,
                                   OutputOptions options = {}) {
    return WriteOutputFile(file, {bytes}, options);
}

// Every byte of the buffer to the descriptor, through short writes and signals; false with errno set
// when a write fails.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace qw
