// Plays a sketch of the Arduino library (SKETCH, its .ino) on the host as a board's sample clock
// plays it: setup(), then per tick the output the board's interrupt writes, the tick, and a pass
// of loop(); millis() counts 8 ticks a millisecond. Prints the mid-scale begin() writes first,
// then one two-digit hex value per tick.
//   run_sketch TICKS
#include <cstdio>
#include <cstdlib>

#include "Arduino.h"
#include "Velbrin.h"

namespace {
unsigned long ticks = 0;
}

unsigned long millis() {
  return ticks / 8;
}

#include SKETCH

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TICKS\n", argv[0]);
    return 2;
  }
  const unsigned long count = std::strtoul(argv[1], nullptr, 10);
  setup();
  std::printf("%02x\n", VELBRIN_PLAYER_MID_SCALE);
  for (ticks = 0; ticks < count;) {
    std::printf("%02x\n", Velbrin.output());
    Velbrin.tick();
    ++ticks;
    loop();
  }
  return 0;
}
