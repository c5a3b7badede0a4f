#pragma once
#include <string_view>

namespace qw {

class World;
class GameObject;

// "@Canvas/Path/To/Object" is a path from a root object; "#scr_btnPause" is the object carrying
// the single live component of that type. Null when nothing matches.
GameObject* ResolveSelector(const World& world, std::string_view selector);
bool IsSelector(std::string_view text);

}  // namespace qw
