#pragma once
// RIFF/WAVE reading and writing. We write 16-bit PCM; we read the common PCM and float layouts.
#include <filesystem>
#include <span>

#include "platform/audio/audio_clip.hpp"

namespace qw {

// Writes mono 16-bit PCM; samples outside [-1, 1] are clamped. Throws std::runtime_error on I/O failure.
void WriteWav(const std::filesystem::path& path, std::span<const float> samples, int rate);

// Reads 8/16/24/32-bit integer or 32-bit float PCM, any channel count (mixed down to mono).
// Errors throw std::runtime_error naming the file and the offending header field.
AudioClip ReadWav(const std::filesystem::path& path);

}  // namespace qw
