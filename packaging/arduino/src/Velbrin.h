/* Velbrin for Arduino sketches: the library owns a timer for the 8000 Hz sample clock and one
 * for the PWM output, so that a sketch only begins and plays.
 *
 *   #include <Velbrin.h>
 *   #include "sounds.h"                    (velbrin-cli --bank sounds doorbell.wav ...)
 *   void setup() { Velbrin.begin(); Velbrin.play(sounds_start, SOUNDS_DOORBELL); }
 *   void loop() {}
 *
 * The output pin per board is in VelbrinBoard.h (the Uno's 11, the Mega's 10, the Leonardo's 9,
 * the Gemma's 1); put an RC low-pass filter and an amplifier there. Timer0 stays the core's, so
 * millis() and delay() keep counting. A single "adpcm_" header, as the dialog, the page and
 * velbrin-cli write it by default, plays with Velbrin.play(adpcm_hello, valpred_adpcm_hello); one
 * written with --filter passes its postfilter_adpcm_hello as well. */
#ifndef VELBRIN_ARDUINO_H
#define VELBRIN_ARDUINO_H

#include <stddef.h>
#include <stdint.h>

#include <avr/pgmspace.h>

#include "velbrin_decoder.h"
#include "velbrin_player.h"

/* The keyword of the headers' arrays with the default --storage: program memory, as avr-g++
 * reads it (sketches are C++, which has no __flash). */
#ifndef flash
#define flash const PROGMEM
#endif

class VelbrinPlayer {
 public:
  /* Silences every voice, starts the PWM output at mid-scale and the sample clock. */
  void begin();

  /* A bank's clip, once: Velbrin.play(sounds_start, SOUNDS_DOORBELL). */
  template <typename Clip>
  void play(void (*start)(velbrin_decoder*, Clip), Clip clip, uint8_t voice = 0) {
    start(&velbrin_player_prepare(&player_, voice)->decoder, clip);
    velbrin_player_start(&player_, voice, VELBRIN_PLAY_ONCE);
  }

  /* An "adpcm_" array of a single header, once: Velbrin.play(adpcm_hello, valpred_adpcm_hello);
   * pass VELBRIN_RATIO_8_2 for one written with -r 8:2. */
  template <size_t N>
  void play(const uint8_t (&adpcm)[N], uint8_t valpred, velbrin_ratio ratio = VELBRIN_RATIO_8_4,
            uint8_t voice = 0) {
    velbrin_decoder_init(&velbrin_player_prepare(&player_, voice)->decoder, ratio, adpcm,
                         (uint16_t)N, valpred);
    velbrin_player_start(&player_, voice, VELBRIN_PLAY_ONCE);
  }

  /* The same for a header written with --filter auto or on, filtered as its postfilter_ define
   * says: Velbrin.play(adpcm_hello, valpred_adpcm_hello, postfilter_adpcm_hello). */
  template <size_t N>
  void play(const uint8_t (&adpcm)[N], uint8_t valpred, int postFilter,
            velbrin_ratio ratio = VELBRIN_RATIO_8_4, uint8_t voice = 0) {
    velbrin_decoder* decoder = &velbrin_player_prepare(&player_, voice)->decoder;
    velbrin_decoder_init(decoder, ratio, adpcm, (uint16_t)N, valpred);
    velbrin_decoder_set_post_filter(decoder, (uint8_t)postFilter);
    velbrin_player_start(&player_, voice, VELBRIN_PLAY_ONCE);
  }

  /* A bank's clip again and again, from `start` to the sample before `end` after its first pass
   * (a bank's NAME_CLIP_LOOP_START and _END; 0 and 0: the whole clip), until stopped. */
  template <typename Clip>
  void loop(void (*start)(velbrin_decoder*, Clip), Clip clip, uint8_t voice = 0,
            uint32_t loopStart = 0, uint32_t loopEnd = 0) {
    velbrin_player_request* request = velbrin_player_prepare(&player_, voice);
    start(&request->decoder, clip);
    velbrin_player_set_loop(request, loopStart, loopEnd);
    velbrin_player_start(&player_, voice, VELBRIN_PLAY_LOOP);
  }

  /* A bank's clip to follow the voice's current one without a gap. */
  template <typename Clip>
  void queue(void (*start)(velbrin_decoder*, Clip), Clip clip, uint8_t voice = 0) {
    start(&velbrin_player_prepare_next(&player_, voice)->decoder, clip);
    velbrin_player_queue(&player_, voice, VELBRIN_PLAY_ONCE);
  }

  /* True while the voice plays or has a clip waiting. */
  bool playing(uint8_t voice = 0) const { return velbrin_player_busy(&player_, voice) != 0; }

  /* Ends the voice's clip with a short ramp to mid-scale, without a click. */
  void stop(uint8_t voice = 0) { velbrin_player_stop(&player_, voice); }

  /* 128 (VELBRIN_PLAYER_FULL_VOLUME) plays as recorded, 0 mutes, up to 255 amplifies. */
  void volume(uint8_t level, uint8_t voice = 0) {
    velbrin_player_set_volume(&player_, voice, level);
  }

  /* How many voices play at once: VELBRIN_PLAYER_VOICES, numbered from 0. */
  static constexpr uint8_t voices = VELBRIN_PLAYER_VOICES;

  /* The player itself, for everything else velbrin_player.h offers. */
  velbrin_player* player() { return &player_; }

  /* For the sample clock's interrupt only: the output of the previous tick, then the next. */
  uint8_t output() const { return velbrin_player_output(&player_); }
  void tick() { velbrin_player_tick(&player_); }

 private:
  velbrin_player player_;
};

extern VelbrinPlayer Velbrin;

#endif /* VELBRIN_ARDUINO_H */
