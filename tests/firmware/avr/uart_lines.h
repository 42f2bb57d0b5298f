/* The test programs' serial line: UART0 at 1 Mbaud, each sample sent as "=hh", and the end: the
 * last frame out, then sleep with interrupts off so that the simulator stops. Included by each
 * program after <avr/io.h>; F_CPU comes from the build. */
#ifndef VELBRIN_TEST_UART_LINES_H
#define VELBRIN_TEST_UART_LINES_H

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#define BAUD 1000000UL
#include <util/delay.h>
#include <util/setbaud.h>

/* Start, eight data bits, stop. */
#define FRAME_MICROSECONDS (10.0 * 1e6 / BAUD)

static void uart_init(void) {
  UBRR0H = UBRRH_VALUE;
  UBRR0L = UBRRL_VALUE;
#if USE_2X
  UCSR0A |= _BV(U2X0);
#else
  UCSR0A &= (uint8_t)~_BV(U2X0);
#endif
  UCSR0B = _BV(TXEN0);
  UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
}

static void uart_send(uint8_t byte) {
  /* The simulator naps on every poll that finds the transmitter busy, which would stretch the run
   * from a fraction of a second to half a minute; waiting out the previous frame first means the
   * poll below finds it ready. */
  _delay_us(FRAME_MICROSECONDS);
  loop_until_bit_is_set(UCSR0A, UDRE0);
  UCSR0A |= _BV(TXC0); /* cleared by writing one, so the last frame can be waited for */
  UDR0 = byte;
}

static uint8_t hex_digit(uint8_t value) {
  return (uint8_t)(value < 10 ? '0' + value : 'a' + value - 10);
}

/* Inline, so that a player that sends sums only need not use it. */
static inline void send_sample(uint8_t sample) {
  uart_send('=');
  uart_send(hex_digit((uint8_t)(sample >> 4)));
  uart_send(hex_digit((uint8_t)(sample & 0xf)));
  uart_send('\n');
}

static void finish(void) {
  loop_until_bit_is_set(UCSR0A, TXC0);
  cli();
  sleep_mode();
}

#endif
