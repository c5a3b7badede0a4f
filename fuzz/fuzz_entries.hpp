#pragma once
// What each fuzz target does with one input; the suite replays the kept inputs through the same
// functions (tests/platform/fuzz_regression_test.cpp).
#include <cstddef>
#include <cstdint>

#include "fuzz_support.hpp"

namespace qw::fuzz {

void SceneLoaderInput(const std::uint8_t* data, std::size_t size);
void ScriptInput(const std::uint8_t* data, std::size_t size);
void SoundDefinitionsInput(const std::uint8_t* data, std::size_t size);
void PrefsStoreInput(const std::uint8_t* data, std::size_t size);
void RunFileInput(const std::uint8_t* data, std::size_t size);
void CacheEntryInput(const std::uint8_t* data, std::size_t size);
void ServicesConfigInput(const std::uint8_t* data, std::size_t size);
void GameServicesStoreInput(const std::uint8_t* data, std::size_t size);
void CommandLineInput(const std::uint8_t* data, std::size_t size);

}  // namespace qw::fuzz
