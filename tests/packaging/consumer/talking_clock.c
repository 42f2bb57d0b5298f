/* A talking clock whose bank is named after the C library's header it needs: <time.h> must stay
 * the library's and "time/time.h" be the bank. Its bank "sounds" is at 8:4, the doorbell's bank of
 * the same name at 8:2. Exits with 0 when every sample of the clip was played. */
#include <time.h>

#include "sounds.h" /* the form earlier versions had: GCC and Clang find it through -iquote */
#include "time/time.h"

/* At 8:4 a byte holds two samples. */
typedef char sounds_is_four_bit[SOUNDS_CHIME_SAMPLES == 2 * SOUNDS_CHIME_BYTES ? 1 : -1];

int main(void) {
  struct tm noon = {0};
  struct velbrin_decoder decoder;
  unsigned long played = 0;
  noon.tm_hour = 12;
  time_start(&decoder, TIME_CHIME);
  while (!velbrin_decoder_done(&decoder)) {
    (void)velbrin_decoder_next(&decoder);
    ++played;
  }
  return played == TIME_CHIME_SAMPLES && noon.tm_hour == 12 ? 0 : 1;
}
