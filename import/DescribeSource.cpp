#include "import/DescribeSource.h"

#include <sndfile.h>

#include <array>
#include <string_view>

namespace velbrin {
namespace {

struct FormatName {
  int format;
  std::string_view name;
};

// Containers worth naming; the WAV family is the default and stays unnamed, and Ogg and MPEG
// are named by their encoding below.
constexpr std::array kContainerNames{
    FormatName{SF_FORMAT_FLAC, "FLAC"},
    FormatName{SF_FORMAT_AIFF, "AIFF"},
    FormatName{SF_FORMAT_CAF, "CAF"},
    FormatName{SF_FORMAT_AU, "AU"},
};

constexpr std::array kEncodingNames{
    FormatName{SF_FORMAT_PCM_S8, "8-bit"},        FormatName{SF_FORMAT_PCM_U8, "8-bit"},
    FormatName{SF_FORMAT_PCM_16, "16-bit"},       FormatName{SF_FORMAT_PCM_24, "24-bit"},
    FormatName{SF_FORMAT_PCM_32, "32-bit"},       FormatName{SF_FORMAT_FLOAT, "32-bit float"},
    FormatName{SF_FORMAT_DOUBLE, "64-bit float"}, FormatName{SF_FORMAT_ULAW, "u-law"},
    FormatName{SF_FORMAT_ALAW, "A-law"},          FormatName{SF_FORMAT_IMA_ADPCM, "IMA ADPCM"},
    FormatName{SF_FORMAT_MS_ADPCM, "MS ADPCM"},   FormatName{SF_FORMAT_GSM610, "GSM 6.10"},
    FormatName{SF_FORMAT_VORBIS, "Vorbis"},       FormatName{SF_FORMAT_OPUS, "Opus"},
    FormatName{SF_FORMAT_MPEG_LAYER_I, "MP1"},    FormatName{SF_FORMAT_MPEG_LAYER_II, "MP2"},
    FormatName{SF_FORMAT_MPEG_LAYER_III, "MP3"},
};

struct SampleBits {
  int format;
  std::uint32_t bits;
};

// The uncompressed encodings, whose samples have a depth of their own.
constexpr std::array kSampleBits{
    SampleBits{SF_FORMAT_PCM_S8, 8},  SampleBits{SF_FORMAT_PCM_U8, 8},
    SampleBits{SF_FORMAT_PCM_16, 16}, SampleBits{SF_FORMAT_PCM_24, 24},
    SampleBits{SF_FORMAT_PCM_32, 32}, SampleBits{SF_FORMAT_FLOAT, 32},
    SampleBits{SF_FORMAT_DOUBLE, 64},
};

template <std::size_t N>
std::string_view NameOf(int format, const std::array<FormatName, N>& names) {
  for (const FormatName& entry : names) {
    if (entry.format == format) {
      return entry.name;
    }
  }
  return {};
}

void AppendWord(std::string& text, std::string_view word) {
  if (word.empty()) {
    return;
  }
  if (!text.empty()) {
    text += ' ';
  }
  text += word;
}

}  // namespace

std::string DescribeSource(const SourceFormat& source) {
  std::string text;
  AppendWord(text, NameOf(source.format & SF_FORMAT_TYPEMASK, kContainerNames));
  AppendWord(text, NameOf(source.format & SF_FORMAT_SUBMASK, kEncodingNames));
  if (!text.empty()) {
    text += ", ";
  }
  text += std::to_string(source.channels) + (source.channels == 1 ? " channel, " : " channels, ");
  text += std::to_string(source.sampleRate) + " Hz";
  return text;
}

std::uint32_t SourceBits(const SourceFormat& source) {
  const int encoding = source.format & SF_FORMAT_SUBMASK;
  for (const SampleBits& entry : kSampleBits) {
    if (entry.format == encoding) {
      return entry.bits;
    }
  }
  return 0;
}

bool IsEightBitPcm(const SourceFormat& source) {
  const int encoding = source.format & SF_FORMAT_SUBMASK;
  return encoding == SF_FORMAT_PCM_S8 || encoding == SF_FORMAT_PCM_U8;
}

}  // namespace velbrin
