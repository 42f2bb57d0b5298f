/* simavr: UART0, which the simulator relays line by line, and sleep with interrupts off, which
 * ends the simulation. */
#include <avr/io.h>

#include "../avr/uart_lines.h"

static void port_init(void) {
  uart_init();
}

static void port_put(char c) {
  uart_send((uint8_t)c);
}

static void port_stop(void) {
  finish();
}
