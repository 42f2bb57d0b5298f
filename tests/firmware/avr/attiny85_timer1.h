/* The ATtiny85's Timer1 and PLL as the chip has them, in place of simavr's model (see the .c). */
#ifndef VELBRIN_TEST_ATTINY85_TIMER1_H
#define VELBRIN_TEST_ATTINY85_TIMER1_H

#include <simavr/sim_avr.h>

/* Call after avr_init, before the program runs; returns nonzero when the MCU has no Timer1 to
 * replace. */
int attiny85_timer1_replace(avr_t* avr);

#endif /* VELBRIN_TEST_ATTINY85_TIMER1_H */
