/*
 * Drives a component that moves an audio source through a list of three clips and checks, step by
 * step, whether the source's clip changes. The fixture puts the source and the selector on one
 * object, fills the list and runs one frame before a test acts. The tests then call the selector
 * directly and read the clip name back from the source.
 */
#include "menu/scr_selectAudioClip.hpp"

#include <gtest/gtest.h>

#include <string>

#include "menu/menu_audio_fixture.hpp"
#include "platform/audio/audio_source.hpp"

namespace qw::test {
namespace {

class ClipSelector : public MenuAudio {
  protected:
    ClipSelector() {
        GameObject& o = engine.world().CreateObject("Jukebox");
        source = o.AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = Clip("first");
        selector = o.AddComponent<scr_selectAudioClip>();
        selector->ixos = {Clip("first"), Clip("second"), Clip("third")};
        engine.Frame(1.0 / 30);
    }
    AudioSource* source = nullptr;
    scr_selectAudioClip* selector = nullptr;
};

TEST_F(ClipSelector, StepsThroughTheListAndStopsAtEitherEnd) {
    enum Step { Next, Previous };
    const struct {
        Step step;
        const char* clip;  // "unchanged": nothing happens, not even a new setting of the same clip
    } steps[] = {
        {Previous, "unchanged"}, {Next, "second"},    {Next, "third"},         {Next, "unchanged"},
        {Previous, "second"},    {Previous, "first"}, {Previous, "unchanged"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.step == Next ? "Next: " : "Previous: ") + s.clip);
        const bool unchanged = std::string(s.clip) == "unchanged";
        // A clip outside the list shows up even a repeated setting of the end clip, which would
        // overwrite the marker.
        if (unchanged) source->clip = Clip("marker");
        s.step == Next ? selector->NextClip() : selector->PreviousClip();
        EXPECT_EQ(source->clip.name, unchanged ? "marker" : s.clip);
        engine.Frame(1.0 / 30);
        EXPECT_FALSE(source->isPlaying()) << "choosing a clip does not play it";
        // Puts back the list entry for the end just reached, since the marker belongs to no step.
        if (unchanged) source->clip = Clip(std::string(s.step == Next ? "third" : "first"));
    }
}

TEST_F(ClipSelector, AnEmptyOrOneClipListNeverChangesTheClip) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(size);
        // Going from 0 to 1 appends a default-made entry, not "first".
        selector->ixos.resize(size);
        source->clip = Clip("marker");
        selector->NextClip();
        selector->PreviousClip();
        EXPECT_EQ(source->clip.name, "marker");
    }
}

}  // namespace
}  // namespace qw::test
