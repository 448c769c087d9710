#include "run/pieces/o_arenaSword02.hpp"

// Everything of the bottom sword is its parent's; only the image differs (see the header).
