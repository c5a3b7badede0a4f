/*
 * Turns the argument vector into an Options in one pass from left to right. A flag either sets a
 * field directly or fetches its value through a lambda that moves the shared index on, and numbers
 * and sizes then go through two strict parsers. The first bad argument ends the pass with a
 * UsageError, while the rule that spans several flags waits until the loop is over. Help and
 * version requests are only recorded here, and their texts are returned for the caller to print.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <string_view>

#include "platform/automation/usage_error.hpp"
#include "platform/sdk/http_exchange.hpp"
#include "replay/kept_runs.hpp"

namespace qw::app {

namespace {

// The whole text has to be the number: "12x" parses as 12 but leaves the end pointer on the x, so
// it is refused. A leading space or plus sign, an empty text and a value too large for T fail in
// from_chars itself. The minimum is inclusive.
template <class T>
T ParseNumber(std::string_view flag, std::string_view text, T min) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min)
        throw UsageError(std::string(flag) + ": expected a whole number >= " + std::to_string(min) +
                         ", got \"" + std::string(text) + "\"");
    return value;
}

// "WxH", each side from 16 to 8192 pixels.
std::pair<int, int> ParseSize(std::string_view flag, std::string_view text) {
    // Builds the error without throwing it, so both checks below share one message.
    const auto fail = [&] {
        return UsageError(std::string(flag) + ": expected WIDTHxHEIGHT, each 16 to 8192, got \"" +
                          std::string(text) + "\"");
    };
    // Splits at the first x: "540x960" gives "540" and "960". In "1x2x3" the second part is "2x3",
    // whose parse stops early and is refused below.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) throw fail();
    int w = 0, h = 0;
    const std::string_view ws = text.substr(0, x), hs = text.substr(x + 1);
    const auto [we, wec] = std::from_chars(ws.data(), ws.data() + ws.size(), w);
    const auto [he, hec] = std::from_chars(hs.data(), hs.data() + hs.size(), h);
    if (wec != std::errc() || hec != std::errc() || we != ws.data() + ws.size() ||
        he != hs.data() + hs.size() || ws.empty() || hs.empty() || w < 16 || h < 16 || w > 8192 || h > 8192)
        throw fail();
    return {w, h};
}

}  // namespace

// The defaults quoted here are plain text, so a change to the ones in Options or the frame loop
// has to be repeated by hand.
const char* UsageText() {
    return "usage: quarnwick [options]\n"
           "  --headless                 run without a window or sound device, 1/30 s frames, as fast as "
           "possible\n"
           "  --scene NAME               scene to open (default sc_logo)\n"
           "  --frames N                 stop after N frames (headless default 300)\n"
           "  --seed S                   seed of the random source\n"
           "  --data-dir DIR             where preferences and local services are kept\n"
           "  --assets DIR               the asset folder (default: the game's own, see below)\n"
           "  --now YYYY-MM-DDTHH:MM:SS  the calendar's local time at launch\n"
           "  --autoplay                 a bot steers the bunny\n"
           "  --autoplay-continue pay|decline   how the bot answers the continue dialog\n"
           "  --autoplay-market buy|none   buy the power-ups the balance pays for before the run (default "
           "none)\n"
           "  --script FILE              timed input and calls, {\"steps\": [...]}\n"
           "  --dump FILE                write the state as JSON at the end\n"
           "  --report                   print one JSON line of results at exit\n"
           "  --screenshot FILE [--at FRAME]   save a PNG of that frame (repeatable)\n"
           "  --window-size WxH          the window's size in pixels (headless: the frame's; default "
           "540x960)\n"
           "  --language CODE            the language of this launch (en, de, fr, es, pt-BR, it, or pseudo)\n"
           "  --services URL             play with the game-services server at http[s]://HOST:PORT (the "
           "remote "
           "provider)\n"
           "  --render-audio NAME OUT    write a sound or tune to a WAV file and exit\n"
           "  --replay FILE|best|last|last-N  play a recorded run back: a file, or one kept in the\n"
           "                             data folder (a window, or --headless)\n"
           "  --export-run best|last|last-N OUT  copy a kept run from the data folder to a file and exit\n"
           "  FILE.qwrun                 race the ghost of a shared run\n"
           "  --version                  print the version and exit\n"
           "The asset folder is --assets, else $QUARNWICK_ASSETS, else the installed one beside the "
           "binary.\nThe game-services server is --services, else $QUARNWICK_SERVICES, else "
           "services.json's.\n";
}

// QW_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
const char* VersionText() {
    return "quarnwick " QW_VERSION "\n";
}

Options ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    // Takes the index by reference, so the loop resumes after the value. Whatever comes next is
    // the value, even if it starts with a dash.
    auto value = [&](int& i, std::string_view flag) -> std::string {
        if (i + 1 >= argc) throw UsageError(std::string(flag) + ": missing value");
        return argv[++i];
    };
    // Starts at 1 to pass over the program name. A repeated flag replaces its earlier value, but
    // screenshots add up and a second run file is refused.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            o.scene = value(i, a);
            if (o.scene.empty()) throw UsageError("--scene: expected a scene name");
        } else if (a == "--frames") {
            o.frames = ParseNumber<std::int64_t>(a, value(i, a), 1);
        } else if (a == "--seed") {
            // Parsed as unsigned, so "-1" is refused rather than wrapped to a huge seed.
            o.seed = ParseNumber<std::uint64_t>(a, value(i, a), 0);
        } else if (a == "--data-dir") {
            o.dataDir = value(i, a);
        } else if (a == "--assets") {
            o.assets = value(i, a);
        } else if (a == "--now") {
            o.now = value(i, a);
        } else if (a == "--script") {
            o.script = value(i, a);
        } else if (a == "--dump") {
            o.dump = value(i, a);
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-continue") {
            o.autoplayContinue = value(i, a);
            if (o.autoplayContinue != "pay" && o.autoplayContinue != "decline")
                throw UsageError("--autoplay-continue: expected pay or decline, got \"" + o.autoplayContinue +
                                 "\"");
        } else if (a == "--autoplay-market") {
            o.autoplayMarket = value(i, a);
            if (o.autoplayMarket != "buy" && o.autoplayMarket != "none")
                throw UsageError("--autoplay-market: expected buy or none, got \"" + o.autoplayMarket + "\"");
        } else if (a == "--screenshot") {
            // The -1 stays, meaning the last frame, unless an --at follows.
            o.screenshots.push_back({value(i, a), -1});
        } else if (a == "--at") {
            if (o.screenshots.empty()) throw UsageError("--at: must follow --screenshot FILE");
            // Applies to the latest screenshot only: "--screenshot a.png --at 30 --screenshot
            // b.png" takes a.png after frame 30 and b.png at the end. The minimum of 1 keeps a
            // given frame apart from the -1 marker.
            o.screenshots.back().frame = ParseNumber<std::int64_t>(a, value(i, a), 1);
        } else if (a == "--render-audio") {
            // The name is read in its own statement because both reads advance i, and the order in
            // which function arguments are evaluated is unspecified.
            std::string name = value(i, a);
            o.renderAudio = std::make_pair(name, value(i, a));
        } else if (a == "--window-size") {
            o.windowSize = ParseSize(a, value(i, a));
        } else if (a == "--language") {
            o.language = value(i, a);
            if (o.language->empty()) throw UsageError("--language: expected a language code");
        } else if (a == "--services") {
            o.services = value(i, a);
            std::string why;
            if (!IsServerAddress(*o.services, why))
                throw UsageError("--services: \"" + *o.services + "\" " + why);
        } else if (a == "--replay") {
            o.replay = value(i, a);
            if (o.replay->empty()) throw UsageError("--replay: expected a run file");
        } else if (a == "--export-run") {
            std::string which = value(i, a);
            if (!replay::KeptRuns::IsName(which))
                throw UsageError("--export-run: expected best, last or last-1 to last-5, got \"" + which +
                                 "\"");
            std::string out = value(i, a);
            if (out.empty()) throw UsageError("--export-run: expected the file to write");
            o.exportRun = std::make_pair(which, std::filesystem::path(out));
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a.ends_with(".qwrun") && !a.starts_with("-")) {
            // Names without a leading dash only, so a mistyped flag ending in .qwrun still reaches
            // the unknown-argument error.
            if (o.runToRace) throw UsageError("\"" + std::string(a) + "\": one run file to race at a time");
            o.runToRace = std::filesystem::path(a);
        } else {
            throw UsageError("unknown argument \"" + std::string(a) + "\" (see --help)");
        }
    }
    // Checked after the loop so that the order of the flags does not matter. Both autoplay strings
    // are non-empty exactly when their flag was given, because an empty value was refused above;
    // even "--autoplay-market none" therefore conflicts with a replay.
    if (o.replay && (o.script || o.autoplay || !o.autoplayContinue.empty() || !o.autoplayMarket.empty()))
        throw UsageError(
            "--replay: plays the recorded input; --script and --autoplay* cannot be given with it");
    return o;
}

}  // namespace qw::app
