// The firmware player on the host, four voices, against the decoder playing the same bytes alone:
// what each tick gives, stopping, queueing, loops, mixing and the hand-over of requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/velbrin_player.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Packed codes of either ratio; the decoder decodes any bytes, so a deterministic noise will do.
struct Clip {
  velbrin_ratio ratio;
  std::uint8_t valpred;
  Bytes packed;

  std::size_t Samples() const { return packed.size() * (ratio == VELBRIN_RATIO_8_2 ? 4 : 2); }
};

Clip MakeClip(velbrin_ratio ratio, std::size_t bytes, std::uint32_t seed) {
  Clip clip{ratio, static_cast<std::uint8_t>(seed * 37 + 90), {}};
  for (std::size_t i = 0; i < bytes; ++i) {
    seed = seed * 1103515245u + 12345u;
    clip.packed.push_back(static_cast<std::uint8_t>(seed >> 16));
  }
  return clip;
}

void Init(velbrin_decoder* decoder, const Clip& clip) {
  velbrin_decoder_init(decoder, clip.ratio, clip.packed.data(),
                       static_cast<std::uint16_t>(clip.packed.size()), clip.valpred);
}

Bytes Decode(const Clip& clip) {
  velbrin_decoder decoder;
  Init(&decoder, clip);
  Bytes samples;
  while (!velbrin_decoder_done(&decoder)) {
    samples.push_back(velbrin_decoder_next(&decoder));
  }
  return samples;
}

class Player : public ::testing::Test {
 protected:
  void SetUp() override { velbrin_player_init(&player_); }

  void Start(std::uint8_t voice, const Clip& clip, velbrin_play_mode mode = VELBRIN_PLAY_ONCE) {
    Init(&velbrin_player_prepare(&player_, voice)->decoder, clip);
    velbrin_player_start(&player_, voice, mode);
  }

  void Queue(std::uint8_t voice, const Clip& clip) {
    Init(&velbrin_player_prepare_next(&player_, voice)->decoder, clip);
    velbrin_player_queue(&player_, voice, VELBRIN_PLAY_ONCE);
  }

  // What the output register gets over `count` periods: the interrupt writes the sample the
  // previous tick mixed, then ticks. Wherever the light tick may run it runs, beside the full tick
  // on a copy of the player, and both must leave every byte alike.
  Bytes Run(std::size_t count) {
    Bytes written;
    for (std::size_t i = 0; i < count; ++i) {
      written.push_back(velbrin_player_output(&player_));
      if (velbrin_player_may_tick_light(&player_)) {
        ++light_ticks_;
        velbrin_player full;
        std::memcpy(&full, &player_, sizeof full);
        const std::uint8_t expected = velbrin_player_tick(&full);
        EXPECT_EQ(velbrin_player_tick_light(&player_), expected) << "tick " << i;
        EXPECT_EQ(std::memcmp(&full, &player_, sizeof full), 0) << "tick " << i;
      } else {
        const std::uint8_t mixed = velbrin_player_tick(&player_);
        EXPECT_EQ(mixed, velbrin_player_output(&player_));
      }
    }
    return written;
  }

  velbrin_player player_;
  std::size_t light_ticks_ = 0;
};

// One voice at full volume playing a single array, the common case, ticks light but where it takes
// the request and where its codes run out.
TEST_F(Player, OneVoiceTicksLightButWhereItStartsAndEnds) {
  const Clip clip = MakeClip(VELBRIN_RATIO_8_4, 40, 3);
  Start(0, clip);
  const std::size_t ticks = clip.Samples() + 100;
  Run(ticks);
  EXPECT_EQ(light_ticks_, ticks - 2);
}

TEST_F(Player, PlaysAClipAsDecodedOnePeriodLateThenRestsAtMidScale) {
  for (const velbrin_ratio ratio : {VELBRIN_RATIO_8_4, VELBRIN_RATIO_8_2}) {
    velbrin_player_init(&player_);
    const Clip clip = MakeClip(ratio, 50, 3);
    Start(0, clip);
    EXPECT_TRUE(velbrin_player_busy(&player_, 0));
    const Bytes written = Run(clip.Samples() + 1);
    Bytes expected = Decode(clip);
    expected.insert(expected.begin(), VELBRIN_PLAYER_MID_SCALE);
    EXPECT_EQ(written, expected) << "ratio " << ratio;
    Run(1);
    EXPECT_FALSE(velbrin_player_busy(&player_, 0));
    EXPECT_EQ(Run(200).back(), VELBRIN_PLAYER_MID_SCALE);
  }
}

// The ramp never moves by more than its step, always towards mid-scale, and gets there.
void ExpectRampFrom(std::uint8_t level, const Bytes& after) {
  const std::size_t longest = 128 / VELBRIN_PLAYER_RAMP_STEP + 1;
  ASSERT_GE(after.size(), longest);
  for (const std::uint8_t next : after) {
    EXPECT_LE(std::abs(next - level), VELBRIN_PLAYER_RAMP_STEP);
    EXPECT_LE(std::abs(next - VELBRIN_PLAYER_MID_SCALE),
              std::abs(level - VELBRIN_PLAYER_MID_SCALE));
    level = next;
  }
  EXPECT_EQ(after[longest - 1], VELBRIN_PLAYER_MID_SCALE);
}

TEST_F(Player, StopRampsToMidScaleWithoutAJump) {
  // Zero codes hold the start predictor: levels far below and above mid-scale, long ramps.
  for (const std::uint8_t level : {std::uint8_t{10}, std::uint8_t{250}, std::uint8_t{129}}) {
    velbrin_player_init(&player_);
    const Clip clip{VELBRIN_RATIO_8_4, level, Bytes(400, 0)};
    Start(0, clip);
    Run(21);
    velbrin_player_stop(&player_, 0);
    const Bytes after = Run(41);
    EXPECT_EQ(after[0], level) << "the sample mixed before the stop";
    ExpectRampFrom(level, Bytes(after.begin() + 1, after.end()));
    EXPECT_FALSE(velbrin_player_busy(&player_, 0));
  }
}

TEST_F(Player, AQueuedClipFollowsWithoutAGap) {
  const Clip first = MakeClip(VELBRIN_RATIO_8_4, 20, 1);
  const Clip second = MakeClip(VELBRIN_RATIO_8_2, 15, 2);
  Start(0, first);
  Run(5);
  Queue(0, second);
  const Bytes written = Run(first.Samples() + second.Samples() - 4);
  Bytes expected = Decode(first);
  expected.erase(expected.begin(), expected.begin() + 4);
  const Bytes next = Decode(second);
  expected.insert(expected.end(), next.begin(), next.end());
  EXPECT_EQ(written, expected);
}

TEST_F(Player, AQueuedClipOnASilentVoiceStartsAtOnce) {
  const Clip clip = MakeClip(VELBRIN_RATIO_8_4, 10, 4);
  Queue(1, clip);
  Bytes written = Run(clip.Samples() + 1);
  written.erase(written.begin());
  EXPECT_EQ(written, Decode(clip));
}

struct LoopCase {
  std::uint32_t start;
  std::uint32_t end;  // 0: the clip's end
};

class PlayerLoop : public Player, public ::testing::WithParamInterface<LoopCase> {};

// A loop plays the first pass to the loop's end, then the loop again and again, each pass
// exactly the first pass's samples.
TEST_P(PlayerLoop, RepeatsTheFirstPassExactly) {
  const Clip clip = MakeClip(VELBRIN_RATIO_8_4, 30, 5);
  const Bytes decoded = Decode(clip);
  const LoopCase loop = GetParam();
  const std::size_t end = loop.end == 0 ? decoded.size() : loop.end;
  velbrin_player_request* request = velbrin_player_prepare(&player_, 2);
  Init(&request->decoder, clip);
  if (loop.start != 0 || loop.end != 0) {
    velbrin_player_set_loop(request, loop.start, loop.end);
  }
  velbrin_player_start(&player_, 2, VELBRIN_PLAY_LOOP);
  Bytes expected(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(end));
  for (int pass = 0; pass < 3; ++pass) {
    expected.insert(expected.end(), decoded.begin() + loop.start,
                    decoded.begin() + static_cast<std::ptrdiff_t>(end));
  }
  Bytes written = Run(expected.size() + 1);
  written.erase(written.begin());
  EXPECT_EQ(written, expected);
  EXPECT_TRUE(velbrin_player_busy(&player_, 2));
}

INSTANTIATE_TEST_SUITE_P(Loops, PlayerLoop,
                         ::testing::Values(LoopCase{0, 0}, LoopCase{0, 17}, LoopCase{5, 40},
                                           LoopCase{33, 0}, LoopCase{59, 60}));

// A bank's clip in pieces: the loop's return takes the piece it began in, not the one it ended in.
const Clip kPieces = MakeClip(VELBRIN_RATIO_8_2, 21, 12);
constexpr std::uint16_t kPieceLengths[] = {7, 5, 9};

void LookUpPiece(std::uint16_t index, velbrin_piece* piece) {
  std::size_t begin = 0;
  for (std::uint16_t i = 0; i < index; ++i) {
    begin += kPieceLengths[i];
  }
  piece->bytes = kPieces.packed.data() + begin;
  piece->byte_count = kPieceLengths[index];
}

TEST_F(Player, ALoopAcrossPiecesReturnsToThePieceItBeganIn) {
  constexpr std::uint32_t kStart = 10;  // in the first piece (28 samples)
  constexpr std::uint32_t kEnd = 70;    // in the third (from 48 on)
  velbrin_player_request* request = velbrin_player_prepare(&player_, 1);
  velbrin_decoder_init_pieces(&request->decoder, kPieces.ratio, LookUpPiece, 0, 3, kPieces.valpred);
  velbrin_player_set_loop(request, kStart, kEnd);
  velbrin_player_start(&player_, 1, VELBRIN_PLAY_LOOP);
  const Bytes decoded = Decode(kPieces);  // the same bytes as one array
  Bytes expected(decoded.begin(), decoded.begin() + kEnd);
  for (int pass = 0; pass < 2; ++pass) {
    expected.insert(expected.end(), decoded.begin() + kStart, decoded.begin() + kEnd);
  }
  Bytes written = Run(expected.size() + 1);
  written.erase(written.begin());
  EXPECT_EQ(written, expected);
}

// 128 plus each voice's offset at its volume, rounded towards zero, saturated.
std::uint8_t Mix(const std::vector<Bytes>& voices, const std::vector<int>& volumes,
                 std::size_t at) {
  int mixed = VELBRIN_PLAYER_MID_SCALE;
  for (std::size_t v = 0; v < voices.size(); ++v) {
    mixed += (voices[v][at] - VELBRIN_PLAYER_MID_SCALE) * volumes[v] / VELBRIN_PLAYER_FULL_VOLUME;
  }
  return static_cast<std::uint8_t>(std::clamp(mixed, 0, 255));
}

TEST_F(Player, MixesVoicesAtTheirVolumesSaturating) {
  const std::vector<std::vector<int>> cases = {
      {128, 128}, {64, 200}, {0, 255}, {255, 255, 255, 255}, {128, 1, 77, 128}};
  for (const std::vector<int>& volumes : cases) {
    velbrin_player_init(&player_);
    std::vector<Clip> clips;  // the voices read them while they play
    std::vector<Bytes> decoded;
    for (std::uint8_t v = 0; v < volumes.size(); ++v) {
      clips.push_back(MakeClip(v % 2 ? VELBRIN_RATIO_8_2 : VELBRIN_RATIO_8_4, 40, 11 + v));
      decoded.push_back(Decode(clips.back()));
    }
    for (std::uint8_t v = 0; v < volumes.size(); ++v) {
      velbrin_player_set_volume(&player_, v, static_cast<std::uint8_t>(volumes[v]));
      Start(v, clips[v]);
    }
    const Bytes written = Run(81);
    for (std::size_t i = 0; i < 80; ++i) {
      ASSERT_EQ(written[i + 1], Mix(decoded, volumes, i)) << "sample " << i;
    }
  }
}

TEST_F(Player, FourVoicesAtFullVolumeSaturateRatherThanWrap) {
  Clip high = MakeClip(VELBRIN_RATIO_8_4, 10, 1);
  high.packed.assign(10, 0x77);  // every code raises the predictor
  for (std::uint8_t v = 0; v < 4; ++v) {
    Start(v, high);
  }
  const Bytes written = Run(21);
  EXPECT_EQ(written.back(), 255);
}

// The orders in which `main` may make requests between two ticks, and what the voice then does.
TEST_F(Player, RequestsBetweenTwoTicksTakeEffectInTheOrderMade) {
  const Clip clip = MakeClip(VELBRIN_RATIO_8_4, 10, 6);
  const Clip other = MakeClip(VELBRIN_RATIO_8_4, 10, 7);
  const std::uint8_t firstOfClip = Decode(clip)[0];
  const std::uint8_t firstOfOther = Decode(other)[0];

  Start(0, clip);
  velbrin_player_stop(&player_, 0);
  EXPECT_FALSE(velbrin_player_busy(&player_, 0)) << "a stop cancels a start not yet taken";
  EXPECT_EQ(Run(2).back(), VELBRIN_PLAYER_MID_SCALE);

  velbrin_player_stop(&player_, 0);
  Start(0, clip);
  EXPECT_EQ(Run(2).back(), firstOfClip) << "a start after a stop plays";

  Start(0, clip);
  Queue(0, other);
  Bytes both = Run(clip.Samples() + other.Samples() + 1);
  both.erase(both.begin());
  Bytes expected = Decode(clip);
  const Bytes next = Decode(other);
  expected.insert(expected.end(), next.begin(), next.end());
  EXPECT_EQ(both, expected) << "a start and a queue before a tick play one after the other";

  Start(0, clip);
  Queue(0, other);
  Queue(0, clip);
  Run(clip.Samples() + 1);
  EXPECT_EQ(velbrin_player_output(&player_), firstOfClip)
      << "queueing again replaces a queued clip not begun";
  Run(clip.Samples() + 1);
  EXPECT_FALSE(velbrin_player_busy(&player_, 0));

  Start(0, clip);
  Run(5);
  Start(0, other);
  EXPECT_EQ(Run(2).back(), firstOfOther) << "a start replaces the clip playing";
}

TEST_F(Player, VolumeTakesEffectAtTheNextTick) {
  const Clip clip = MakeClip(VELBRIN_RATIO_8_4, 20, 8);
  const Bytes decoded = Decode(clip);
  Start(0, clip);
  Run(11);
  velbrin_player_set_volume(&player_, 0, 0);
  EXPECT_EQ(Run(2), (Bytes{decoded[10], VELBRIN_PLAYER_MID_SCALE}));
}

// A player followed by bytes that a write past its voices would change.
struct GuardedPlayer {
  velbrin_player player;
  std::array<std::uint8_t, sizeof(velbrin_voice)> after;
};

// Voice numbers past the last write nothing outside the player and change no voice's playing.
TEST(PlayerVoiceNumbers, OutOfRangeOnesLeaveEveryVoiceAsItIs) {
  const Clip clip = MakeClip(VELBRIN_RATIO_8_4, 10, 9);
  for (const std::uint8_t voice : {std::uint8_t{VELBRIN_PLAYER_VOICES}, std::uint8_t{255}}) {
    GuardedPlayer guarded{};
    guarded.after.fill(0xa5);
    velbrin_player* const player = &guarded.player;
    velbrin_player_init(player);
    const std::array<std::uint8_t, sizeof(velbrin_player)> before = [&] {
      std::array<std::uint8_t, sizeof(velbrin_player)> bytes{};
      std::memcpy(bytes.data(), player, bytes.size());
      return bytes;
    }();
    velbrin_player_set_volume(player, voice, 200);
    velbrin_player_stop(player, voice);
    velbrin_player_start(player, voice, VELBRIN_PLAY_LOOP);
    velbrin_player_queue(player, voice, VELBRIN_PLAY_ONCE);
    EXPECT_EQ(std::memcmp(before.data(), player, before.size()), 0) << "voice " << int{voice};
    EXPECT_EQ(velbrin_player_busy(player, voice), 0);

    Init(&velbrin_player_prepare(player, voice)->decoder, clip);
    velbrin_player_set_loop(velbrin_player_prepare_next(player, voice), 3, 7);
    Init(&velbrin_player_prepare_next(player, voice)->decoder, clip);
    velbrin_player_start(player, voice, VELBRIN_PLAY_ONCE);
    velbrin_player_queue(player, voice, VELBRIN_PLAY_ONCE);
    for (int tick = 0; tick < 4; ++tick) {
      EXPECT_EQ(velbrin_player_tick(player), VELBRIN_PLAYER_MID_SCALE) << "voice " << int{voice};
    }
    for (std::uint8_t v = 0; v < VELBRIN_PLAYER_VOICES; ++v) {
      EXPECT_EQ(velbrin_player_busy(player, v), 0);
    }
    EXPECT_TRUE(std::all_of(guarded.after.begin(), guarded.after.end(),
                            [](std::uint8_t byte) { return byte == 0xa5; }));
  }
}

}  // namespace
