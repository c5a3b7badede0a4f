/*
 * Gives the fuzz entry points their shared ground: a scratch folder per process, input files
 * inside it, and one-time registration of types and settings. Both the folder and the setup hang
 * on function-local statics, so repeated inputs don't pay for them again.
 */
#include "fuzz_support.hpp"

#include <unistd.h>

#include <fstream>

#include "app/register_types.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/system/log.hpp"

namespace qw::fuzz {

const std::filesystem::path& WorkDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        // Prefers the memory-backed folder, as files are rewritten for each input.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files.
        auto d = base / ("qw_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d, ec);
        return d;
    }();
    return dir;
}

std::filesystem::path WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    const auto path = WorkDir() / relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Truncation keeps the tail of a longer earlier input from surviving behind a shorter one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void Prepare() {
    static const bool done = [] {
        Debug::SetEcho(false);
        app::RegisterAllTypes();
        // Layer and sorting names as the game has them.
        ProjectSettings::SetActive(
            ProjectSettings::Load(std::filesystem::path(QW_SOURCE_DIR) / "assets/config/project.json"));
        return true;
    }();
    (void)done;
}

}  // namespace qw::fuzz
