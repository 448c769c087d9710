#include "run/pieces/o_spear02.hpp"

// The spear's behaviour is its parent's; only the image differs (see the header).
