#pragma once
// A persistent instance whose own state a run reads (the keyboard focus: whether the player is on
// the keys), kept with a stored run's start beside the game's state (run_start.hpp) and put back
// when the run is watched. Types above start-up mix this in; the start finds them by it.
#include <string>
#include <string_view>

namespace game {

class KeptAtRunStart {
public:
    virtual ~KeptAtRunStart() = default;
    // The name the value is kept under (one a type).
    virtual std::string_view keptName() const = 0;
    virtual std::string keptValue() const = 0;
    // Whether `value` is one this type keeps; with `apply`, it is put back.
    virtual bool putBack(std::string_view value, bool apply) = 0;
};

} // namespace game
