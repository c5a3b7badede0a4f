#pragma once

namespace qw {

// Makes the audio components known to scenes, scripts and the dump.
void RegisterAudioTypes();

}  // namespace qw
