#include "platform/system/whole_file.hpp"

#include <string_view>

#include "platform/system/file_access.hpp"
#include "platform/system/output_file.hpp"
#include "platform/system/storage_sync.hpp"

namespace qw {

// Through the game's one reader and one writer: regular files only, never waited on, a byte limit
// whatever the file's kind; written beside and renamed into place, every write and the close checked.
WholeFileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    WholeFileRead r;
    const FileRead read = ReadRegularFile(file, maxBytes);
    if (!read.ok()) {
        r.error = file.string() + ": " + read.error;
        return r;
    }
    r.bytes.assign(read.bytes.begin(), read.bytes.end());
    return r;
}

bool WriteWholeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                    std::string* why) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A file the game keeps for itself: whatever is at its name (a pipe, a link) is replaced.
    const std::string error =
        WriteOutputFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        OutputOptions{.writeThroughDevices = false, .sync = true});
    if (!error.empty()) {
        if (why) *why = file.string() + ": " + error;
        return false;
    }
    StorageWritten();
    return true;
}

}  // namespace qw
