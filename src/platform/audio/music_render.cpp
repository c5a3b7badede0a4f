/*
 * Turns a parsed tune into one buffer of samples. The loop length is worked out in frames, a first
 * pass over the notes finds how far the last release rings, and a second pass mixes each note's
 * layers into a buffer with room for both. The ringing tail is then folded over the start or kept,
 * and the peak is normalised last, because folding adds samples together and can raise it.
 */
#include "platform/audio/music_render.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/synth_render.hpp"

namespace qw {

float MusicLengthBeats(const MusicDef& music) {
    if (music.lengthBeats) return *music.lengthBeats;
    float end = 0.0f;
    for (const TrackDef& track : music.tracks) {
        // endBeat also covers a closing rest, which the notes alone would miss.
        end = std::max(end, track.endBeat);
        for (const NoteEvent& note : track.notes) end = std::max(end, note.beat + note.length);
    }
    return end;
}

std::vector<float> RenderMusic(const MusicDef& music, std::uint32_t seed) {
    constexpr float rate = static_cast<float>(kSynthRate);
    // At 120 bpm a beat lasts 0.5 s, so 8 beats make a loop of 4 s times the rate in frames.
    const float secondsPerBeat = 60.0f / music.tempo;
    const auto loopFrames =
        static_cast<std::size_t>(std::lround(MusicLengthBeats(music) * secondsPerBeat * rate));

    // Room for the longest release that rings past the last note.
    float tail = 0.0f;
    for (const TrackDef& track : music.tracks) {
        const Instrument& inst = music.instruments.at(track.instrument);
        for (const NoteEvent& note : track.notes)
            for (const LayerDef& layer : inst.layers)
                tail = std::max(tail, note.beat * secondsPerBeat + layer.start +
                                          LayerTail(layer, note.length * secondsPerBeat * inst.gate));
    }
    std::vector<float> buffer(std::max(loopFrames, static_cast<std::size_t>(std::ceil(tail * rate))) + 1,
                              0.0f);

    std::uint32_t noteSeed = seed;
    for (const TrackDef& track : music.tracks) {
        const Instrument& inst = music.instruments.at(track.instrument);
        for (const NoteEvent& note : track.notes) {
            const float held = note.length * secondsPerBeat * inst.gate;
            for (const LayerDef& layer : inst.layers) {
                const auto offset =
                    static_cast<std::size_t>(std::lround((note.beat * secondsPerBeat + layer.start) * rate));
                if (offset >= buffer.size()) continue;
                // The seed steps once per layer mixed, so it depends on the order of tracks, notes
                // and layers.
                noteSeed = noteSeed * 1664525u + 1013904223u;
                RenderLayer(layer, LayerPitch(layer, note.hz), held, track.gain, noteSeed,
                            std::span<float>(buffer).subspan(offset));
            }
        }
    }

    if (music.loop && loopFrames > 0) {
        // The modulo also wraps a tail longer than the loop: with 100 loop frames, frame 100 lands
        // on 0 and frame 250 on 50.
        for (std::size_t i = loopFrames; i < buffer.size(); ++i) buffer[i % loopFrames] += buffer[i];
        buffer.resize(loopFrames);
    } else {
        // Trims the silent end, but never to less than the tune's length.
        std::size_t end = buffer.size();
        while (end > 0 && buffer[end - 1] == 0.0f) --end;
        buffer.resize(std::max(end, loopFrames));
    }
    NormalizePeak(buffer, music.volume);
    return buffer;
}

}  // namespace qw
