/* The Velbrin decoder and player for Arduino sketches: include this, then a bank's header. */
#ifndef VELBRIN_ARDUINO_H
#define VELBRIN_ARDUINO_H

#include "velbrin_decoder.h"
#include "velbrin_player.h"

#endif /* VELBRIN_ARDUINO_H */
