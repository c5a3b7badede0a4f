#include <cstdio>
#include <exception>

#include "app/allocation_count.hpp"
#include "app/command_line.hpp"
#include "app/game_app.hpp"
#include "platform/automation/usage_error.hpp"

int main(int argc, char** argv) {
    qw::app::Options options;
    try {
        options = qw::app::ParseCommandLine(argc, argv);
    } catch (const qw::UsageError& e) {
        std::fprintf(stderr, "quarnwick: %s\n%s", e.what(), qw::app::UsageText());
        return 2;
    }
    if (options.help || options.version) {
        std::fputs(options.help ? qw::app::UsageText() : qw::app::VersionText(), stdout);
        return 0;
    }
    try {
        return qw::app::RunGame(options, &qw::app::HeapAllocations);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarnwick: %s\n", e.what());
        return 1;
    }
}
