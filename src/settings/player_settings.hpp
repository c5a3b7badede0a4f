#pragma once
// The player's settings: read from the preferences store at launch and applied, changed by the
// settings screen, each written under its own key only when the player changes it.
#include <functional>
#include <string>
#include <vector>

#include "platform/input/key_bindings.hpp"

class PlayerSettings {
  public:
    // Switches the drawn language ("" follows the system); false when it has no catalogue.
    using LanguageSwitch = std::function<bool(const std::string& code)>;

    // Reads every stored setting and applies it. `languages` are the catalogues' codes.
    static void Load(std::vector<std::string> languages, LanguageSwitch switchLanguage);

    static int soundPercent() { return sound_; }
    static int musicPercent() { return music_; }
    static void SetSoundPercent(int percent);
    static void SetMusicPercent(int percent);

    // "" follows the system.
    static const std::string& language() { return language_; }
    static const std::vector<std::string>& languages() { return languages_; }
    // The next or previous of "" and the catalogues' codes.
    static void StepLanguage(int by);

    static bool reducedMotion();
    static void SetReducedMotion(bool on);
    static bool largerText() { return largerText_; }
    static void SetLargerText(bool on);

    // False (and nothing stored) when the key is taken by another action or kept by the game.
    static bool Bind(qw::KeyBindings::Action action, SDL_Scancode key);

  private:
    static inline int sound_ = 100;
    static inline int music_ = 100;
    static inline std::string language_;
    static inline std::vector<std::string> languages_;
    static inline LanguageSwitch switchLanguage_;
    static inline bool largerText_ = false;
};
