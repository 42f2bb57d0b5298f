#include <Velbrin.h>
#include "sounds.h"
void setup() { Velbrin.begin(); Velbrin.play(sounds_start, SOUNDS_CHIME); }
void loop() {}
