#pragma once

#include <QString>

namespace velbrin::ui {

// Every text the preview window shows, and the main dialog's texts that lead to it. Some take
// arguments (%1, %2) that QString::arg fills in.
enum class PreviewText {
  WindowTitle,
  MenuItem,
  OptimalEncoder,
  OptimalEncoderTip,
  Trim,
  TrimTip,
  Normalize,
  NormalizeTip,
  LaneInput,
  LaneDecoded,
  LaneDifference,
  Seconds,
  SampleCount,
  ArrayBytes,
  RatioFourBit,
  RatioTwoBit,
  EncoderStandard,
  EncoderOptimal,
  SnrTitle,
  SnrDb,
  SnrInfinite,
  SnrAgainstRecording,
  SnrCell,
  ChosenMark,
  Clipped,
  Selection,
  NoRecording,
  Computing,
  PlayInput,
  PlayDecoded,
  Stop,
  KeyHelp,
  NoAudioDevice,
  FormatNotSupported,
  AudioFailed,
};

// The text of `id`, in the program's language.
QString Text(PreviewText id);

}  // namespace velbrin::ui
