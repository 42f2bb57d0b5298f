/* AVR program that plays every clip of a bank through its start function and the decoder and
 * sends, on UART0, "+" before each clip, "=hh" for every sample, and at the end "#cycles SUM
 * SAMPLES MOST": the cycles velbrin_decoder_next took, counted with Timer1 at the CPU clock. Then
 * it sleeps with interrupts off so that the simulator stops. Built for the ATmega328P or the
 * ATmega2560 with BANK_HEADER, BANK_START, BANK_CLIP and BANK_COUNT as for the host's player.
 * With SEND_SUMS, for clips too long to send sample by sample, each clip is one line instead:
 * "*COUNT FIRST SECOND", its count of samples and Fletcher's two running sums over them, each
 * modulo 2^16 (FIRST the sum of the samples, SECOND the sum of the FIRSTs). */
#include BANK_HEADER

#include <avr/io.h>

#include "uart_lines.h"

static void send_number(uint32_t value) {
  char digits[10];
  uint8_t count = 0;
  do {
    digits[count++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count != 0) {
    uart_send((uint8_t)digits[--count]);
  }
}

int main(void) {
  uint32_t cycles = 0;
  uint32_t samples = 0;
  uint16_t most = 0;
  unsigned int clip;
  uart_init();
  TCCR1B = _BV(CS10); /* Timer1 at the CPU clock */
  for (clip = 0; clip < (unsigned int)BANK_COUNT; ++clip) {
    struct velbrin_decoder decoder;
#ifdef SEND_SUMS
    uint32_t count = 0;
    uint16_t first = 0;
    uint16_t second = 0;
#endif
    BANK_START(&decoder, (enum BANK_CLIP)clip);
#ifndef SEND_SUMS
    uart_send('+');
    uart_send('\n');
#endif
    while (!velbrin_decoder_done(&decoder)) {
      uint16_t took;
      uint8_t sample;
      const uint16_t start = TCNT1;
      sample = velbrin_decoder_next(&decoder);
      took = (uint16_t)(TCNT1 - start);
      cycles += took;
      ++samples;
      if (took > most) {
        most = took;
      }
#ifdef SEND_SUMS
      ++count;
      first = (uint16_t)(first + sample);
      second = (uint16_t)(second + first);
#else
      send_sample(sample);
#endif
    }
#ifdef SEND_SUMS
    uart_send('*');
    send_number(count);
    uart_send(' ');
    send_number(first);
    uart_send(' ');
    send_number(second);
    uart_send('\n');
#endif
  }
  uart_send('#');
  send_number(cycles);
  uart_send(' ');
  send_number(samples);
  uart_send(' ');
  send_number(most);
  uart_send('\n');
  finish();
  return 0;
}
