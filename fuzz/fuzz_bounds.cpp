/*
 * Cuts a parsed clip down until rendering it fits the time and sample limits. Bounded passes the
 * definition inside the clip's variant to the matching Bound overload, which edits it in place.
 * Both overloads price layers through Voices against one budget per clip, but a sound loses every
 * layer from the first that overruns, while a tune drops single notes and goes on to try the later
 * ones.
 */
#include "fuzz_bounds.hpp"

#include <algorithm>
#include <variant>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/music_render.hpp"
#include "platform/audio/synth_render.hpp"

namespace qw::fuzz {
namespace {

constexpr double kRate = static_cast<double>(kSynthRate);

// What rendering one layer for `seconds` costs.
double Voices(const LayerDef& layer, double seconds) {
    // A layer counts once plus once per partial, up to 16: one second with 3 partials costs 4 *
    // kRate. Negative seconds, from a layer starting past the cut, cost nothing.
    return std::max(seconds, 0.0) * kRate *
           static_cast<double>(1 + std::min<std::size_t>(layer.partials.size(), 16));
}

void Bound(SoundDef& sound) {
    float natural = 0.0f;
    for (const LayerDef& layer : sound.layers)
        natural = std::max(natural, layer.start + LayerTail(layer, SoundLayerHeld(layer)));
    const float length = std::min(sound.duration.value_or(natural), kMaxClipSeconds);
    if (length < sound.duration.value_or(natural)) sound.duration = length;
    double work = 0.0;
    std::size_t kept = 0;
    for (const LayerDef& layer : sound.layers) {
        work += Voices(layer, std::min(LayerTail(layer, SoundLayerHeld(layer)), length - layer.start));
        if (work > kMaxVoiceSamples) break;
        ++kept;
    }
    sound.layers.resize(kept);
}

void Bound(MusicDef& music) {
    // At tempo 120 a beat lasts 0.5 s, so the 2 s limit allows 4 beats.
    const float secondsPerBeat = 60.0f / music.tempo;
    const float maxBeats = kMaxClipSeconds / secondsPerBeat;
    if (MusicLengthBeats(music) > maxBeats) music.lengthBeats = maxBeats;
    double work = 0.0;
    for (TrackDef& track : music.tracks) {
        const Instrument& inst = music.instruments.at(track.instrument);
        std::erase_if(track.notes, [&](const NoteEvent& note) {
            const float held = note.length * secondsPerBeat * inst.gate;
            double cost = 0.0;
            for (const LayerDef& layer : inst.layers) {
                const float tail = LayerTail(layer, held);
                // One layer ending too late drops the whole note, before anything is added to
                // work.
                if (note.beat * secondsPerBeat + layer.start + tail > kMaxClipSeconds) return true;
                cost += Voices(layer, tail);
            }
            if (work + cost > kMaxVoiceSamples) return true;
            work += cost;
            return false;
        });
    }
}

}  // namespace

ClipDefinition Bounded(ClipDefinition clip) {
    std::visit([](auto& def) { Bound(def); }, clip.def);
    return clip;
}

}  // namespace qw::fuzz
