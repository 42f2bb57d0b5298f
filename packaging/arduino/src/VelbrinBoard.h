/* The timers and the output pin per board: a table, checked when the sketch is compiled. Each
 * family's timer code is a file of its own; it defines the sample clock's interrupt, which writes
 * Velbrin.output() to the PWM's compare register and then ticks the player
 * (VelbrinInterrupt.h), and the two functions VelbrinPlayer::begin calls. Timer0 is the Arduino
 * core's everywhere. A board of one's own: define VELBRIN_BOARD_HEADER as a header doing the
 * same. */
// clang-format off
// | boards                           | MCU                    | pin       | PWM            | clock
// |----------------------------------|------------------------|-----------|----------------|-------
// | Uno, Nano, Pro Mini, Duemilanove | ATmega328P, ATmega168  | 11 (OC2A) | Timer2, 8 bits | Timer1
// | Mega 2560, Mega                  | ATmega2560, ATmega1280 | 10 (OC2A) | Timer2, 8 bits | Timer1
// | Leonardo, Micro                  | ATmega32U4             | 9 (OC1A)  | Timer1, 8 bits | Timer3
// | Gemma                            | ATtiny85               | 1 (OC1A)  | Timer1, PLL    | Timer1
// clang-format on
#ifndef VELBRIN_ARDUINO_BOARD_H
#define VELBRIN_ARDUINO_BOARD_H

/* Samples per second of every clip velbrin-cli makes. */
#define VELBRIN_SAMPLE_RATE 8000UL

#if defined(VELBRIN_BOARD_HEADER)
#include VELBRIN_BOARD_HEADER
#elif defined(__AVR_ATmega328P__) || defined(__AVR_ATmega328__) || defined(__AVR_ATmega168__) || \
    defined(__AVR_ATmega168P__)
#define VELBRIN_OUTPUT_PIN 11
#include "VelbrinTimer2.h"
#elif defined(__AVR_ATmega2560__) || defined(__AVR_ATmega1280__)
#define VELBRIN_OUTPUT_PIN 10
#include "VelbrinTimer2.h"
#elif defined(__AVR_ATmega32U4__)
#include "VelbrinAtmega32u4.h"
#elif defined(__AVR_ATtiny85__)
#include "VelbrinAttiny85.h"
#else
#error \
    "Velbrin plays on the Arduino Uno, Nano and Pro Mini (ATmega328P, ATmega168), Mega 2560 and Mega (ATmega2560, ATmega1280), Leonardo and Micro (ATmega32U4) and Gemma (ATtiny85); for another board define VELBRIN_BOARD_HEADER (see VelbrinBoard.h)"
#endif

#endif /* VELBRIN_ARDUINO_BOARD_H */
