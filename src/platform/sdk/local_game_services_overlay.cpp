/*
 * Shows the provider's open request as a modal panel of paged rows. Sync compares the provider's
 * request and content counters with the last ones seen, and Load turns the answer into ready-made
 * row texts that painting only lays out. Methods that depend on the panel or its pages call Sync
 * first, so a request counts even before LateFrame has run. CaptureInput works on the same layout
 * function as DrawPanel, which keeps the tap areas where the buttons are drawn. Closing goes
 * through the provider, which owns the open request.
 */
#include "platform/sdk/local_game_services_overlay.hpp"

#include <algorithm>
#include <string>

#include "platform/core/number_range.hpp"
#include "platform/input/input.hpp"
#include "platform/render/flat_shapes.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/view_area.hpp"
#include "platform/sdk/services_panel_layout.hpp"
#include "platform/sdk/services_screens.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {

// Warm and flat, outlined in dark brown like the game's sprites.
constexpr Color kBackdrop{0.13f, 0.08f, 0.10f, 0.72f};
constexpr Color kShadow{0.13f, 0.08f, 0.08f, 0.45f};
constexpr Color kOutline{0.24f, 0.15f, 0.12f, 1};
constexpr Color kPanel{1.0f, 0.96f, 0.88f, 1};
constexpr Color kHeader{0.70f, 0.30f, 0.10f, 1};
constexpr Color kHeaderShade{0.55f, 0.22f, 0.07f, 1};
constexpr Color kRow{1.0f, 0.90f, 0.74f, 1};
constexpr Color kRowDone{1.0f, 0.80f, 0.36f, 1};
constexpr Color kRowOwn{0.76f, 0.90f, 0.56f, 1};
constexpr Color kTrack{0.86f, 0.75f, 0.60f, 1};
constexpr Color kFill{0.42f, 0.72f, 0.32f, 1};
constexpr Color kClose{0.70f, 0.16f, 0.14f, 1};
constexpr Color kButton{0.70f, 0.30f, 0.10f, 1};
constexpr Color kButtonOff{0.84f, 0.76f, 0.66f, 1};
constexpr Color kInk{0.28f, 0.17f, 0.13f, 1};
constexpr Color kDetail{0.45f, 0.30f, 0.22f, 1};
constexpr Color kPaper{1.0f, 0.97f, 0.90f, 1};
// Texts on these colours keep a contrast of 4.5:1 or more; a button that cannot be pressed now
// says so by its pale plate, and its label turns dark to stay readable.

void LogAchievements(const std::vector<AchievementView>& views) {
    int unlocked = 0;
    for (const AchievementView& view : views)
        if (view.unlocked) ++unlocked;
    Debug::Log("game services: achievements screen: " + std::to_string(unlocked) + " of " +
               std::to_string(views.size()) + " unlocked");
}

// The state is tested before the rows, so a board that is offline but still has rows is logged as
// offline. Load also compares this line with the previous one to tell whether a refresh says
// anything new.
std::string LeaderboardLine(const LeaderboardView& view, const std::string& leaderboardId) {
    const std::vector<LeaderboardRow>& rows = view.rows;
    std::string line = "game services: leaderboard screen " + leaderboardId + ": ";
    if (view.state == LeaderboardView::State::Loading)
        line += "loading";
    else if (view.state == LeaderboardView::State::Offline)
        line += "offline";
    else if (rows.empty())
        line += "no scores yet";
    else
        line += "best " + std::to_string(rows.front().score) + " by " + rows.front().player;
    return line;
}

// Grows on all four sides around the same centre: 100 by 40 grown by 6 is 112 by 52. Used for
// outlines drawn behind a shape.
Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Held, a button sinks in: a little smaller and darker.
void Button(RenderContext& context, Rect r, float s, Color fill, std::string_view label, float textSize,
            bool held, Color ink = kPaper) {
    if (held) {
        const Vector2 c = r.center();
        // 0.47 is half of 0.94, so the smaller button keeps its centre.
        r = {c.x - r.width * 0.47f, c.y - r.height * 0.47f, r.width * 0.94f, r.height * 0.94f};
        fill = {fill.r * 0.8f, fill.g * 0.8f, fill.b * 0.8f, fill.a};
        textSize *= 0.94f;
    }
    FillRoundedRect(context, {r.x, r.y - 8 * s, r.width, r.height}, r.height * 0.5f, kShadow);
    FillRoundedRect(context, Grown(r, 6 * s), r.height * 0.5f + 6 * s, kOutline);
    FillRoundedRect(context, r, r.height * 0.5f, fill);
    context.DrawText(PlainTextStyle(textSize, ink, true), label, r.center(), {0.5f, 0.5f});
}

}  // namespace

// Taking over the current counters means a request made before this object existed is not treated
// as new.
LocalGameServicesOverlay::LocalGameServicesOverlay(ServicesScreens& services)
    : services_(services), seenRequests_(services.ScreenRequests()), seenContent_(services.ScreenContent()) {
    rows_.reserve(128);
}

void LocalGameServicesOverlay::LateFrame(Engine&) {
    Sync();
}

// Counters rather than a flag: asking again for the screen already open still counts as a request,
// and reloads it from the first page.
void LocalGameServicesOverlay::Sync() {
    if (services_.ScreenRequests() != seenRequests_) {
        seenRequests_ = services_.ScreenRequests();
        // Taken along with the request, or the same content would be loaded a second time on the
        // next call.
        seenContent_ = services_.ScreenContent();
        if (services_.OpenScreen()) Load(true);
    } else if (services_.ScreenContent() != seenContent_) {
        // Must be stored before the reload: PageCount below calls Sync again, and with the old
        // count that call would load once more, without end.
        seenContent_ = services_.ScreenContent();
        if (services_.OpenScreen()) {
            const int page = page_;  // the player stays where they were
            Load(false);
            // A refresh may bring fewer rows: from the fourth page, index 3, of a list now two
            // pages long, the player lands on index 1.
            page_ = std::min(page, PageCount() - 1);
        }
    }
    // Follows a screen closed on the provider's side, without Close having been called here.
    if (!services_.OpenScreen()) panel_ = Panel::None;
}

LocalGameServicesOverlay::Panel LocalGameServicesOverlay::OpenPanel() {
    Sync();
    return panel_;
}

const char* LocalGameServicesOverlay::OpenPanelName() {
    switch (OpenPanel()) {
        case Panel::Achievements:
            return "achievements";
        case Panel::Leaderboard:
            return "leaderboard";
        case Panel::None:
            break;
    }
    return "";
}

// The provider has to be told: were only panel_ cleared, the request would stay open and the next
// content change would bring the panel back.
void LocalGameServicesOverlay::Close() {
    services_.CloseScreen();
    panel_ = Panel::None;
}

// Needs an open request, which Sync checks before both calls. Replaces the rows and headings and
// goes back to the first page; a refresh gets its page restored by Sync. The flag only decides
// whether an unchanged leaderboard line is logged again.
void LocalGameServicesOverlay::Load(bool fresh) {
    const ScreenRequest& request = *services_.OpenScreen();
    rows_.clear();
    page_ = 0;
    if (request.kind == ScreenRequest::Kind::Achievements) {
        panel_ = Panel::Achievements;
        const std::vector<AchievementView> views = services_.AchievementsScreen();
        LogAchievements(views);
        int unlocked = 0;
        for (const AchievementView& a : views) {
            Row row;
            row.left = std::string(a.title);
            row.detail = std::string(a.description);
            row.highlight = a.unlocked;
            // Unlocked comes first, so such a row says so whatever its steps or progress; counted
            // steps come before a plain percentage.
            if (a.unlocked) {
                ++unlocked;
                row.right = "Unlocked";
            } else if (a.targetSteps > 0) {
                // Held between 0 and the target: 12 steps of 10 read "10 / 10" with a full bar,
                // and 3 of 12 fill a quarter.
                const std::int32_t steps = InRange(a.steps, 0, a.targetSteps);
                row.right = std::to_string(steps) + " / " + std::to_string(a.targetSteps);
                row.progress = static_cast<float>(steps) / static_cast<float>(a.targetSteps);
            } else if (a.progress > 0) {
                // Whatever the provider hands over is drawn as a per cent between 0 and 100.
                const double percent = InRange(a.progress, 0.0, 100.0);
                row.right = std::to_string(InRange<int>(percent)) + "%";
                row.progress = static_cast<float>(percent / 100.0);
            } else {
                row.right = "Locked";
            }
            rows_.push_back(std::move(row));
        }
        title_ = "Achievements";
        subtitle_ = std::to_string(unlocked) + " of " + std::to_string(views.size()) + " unlocked";
        return;
    }
    // Set before the rows are built, because RowsPerPage, which AddBoardRows relies on, gives a
    // leaderboard one row less.
    panel_ = Panel::Leaderboard;
    const LeaderboardView view = services_.LeaderboardScreenView(request.leaderboardId);
    // Each request is logged; an answer filling in the open screen only when it changes what is said.
    std::string line = LeaderboardLine(view, request.leaderboardId);
    if (fresh || line != boardLine_) Debug::Log(line);
    boardLine_ = std::move(line);
    // Comes before the state lines below, so rows the provider still has while loading or offline
    // stay on top, with the message under them.
    AddBoardRows(view);
    // Kept out of rows_ so that the heads appear on each page and are not counted as a score. A
    // progress of -1 means no bar.
    columns_ = Row{"Rank  Player", {}, "Score", -1, false};
    title_ = std::string(services_.LeaderboardTitle(request.leaderboardId));
    if (view.state == LeaderboardView::State::Loading)
        rows_.push_back(Row{"Loading...", {}, "", -1, false});
    else if (view.state == LeaderboardView::State::Offline)
        for (const char* line : {"Cannot reach the server", "Your scores are kept and sent later"})
            rows_.push_back(Row{line, {}, "", -1, false});
    else if (view.rows.empty())
        rows_.push_back(Row{"No scores yet", {}, "", -1, false});
    // The order is the priority: offline hides the best score, an empty player name asks for a
    // sign-in, and a known best is shown even while the board is loading.
    if (view.state == LeaderboardView::State::Offline)
        subtitle_ = "Offline";
    else if (services_.ScreenPlayerName().empty())
        subtitle_ = "Sign in to keep your best";
    else if (view.best)
        subtitle_ = "Your best: " + std::to_string(view.best->score) + " (rank " +
                    std::to_string(view.best->rank) + ")";
    else if (view.state == LeaderboardView::State::Loading)
        subtitle_ = "Loading...";
    else
        subtitle_ = "Your best: none yet";
}

// The view's rows are its top rows followed by those around the player. With 8 rows to a page, 10
// top rows and 3 around, room is 8 - 1 - 3 = 4, so 4 top rows, the gap and 3 own rows fill the
// page exactly.
void LocalGameServicesOverlay::AddBoardRows(const LeaderboardView& view) {
    auto add = [this](const LeaderboardRow& r) {
        rows_.push_back(
            Row{std::to_string(r.rank) + ".  " + r.player, {}, std::to_string(r.score), -1, r.mine});
    };
    // Guards the subtraction below against a view that claims more top rows than it has rows.
    const std::size_t top = std::min(view.topRows, view.rows.size());
    const std::size_t around = view.rows.size() - top;
    // A player below the top sees their own rows on the first page: the top gives way, down to three.
    std::size_t keep = top;
    // Signed, since many rows around the player can push it below zero; the floor of three then
    // applies.
    const int room = RowsPerPage() - 1 - static_cast<int>(around);  // one row for the gap
    if (around > 0 && static_cast<int>(top) > room) keep = std::min(top, std::size_t(std::max(room, 3)));
    for (std::size_t i = 0; i < keep; ++i) add(view.rows[i]);
    if (around == 0) return;
    // No gap when the ranks run on: a top ending at rank 10 is followed directly by rank 11, but
    // rank 14 gets the dots. A shortened top gets them in any case. With no top rows the test
    // stops before it would index the row in front.
    const bool followsOn = keep == top && (top == 0 || view.rows[top].rank <= view.rows[top - 1].rank + 1);
    if (!followsOn) rows_.push_back(Row{"...", {}, "", -1, false});
    for (std::size_t i = top; i < view.rows.size(); ++i) add(view.rows[i]);
}

// Counted on a fixed portrait frame, so paging, which has no view at hand, and painting use the
// same number.
int LocalGameServicesOverlay::RowsPerPage() const {
    // The leaderboard's first row holds its column heads.
    return LayOutServicesPanel(1080, 1920).rowsPerPage - (panel_ == Panel::Leaderboard ? 1 : 0);
}

int LocalGameServicesOverlay::PageCount() {
    Sync();
    const int perPage = RowsPerPage();
    const int rows = static_cast<int>(rows_.size());
    // Rounds up: 17 rows at 8 to a page make (17 + 7) / 8 = 3 pages. An empty list still has one
    // page, which keeps page_ at 0 valid.
    return std::max(1, (rows + perPage - 1) / perPage);
}

void LocalGameServicesOverlay::NextPage() {
    // Counted first: a new request picked up by the count starts again at the first page.
    const int pages = PageCount();
    page_ = std::min(page_ + 1, pages - 1);
}

// Syncs first, so a new request resets the page before the step back is taken, not after.
void LocalGameServicesOverlay::PreviousPage() {
    Sync();
    page_ = std::max(page_ - 1, 0);
}

// Expects this frame's complete input, and the clear area the panel will be drawn in. With no
// panel open the input is left untouched.
void LocalGameServicesOverlay::CaptureInput(InputState& input, const Rect& area) {
    if (!IsOpen()) {
        clicks_.Forget();
        return;
    }
    const ServicesPanelLayout layout = LayOutServicesPanel(area);
    auto down = [&input](KeyCode k) { return input.keysDown[static_cast<std::size_t>(k)]; };
    // Read on each frame with a panel open, even one in which Escape closes it.
    const std::optional<ModalClicks::Click> click = clicks_.Read(input);
    // Escape outranks the rest: paging keys and clicks of the same frame are dropped.
    if (down(KeyCode::Escape)) {
        Close();
    } else {
        if (down(KeyCode::RightArrow) || down(KeyCode::D)) NextPage();
        if (down(KeyCode::LeftArrow) || down(KeyCode::A)) PreviousPage();
        if (click && click->On(layout.close))
            Close();
        else if (click && click->On(layout.previous))
            PreviousPage();
        else if (click && click->On(layout.next))
            NextPage();
    }
    // Modal: nothing of this frame's pointer or keys goes on to the game, the closing tap included.
    input.Withhold();
}

void LocalGameServicesOverlay::PaintModal(RenderContext& context) {
    if (!IsOpen()) return;
    const ViewArea view =
        ViewArea::Main({static_cast<float>(context.width()), static_cast<float>(context.height())});
    context.Clip(view.whole);
    // The backdrop covers the whole view, while the panel keeps to its clear part.
    DrawPanel(context, view.whole, view.clear);
    context.Clip({});
}

// Painted from back to front, with each size multiplied by the layout's scale. Lists are cut by
// page here; the rows themselves are not changed.
void LocalGameServicesOverlay::DrawPanel(RenderContext& context, const Rect& view, const Rect& area) {
    const ServicesPanelLayout l = LayOutServicesPanel(area);
    const float s = l.scale;
    const float radius = 56 * s;

    context.FillRect(view, kBackdrop);
    FillRoundedRect(context, {l.panel.x, l.panel.y - 16 * s, l.panel.width, l.panel.height}, radius, kShadow);
    FillRoundedRect(context, Grown(l.panel, 8 * s), radius + 8 * s, kOutline);
    FillRoundedRect(context, l.panel, radius, kPanel);
    // The header: round at the top, square where it meets the list.
    FillRoundedRect(context, l.header, radius, kHeader);
    context.FillRect({l.header.x, l.header.y, l.header.width, l.header.height * 0.5f}, kHeader);
    context.FillRect({l.header.x, l.header.y - 8 * s, l.header.width, 8 * s}, kHeaderShade);

    // Ends clear of the close button and its outline, however long the translation.
    const float titleRoom = l.close.x - l.header.x - 100 * s;
    context.DrawFittedText(PlainTextStyle(78 * s, kPaper, true), title_,
                           {l.header.x + 50 * s, l.header.y + 150 * s}, {0, 0.5f}, titleRoom);
    context.DrawFittedText(PlainTextStyle(42 * s, kPaper), subtitle_,
                           {l.header.x + 50 * s, l.header.y + 62 * s}, {0, 0.5f}, titleRoom);
    Button(context, l.close, s, kClose, "X", 64 * s, clicks_.Holds(l.close));

    const bool board = panel_ == Panel::Leaderboard;
    const int perPage = RowsPerPage();
    int slot = 0;
    const float pad = 28 * s;
    const float rightRoom = 260 * s;
    if (board) {
        // The heads take slot 0, the row that RowsPerPage set aside, and the scores start at slot
        // 1.
        const Rect r = l.Row(slot++);
        context.DrawText(PlainTextStyle(40 * s, kInk, true), columns_.left, {r.x + pad, r.center().y},
                         {0, 0.5f});
        context.DrawText(PlainTextStyle(40 * s, kInk, true), columns_.right, {r.xMax() - pad, r.center().y},
                         {1, 0.5f});
    }
    const int first = page_ * perPage;
    // The last page may be short: with 17 rows at 8 to a page, page index 2 runs from 16 to 17.
    const int last = std::min(first + perPage, static_cast<int>(rows_.size()));
    for (int i = first; i < last; ++i, ++slot) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        const Rect r = l.Row(slot);
        FillRoundedRect(context, r, 26 * s, row.highlight ? (board ? kRowOwn : kRowDone) : kRow);
        // Keeps the left text out of the right column: at scale 1 a row 900 wide leaves 900 - 260
        // - 56 = 584.
        const float leftRoom = r.width - rightRoom - 2 * pad;
        if (row.detail.empty()) {
            context.DrawFittedText(PlainTextStyle(44 * s, kInk, row.highlight), row.left,
                                   {r.x + pad, r.center().y}, {0, 0.5f}, leftRoom);
        } else {
            // Sized to stay readable on a phone's narrow screen: the detail line is its smallest text.
            context.DrawFittedText(PlainTextStyle(44 * s, kInk, row.highlight), row.left,
                                   {r.x + pad, r.y + 76 * s}, {0, 0.5f}, leftRoom);
            context.DrawFittedText(PlainTextStyle(36 * s, kDetail), row.detail, {r.x + pad, r.y + 32 * s},
                                   {0, 0.5f}, leftRoom);
        }
        // Zero still draws an empty track; only a negative value means the row has no bar, and its
        // right text is then centred in height.
        if (row.progress >= 0) {
            const Rect track{r.xMax() - pad - 220 * s, r.y + 22 * s, 220 * s, 24 * s};
            FillRoundedRect(context, Grown(track, 3 * s), 15 * s, kOutline);
            FillRoundedRect(context, track, 12 * s, kTrack);
            // A started bar is at least as wide as it is high, so its round ends keep their shape:
            // at scale 1, 5% of 220 is 11 but 24 is drawn.
            if (row.progress > 0)
                FillRoundedRect(
                    context, {track.x, track.y, std::max(track.width * row.progress, 24 * s), track.height},
                    12 * s, kFill);
            context.DrawText(PlainTextStyle(38 * s, kInk), row.right, {r.xMax() - pad, r.y + 76 * s},
                             {1, 0.5f});
        } else {
            context.DrawText(PlainTextStyle(42 * s, kInk, row.highlight), row.right,
                             {r.xMax() - pad, r.center().y}, {1, 0.5f});
        }
    }

    const int pages = PageCount();
    // These choose colours only. A pale button still takes a tap, and the limits in NextPage and
    // PreviousPage keep the page where it is.
    const bool back = page_ > 0, on = page_ + 1 < pages;
    Button(context, l.previous, s, back ? kButton : kButtonOff, "< Prev", 44 * s, clicks_.Holds(l.previous),
           back ? kPaper : kInk);
    Button(context, l.next, s, on ? kButton : kButtonOff, "Next >", 44 * s, clicks_.Holds(l.next),
           on ? kPaper : kInk);
    // Pages count from 0 inside and from 1 on screen.
    pageText_ = std::to_string(page_ + 1) + " / " + std::to_string(pages);
    context.DrawText(PlainTextStyle(44 * s, kInk, true), pageText_, l.pageLabel, {0.5f, 0.5f});
}

}  // namespace qw
