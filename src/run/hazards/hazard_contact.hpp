#pragma once
// What happens when a bird or a rocket touches the balloon: a held life absorbs the hit (the
// hazard flies on through the now invincible balloon); without one the hazard is gone and the
// continue offer opens, or the balloon crashes and the run ends.
#include <string_view>

namespace game {

class GameObject;

// `action` names the hazard in the analytics hit event ("Bird" or "Rocket").
void hazardContact(GameObject& hazard, std::string_view action);

} // namespace game
