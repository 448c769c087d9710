#include "run/hazards/o_rocket.hpp"

#include "run/hazards/hazard_contact.hpp"
#include "run/hazards/o_rocket_flame.hpp"
#include "run/o_balloon.hpp"

namespace game {

o_rocket::o_rocket() {
    collidesWith<o_balloon>();
}

// Its own rocket image; outside Outer Space the launcher gives it the firework rocket instead.
void o_rocket::onCreate() {
    sprite = world().sprite("spr_rocket");
    frame = 1;
    animSpeed = kAnimSpeed;
    vspeed = 0;
    objFlame = game().create<o_rocket_flame>(x, bbox().bottom + 2).id();
}

// The flame takes the rocket's pace, layer and drift, and both rise together from now on. The
// drift was fixed at launch: the "faster" power-up does not hurry a rocket. A firework (the image
// the launcher gives the rocket outside Outer Space) sprays sparks from its fuse instead, above
// its guide stick's end.
void o_rocket::onUserEvent(int n) {
    if (n != 0) return;
    if (o_rocket_flame* flame = game().find<o_rocket_flame>(objFlame)) {
        const bool firework = sprite && sprite->name == "spr_fw_rocket";
        if (engine::Sprite s = world().sprite(firework ? "spr_fwFlame" : "spr_rocketFlame"))
            flame->sprite = s;
        flame->frame = 1;
        flame->animSpeed = animSpeed;
        flame->depth = depth;
        flame->hspeed = hspeed;
        flame->vspeed = kRiseSpeed;
    }
    vspeed = kRiseSpeed;
}

void o_rocket::onCollision(engine::Instance& other) {
    if (other.is<o_balloon>()) hazardContact(*this, "Rocket");
}

void o_rocket::onOutsideRoom() {
    destroy();
}

void o_rocket::onDestroy() {
    if (engine::Instance* flame = world().find(objFlame)) flame->destroy();
    objFlame = 0;
}

void o_rocket::describe(nlohmann::ordered_json& out) const {
    out["objFlame"] = objFlame;
}

} // namespace game
