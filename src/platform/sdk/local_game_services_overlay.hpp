#pragma once
// The achievements and leaderboard screens of the local and remote providers: a modal panel drawn over
// the game's view (never the bars beside it), opened by the provider's screen requests and closed by its
// close control or the Escape/back key. While it is up, the pointer and the keys reach only the panel. Each
// request also writes what the screen shows to the debug log.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine_system.hpp"
#include "platform/render/geometry.hpp"
#include "platform/render/screen_painter.hpp"
#include "platform/ui/modal_clicks.hpp"

namespace qw {

class ServicesScreens;
struct LeaderboardView;
struct InputState;

class LocalGameServicesOverlay final : public EngineSystem, public ScreenPainter {
  public:
    enum class Panel { None, Achievements, Leaderboard };

    // The provider must outlive every frame of the engine this is added to.
    explicit LocalGameServicesOverlay(ServicesScreens& services);

    void LateFrame(Engine& engine) override;
    void PaintScreen(RenderContext&) override {}
    void PaintModal(RenderContext& context) override;

    // Answers this frame's pointer and keys if a screen is up, and takes them from the game. The
    // panel is laid out in `area` (the view clear of the insets), or over a whole screen of a size.
    void CaptureInput(InputState& input, const Rect& area);
    void CaptureInput(InputState& input, float screenWidth, float screenHeight) {
        CaptureInput(input, Rect{0, 0, screenWidth, screenHeight});
    }

    bool IsOpen() { return OpenPanel() != Panel::None; }
    Panel OpenPanel();
    void Close();
    int Page() {
        Sync();
        return page_;
    }
    int PageCount();
    void NextPage();
    void PreviousPage();
    // "achievements", "leaderboard" or "" for automation.
    const char* OpenPanelName();

  private:
    struct Row {
        std::string left;     // title, or rank and player
        std::string detail;   // how to earn it, under the title
        std::string right;    // status or score
        float progress = -1;  // 0 to 1 for a bar, below 0 for none
        bool highlight = false;
    };

    // Picks up a new request from the provider.
    void Sync();
    int RowsPerPage() const;
    void AddBoardRows(const LeaderboardView& view);
    // fresh: a new request, not an answer filling in the one open.
    void Load(bool fresh);
    void DrawPanel(RenderContext& context, const Rect& view, const Rect& area);

    ServicesScreens& services_;
    std::uint64_t seenRequests_ = 0;
    std::uint64_t seenContent_ = 0;  // an answer that changes an open screen redraws it
    Panel panel_ = Panel::None;
    std::string title_;
    std::string subtitle_;
    std::string boardLine_;  // what the log last said of the leaderboard
    std::string pageText_;
    std::vector<Row> rows_;
    Row columns_;  // the leaderboard's column heads
    int page_ = 0;
    ModalClicks clicks_;
};

}  // namespace qw
