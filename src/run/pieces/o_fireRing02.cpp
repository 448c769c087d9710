#include "run/pieces/o_fireRing02.hpp"

// The half's behaviour is the ring's; only the image differs (see the header).
