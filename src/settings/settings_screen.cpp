/*
 * Runs the modal settings panel in two halves, input and painting. CaptureInput turns the frame's
 * keys, touches and mouse into steps, switches, key choices or closing, which act on
 * PlayerSettings directly; PaintScreen reads the values back from there, so no copy of a setting
 * is kept here. Both halves build the same layout and share RowCount, which is what makes a tap
 * land on the row that was drawn. The extra switch lives outside the screen object, so it can be
 * set before a screen exists.
 */
#include "settings/settings_screen.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "platform/assets/message_catalog.hpp"
#include "platform/input/input.hpp"
#include "platform/render/flat_shapes.hpp"
#include "platform/render/render_context.hpp"
#include "platform/system/screen.hpp"
#include "settings/player_settings.hpp"
#include "settings/settings_layout.hpp"

namespace {

SettingsScreen* g_instance = nullptr;

struct ExtraSwitch {
    std::string label;
    std::function<bool()> get;
    std::function<void(bool)> set;
};
// Built at first use, so it is ready however early SetExtraSwitch is called.
ExtraSwitch& Extra() {
    static ExtraSwitch extra;
    return extra;
}

constexpr int kVolumeStep = 10;

// The game's warm panel colours; every text sits on a colour it contrasts with by 4.5:1 or more.
constexpr qw::Color kBackdrop{0.13f, 0.08f, 0.10f, 0.72f};
constexpr qw::Color kShadow{0.13f, 0.08f, 0.08f, 0.45f};
constexpr qw::Color kOutline{0.24f, 0.15f, 0.12f, 1};
constexpr qw::Color kPanel{1.0f, 0.96f, 0.88f, 1};
constexpr qw::Color kHeader{0.70f, 0.30f, 0.10f, 1};
constexpr qw::Color kRow{1.0f, 0.90f, 0.74f, 1};
constexpr qw::Color kFocus{0.16f, 0.42f, 0.78f, 1};
constexpr qw::Color kOn{0.20f, 0.45f, 0.16f, 1};
constexpr qw::Color kOff{0.45f, 0.40f, 0.36f, 1};
constexpr qw::Color kKey{1.0f, 0.98f, 0.94f, 1};
constexpr qw::Color kInk{0.28f, 0.17f, 0.13f, 1};
constexpr qw::Color kPaper{1.0f, 0.97f, 0.90f, 1};
constexpr qw::Color kWarning{0.62f, 0.12f, 0.08f, 1};

// Indexed by SettingsScreen::Row, so the order must follow that enum. There is no entry for
// kExtra, whose label comes with the switch.
constexpr const char* kLabels[] = {"sound volume", "music volume", "language",    "reduced motion",
                                   "larger text",  "steer left",   "steer right", "pause"};

// Whatever is not the left or right row comes out as Pause, so ask only about rows that pass
// IsKeyRow.
qw::KeyBindings::Action ActionOf(int row) {
    return row == SettingsScreen::kKeyLeft    ? qw::KeyBindings::Action::Left
           : row == SettingsScreen::kKeyRight ? qw::KeyBindings::Action::Right
                                              : qw::KeyBindings::Action::Pause;
}

bool IsKeyRow(int row) {
    return row == SettingsScreen::kKeyLeft || row == SettingsScreen::kKeyRight ||
           row == SettingsScreen::kKeyPause;
}

bool IsSwitchRow(int row) {
    return row == SettingsScreen::kReducedMotion || row == SettingsScreen::kLargerText ||
           row == SettingsScreen::kExtra;
}

bool SwitchIsOn(int row) {
    if (row == SettingsScreen::kReducedMotion) return PlayerSettings::reducedMotion();
    if (row == SettingsScreen::kLargerText) return PlayerSettings::largerText();
    return Extra().get && Extra().get();
}

// Codes are matched whole: "pt-BR" is found, while "pt" or a code without an entry shows as
// "English". A new catalogue needs an entry here to appear under its own name.
const char* LanguageName(const std::string& code) {
    static constexpr std::pair<const char*, const char*> kNames[] = {{"en", "English"},
                                                                     {"de", "Deutsch"},
                                                                     {"fr", "Français"},
                                                                     {"es", "Español"},
                                                                     {"pt-BR", "Português (Brasil)"},
                                                                     {"it", "Italiano"}};
    if (code.empty()) return "system language";
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    return "English";
}

qw::Rect Grown(const qw::Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The radius is half the height, so a square becomes a circle. The outline's radius grows by the
// same 5 units as its rectangle, which keeps the rim equally wide all round.
void RoundButton(qw::RenderContext& context, const qw::Rect& r, float s, std::string_view label) {
    qw::FillRoundedRect(context, Grown(r, 5 * s), r.height * 0.5f + 5 * s, kOutline);
    qw::FillRoundedRect(context, r, r.height * 0.5f, kHeader);
    context.DrawText(qw::PlainTextStyle(r.height * 0.6f, kPaper, true), label, r.center(), {0.5f, 0.5f});
}

}  // namespace

SettingsScreen::SettingsScreen() {
    g_instance = this;
    // Room for the one message, 27 characters long, so showing it during a frame need not
    // allocate.
    message_.reserve(64);
}

SettingsScreen::~SettingsScreen() {
    // Only the screen still registered clears the pointer; if a newer one has taken its place,
    // that one stays reachable.
    if (g_instance == this) g_instance = nullptr;
}

SettingsScreen* SettingsScreen::Instance() {
    return g_instance;
}

void SettingsScreen::SetExtraSwitch(std::string label, std::function<bool()> get,
                                    std::function<void(bool)> set) {
    Extra() = {std::move(label), std::move(get), std::move(set)};
}

int SettingsScreen::RowCount() const {
    // The last row exists only while the extra switch has a getter: 9 rows with it, 8 without.
    // This must stay within SettingsLayout::kRows, as the result bounds the indexing of its rows.
    return Extra().get ? kExtra + 1 : kExtra;
}

void SettingsScreen::Open() {
    open_ = true;
    focus_ = kSound;
    capturing_ = false;
    message_.clear();
}

void SettingsScreen::Close() {
    open_ = false;
    capturing_ = false;
}

void SettingsScreen::BeginFrame(qw::Engine&) {
    CaptureInput(qw::Input::state(), static_cast<float>(qw::Screen::width()),
                 static_cast<float>(qw::Screen::height()));
}

// Keeps a panel opened over one scene from staying up over the next.
void SettingsScreen::SceneUnloaded(qw::Engine&) {
    Close();
}

// The direction matters only for the three value rows; on a switch or key row, left and right both
// do what Return does. Step and Activate call each other for rows they don't handle, so a new row
// must be handled in one of them or the two would recurse without end.
void SettingsScreen::Step(int row, int by) {
    message_.clear();
    switch (row) {
        case kSound:
            PlayerSettings::SetSoundPercent(PlayerSettings::soundPercent() + by * kVolumeStep);
            break;
        case kMusic:
            PlayerSettings::SetMusicPercent(PlayerSettings::musicPercent() + by * kVolumeStep);
            break;
        case kLanguage:
            PlayerSettings::StepLanguage(by);
            break;
        default:
            Activate(row);
            break;
    }
}

void SettingsScreen::Activate(int row) {
    message_.clear();
    if (row == kReducedMotion) {
        PlayerSettings::SetReducedMotion(!PlayerSettings::reducedMotion());
    } else if (row == kLargerText) {
        PlayerSettings::SetLargerText(!PlayerSettings::largerText());
    } else if (row == kExtra) {
        // The new value is the opposite of what the getter says now, so the switch's owner holds
        // the only state.
        if (Extra().set) Extra().set(!SwitchIsOn(row));
    } else if (IsKeyRow(row)) {
        capturing_ = true;
    } else {
        Step(row, 1);
    }
}

void SettingsScreen::TakeKey(int scancode) {
    // The wait ends whatever the key turns out to be: after a refused key the player must activate
    // the row again.
    capturing_ = false;
    const auto key = static_cast<SDL_Scancode>(scancode);
    // Escape gives up choosing, unless it is the pause key being chosen.
    if (key == SDL_SCANCODE_ESCAPE && focus_ != kKeyPause) return;
    if (!PlayerSettings::Bind(ActionOf(focus_), key)) message_ = "That key is already in use.";
}

void SettingsScreen::CaptureInput(qw::InputState& input, float screenWidth, float screenHeight) {
    if (!open_) return;
    const SettingsLayout layout = LayOutSettings(screenWidth, screenHeight);
    auto down = [&input](qw::KeyCode k) { return input.keysDown[static_cast<std::size_t>(k)]; };
    if (capturing_) {
        // The frame that asked has gone by, so its Return is not taken for the key.
        if (input.lastKeyDown != 0) TakeKey(input.lastKeyDown);
        // Withheld on each frame of the wait, key or no key. Returning here also keeps Escape from
        // closing the panel and taps from moving the mark while a key is awaited.
        input.Withhold();
        return;
    }
    const int rows = RowCount();
    // A tap anywhere on a switch or key row acts on it. On a volume or language row only the two
    // end buttons change the value; a tap between them just moves the mark.
    auto tap = [&](qw::Vector2 at) {
        if (layout.close.Contains(at)) {
            Close();
            return;
        }
        for (int row = 0; row < rows; ++row) {
            if (!layout.rows[row].Contains(at)) continue;
            focus_ = row;
            if (IsSwitchRow(row) || IsKeyRow(row))
                Activate(row);
            else if (layout.Less(row).Contains(at))
                Step(row, -1);
            else if (layout.More(row).Contains(at))
                Step(row, 1);
        }
    };
    if (down(qw::KeyCode::Escape)) {
        Close();
    } else {
        if (down(qw::KeyCode::DownArrow)) focus_ = (focus_ + 1) % rows;
        // Adding the row count first keeps the remainder from going negative: with 9 rows, going
        // up from row 0 gives 8 % 9 = 8, the last row.
        if (down(qw::KeyCode::UpArrow)) focus_ = (focus_ + rows - 1) % rows;
        if (down(qw::KeyCode::LeftArrow) || down(qw::KeyCode::A)) Step(focus_, -1);
        if (down(qw::KeyCode::RightArrow) || down(qw::KeyCode::D)) Step(focus_, 1);
        if (down(qw::KeyCode::Return) || down(qw::KeyCode::Space)) Activate(focus_);
        bool answered = false;
        // A touch counts when it is lifted, and only the first one lifted in a frame is answered.
        for (int i = 0; i < input.touchCount && !answered; ++i) {
            const qw::Touch& touch = input.touches[static_cast<std::size_t>(i)];
            if (touch.phase == qw::TouchPhase::Ended) {
                tap(touch.position);
                answered = true;
            }
        }
        // The mouse is skipped once a touch was answered. Were the same tap reported both ways, a
        // switch would flip and flip straight back.
        if (!answered && input.mouseUp) tap({input.mousePosition.x, input.mousePosition.y});
    }
    // Comes last because the checks above read this same state. It also runs on the frame that
    // closes the panel, so the Escape or tap that closed it is not left for the game.
    input.Withhold();
}

// Paints from back to front: backdrop, shadow, outline, panel, header, rows, message. Each part
// covers what lies under it, so the order matters.
void SettingsScreen::PaintScreen(qw::RenderContext& context) {
    if (!open_) return;
    const float w = static_cast<float>(context.width()), h = static_cast<float>(context.height());
    const SettingsLayout l = LayOutSettings(w, h);
    const float s = l.scale;
    const float radius = 56 * s;
    context.FillRect({0, 0, w, h}, kBackdrop);
    qw::FillRoundedRect(context, {l.panel.x, l.panel.y - 16 * s, l.panel.width, l.panel.height}, radius,
                        kShadow);
    qw::FillRoundedRect(context, Grown(l.panel, 8 * s), radius + 8 * s, kOutline);
    qw::FillRoundedRect(context, l.panel, radius, kPanel);
    qw::FillRoundedRect(context, l.header, radius, kHeader);
    // Squares off the header's lower corners, leaving only the upper ones rounded to match the
    // panel.
    context.FillRect({l.header.x, l.header.y, l.header.width, l.header.height * 0.5f}, kHeader);
    context.DrawFittedText(qw::PlainTextStyle(80 * s, kPaper, true), "SETTINGS",
                           {l.header.x + 50 * s, l.header.center().y}, {0, 0.5f},
                           l.close.x - l.header.x - 80 * s);
    RoundButton(context, l.close, s, "X");

    std::array<char, 16> percent{};
    for (int row = 0; row < RowCount(); ++row) {
        const qw::Rect& r = l.rows[row];
        // Painted before the row and 8 units larger, so only a rim of it shows.
        if (row == focus_) qw::FillRoundedRect(context, Grown(r, 8 * s), 34 * s, kFocus);  // the marked row
        qw::FillRoundedRect(context, r, 28 * s, kRow);
        const std::string_view label = row == kExtra ? std::string_view(Extra().label) : kLabels[row];
        // The width stops the label short of the control: on the reference page it runs from 30 to
        // about 353, and the control starts at about 387.
        context.DrawFittedText(qw::PlainTextStyle(44 * s, kInk, row == focus_), label,
                               {r.x + 30 * s, r.center().y}, {0, 0.5f}, r.width * 0.44f - 64 * s);
        const qw::Rect c = l.Control(row);
        if (row == kSound || row == kMusic || row == kLanguage) {
            RoundButton(context, l.Less(row), s, row == kLanguage ? "<" : "-");
            RoundButton(context, l.More(row), s, row == kLanguage ? ">" : "+");
            std::string_view value;
            if (row == kLanguage) {
                value = LanguageName(PlayerSettings::language());
            } else {
                const int v = row == kSound ? PlayerSettings::soundPercent() : PlayerSettings::musicPercent();
                // One byte is held back for the percent sign: 70 becomes "70%". No terminating
                // zero is written, so the text is passed on with its length.
                char* end = std::to_chars(percent.data(), percent.data() + percent.size() - 1, v).ptr;
                *end++ = '%';
                value = std::string_view(percent.data(), static_cast<std::size_t>(end - percent.data()));
            }
            // Fits the value between the two round buttons, with 10 units to spare on either side.
            context.DrawFittedText(qw::PlainTextStyle(40 * s, kInk, true), value, c.center(), {0.5f, 0.5f},
                                   c.width - 2 * c.height - 20 * s);
        } else if (IsSwitchRow(row)) {
            // A word and the knob's side tell on from off, not the colour alone.
            const bool on = SwitchIsOn(row);
            const qw::Rect pill{c.xMax() - 260 * s, c.y, 260 * s, c.height};
            qw::FillRoundedRect(context, Grown(pill, 4 * s), pill.height * 0.5f + 4 * s, kOutline);
            qw::FillRoundedRect(context, pill, pill.height * 0.5f, on ? kOn : kOff);
            const float knob = pill.height * 0.5f - 8 * s;
            // The knob sits at the right end for on and the left for off; the word is centred in
            // what the knob leaves free, 164 of the pill's 260 units on the reference page.
            const qw::Vector2 at{on ? pill.xMax() - pill.height * 0.5f : pill.x + pill.height * 0.5f,
                                 pill.center().y};
            qw::FillCircle(context, at, knob, kPaper);
            const qw::Rect words =
                on ? qw::Rect{pill.x, pill.y, pill.width - pill.height, pill.height}
                   : qw::Rect{pill.x + pill.height, pill.y, pill.width - pill.height, pill.height};
            context.DrawFittedText(qw::PlainTextStyle(38 * s, kPaper, true), on ? "on" : "off",
                                   words.center(), {0.5f, 0.5f}, words.width - 10 * s);
        } else {
            const qw::Rect cap{c.xMax() - 300 * s, c.y, 300 * s, c.height};
            qw::FillRoundedRect(context, Grown(cap, 5 * s), 20 * s, kOutline);
            qw::FillRoundedRect(context, cap, 16 * s, kKey);
            const bool asking = capturing_ && row == focus_;
            // Looked up on each paint, so a new binding shows at once. The string must outlive the
            // view of it drawn below.
            const std::string name =
                asking ? std::string() : qw::KeyBindings::Name(qw::KeyBindings::Of(ActionOf(row)));
            qw::TextStyle keyStyle = qw::PlainTextStyle(38 * s, kInk, true);
            // Key names the catalogues know are words ("Left"); the rest are what the key says ("P").
            keyStyle.translate = asking || qw::MessageCatalog::Active().Has(name);
            context.DrawFittedText(keyStyle,
                                   asking ? std::string_view("press a key") : std::string_view(name),
                                   cap.center(), {0.5f, 0.5f}, cap.width - 20 * s);
        }
    }
    // The warning stays while the mark moves, until a row is next stepped or activated or the
    // screen is opened again.
    if (!message_.empty())
        context.DrawFittedText(qw::PlainTextStyle(40 * s, kWarning, true), message_, l.message.center(),
                               {0.5f, 0.5f}, l.message.width);
}
