#pragma once
// Reads clip definition files (format described in clip_library.hpp). Every problem throws a
// std::runtime_error reading "FILE: clip 'NAME': field 'PATH': what is wrong".
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/synth_defs.hpp"

namespace qw {

struct ClipDefinition {
    std::string name;
    std::variant<SoundDef, MusicDef> def;
    // The definition as written, in one canonical form: what the clip cache keys on.
    std::string text;
};

std::vector<ClipDefinition> ParseClipDefinitions(std::string_view text, const std::string& file);

AudioClip Synthesize(const ClipDefinition& definition);

// "C4", "F#3", "Bb5" to Hz (A4 = 440); 0 if the text is not a note name.
float NoteFrequency(std::string_view name);

}  // namespace qw
