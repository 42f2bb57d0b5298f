/* What the library and its examples take from the Arduino core, on the host: the sketch harness
 * (run_sketch.cpp) counts millis() in sample-clock ticks. */
#ifndef VELBRIN_TEST_ARDUINO_H
#define VELBRIN_TEST_ARDUINO_H

#include <stdint.h>

#define OUTPUT 1

unsigned long millis();

inline void pinMode(uint8_t, uint8_t) {}

#endif /* VELBRIN_TEST_ARDUINO_H */
