/* Runs an AVR program in simavr and prints every value it writes to one I/O register, one
 * two-digit hex value per line, until the program sleeps with interrupts off, or, given CYCLES,
 * until it has run that many. On standard error: how many writes, the fewest and most cycles
 * between two of them after the first two, and the share of the cycles after the first write
 * spent in interrupt handlers, nested ones and those that turn interrupts on again included.
 *   trace_register MCU HZ ELF REGISTER [CYCLES]   (REGISTER: its data-space address, 0xb3 for
 *   OCR2A)
 * On the ATtiny85, Timer1 and the PLL are this program's (attiny85_timer1.c), not simavr's. */
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>
#include <simavr/sim_io.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "attiny85_timer1.h"

struct trace {
  unsigned long writes;
  avr_cycle_count_t last;
  avr_cycle_count_t fewest;
  avr_cycle_count_t most;
  avr_cycle_count_t first;
};

static void on_write(avr_t* avr, avr_io_addr_t address, uint8_t value, void* param) {
  struct trace* trace = param;
  avr->data[address] = value;
  printf("%02x\n", value);
  if (trace->writes >= 2) {
    const avr_cycle_count_t between = avr->cycle - trace->last;
    if (trace->fewest == 0 || between < trace->fewest) {
      trace->fewest = between;
    }
    if (between > trace->most) {
      trace->most = between;
    }
  }
  if (trace->writes == 0) {
    trace->first = avr->cycle;
  }
  trace->last = avr->cycle;
  ++trace->writes;
}

int main(int argc, char** argv) {
  static elf_firmware_t firmware; /* zeroed: every field the reader does not set */
  struct trace trace = {0, 0, 0, 0, 0};
  avr_t* avr;
  int state = cpu_Running;
  avr_cycle_count_t limit = 0;
  avr_cycle_count_t handling = 0;
  if (argc != 5 && argc != 6) {
    fprintf(stderr, "usage: %s MCU HZ ELF REGISTER [CYCLES]\n", argv[0]);
    return 2;
  }
  if (elf_read_firmware(argv[3], &firmware) != 0) {
    fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[3]);
    return 2;
  }
  avr = avr_make_mcu_by_name(argv[1]);
  if (!avr) {
    fprintf(stderr, "%s: no such MCU: %s\n", argv[0], argv[1]);
    return 2;
  }
  avr_init(avr);
  if (strcmp(argv[1], "attiny85") == 0 && attiny85_timer1_replace(avr) != 0) {
    fprintf(stderr, "%s: the attiny85 has no Timer1 to replace\n", argv[0]);
    return 2;
  }
  avr->frequency = (uint32_t)strtoul(argv[2], NULL, 0);
  avr_load_firmware(avr, &firmware);
  avr->log = 0;
  avr_register_io_write(avr, (avr_io_addr_t)strtoul(argv[4], NULL, 0), on_write, &trace);
  if (argc == 6) {
    limit = strtoull(argv[5], NULL, 0);
  }
  while (state != cpu_Done && state != cpu_Crashed && (limit == 0 || avr->cycle < limit)) {
    const avr_cycle_count_t before = avr->cycle;
    const int was_handling = avr->interrupts.running_ptr != 0;
    state = avr_run(avr);
    /* the step that enters a handler, or returns from one, counts whole */
    if ((was_handling || avr->interrupts.running_ptr != 0) && trace.writes != 0) {
      handling += avr->cycle - before;
    }
  }
  fprintf(stderr, "%lu writes, %lu to %lu cycles apart, in interrupts %.1f %% of the time\n",
          trace.writes, (unsigned long)trace.fewest, (unsigned long)trace.most,
          avr->cycle > trace.first ? 100.0 * (double)handling / (double)(avr->cycle - trace.first)
                                   : 0.0);
  return state == cpu_Done || (limit != 0 && avr->cycle >= limit) ? 0 : 1;
}
