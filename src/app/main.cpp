#include <cstdio>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/allocation_count.hpp"
#include "app/command_line.hpp"
#include "app/game_app.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/system/shutdown_signals.hpp"

int main(int argc, char** argv) {
    // Before any thread: the game ends within a second of SIGTERM, SIGINT or SIGHUP, whatever it does.
    qw::InstallShutdownSignals();
#if defined(__GLIBC__)
    // Building a scene frees a great many small parse nodes. glibc's fast bins would hold them all
    // and sort them out in one sweep at the next large request, tens of milliseconds of launch.
    mallopt(M_MXFAST, 0);
#endif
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
