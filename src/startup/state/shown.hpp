#pragma once
namespace game {

// How a state dump shows a field where its plain value will not do.
enum class Shown {
    Plain,
    LengthOnly,    // secrets: only how many characters they hold (dumps end up in bug reports)
    NullWhenEmpty, // a name that is "" while nothing is chosen
};

} // namespace game
