/* AVR program that plays every clip of a bank through its start function and the decoder and
 * sends, on UART0, "+" before each clip, "=hh" for every sample, and at the end "#cycles SUM
 * SAMPLES MOST": the cycles velbrin_decoder_next took, counted with Timer1 at the CPU clock. Then
 * it sleeps with interrupts off so that the simulator stops. Built for the ATmega328P or the
 * ATmega2560 with BANK_HEADER, BANK_START, BANK_CLIP and BANK_COUNT as for the host's player. */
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
    BANK_START(&decoder, (enum BANK_CLIP)clip);
    uart_send('+');
    uart_send('\n');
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
      send_sample(sample);
    }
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
