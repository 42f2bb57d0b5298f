/* ATmega328P program that decodes an exported "adpcm_clip" array and sends every sample on UART0
 * as "=hh" lines, then sleeps with interrupts off so that the simulator stops.
 * Built as GNU C, strict ISO C or C++, with CLIP_HEADER naming the generated header and
 * CLIP_RATIO an enum velbrin_ratio. */

/* The headers' keyword, as a firmware maps it: __flash where the compiler has it, else PROGMEM. */
#if defined(__FLASH) && !defined(__STRICT_ANSI__) && !defined(__cplusplus)
#define flash const __flash
#else
#include <avr/pgmspace.h>
#define flash const PROGMEM
#endif
#include CLIP_HEADER

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "velbrin_decoder.h"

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

static void send_sample(uint8_t sample) {
  uart_send('=');
  uart_send(hex_digit((uint8_t)(sample >> 4)));
  uart_send(hex_digit((uint8_t)(sample & 0xf)));
  uart_send('\n');
}

int main(void) {
  struct velbrin_decoder decoder;
  uart_init();
  velbrin_decoder_init(&decoder, CLIP_RATIO, adpcm_clip, sizeof adpcm_clip, valpred_adpcm_clip);
  while (!velbrin_decoder_done(&decoder)) {
    send_sample(velbrin_decoder_next(&decoder));
  }
  loop_until_bit_is_set(UCSR0A, TXC0);
  cli();
  sleep_mode();
  return 0;
}
