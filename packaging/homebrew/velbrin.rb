# Homebrew formula for Velbrin's command line, the importer and the firmware sources on macOS. The
# macOS build is untested on a Mac: its portable POSIX paths are built and tested on Linux with
# clang and libc++ (VELBRIN_PORTABLE_POSIX). When a release is published, url and sha256 name
# its source tarball.
class Velbrin < Formula
  desc "ADPCM sound clips as C headers for 8-bit microcontrollers"
  homepage "https://example.org/velbrin"
  url "https://example.org/velbrin/velbrin-1.2.0.tar.gz"
  sha256 "0000000000000000000000000000000000000000000000000000000000000000"

  depends_on "cli11" => :build
  depends_on "cmake" => :build
  depends_on "ninja" => :build
  depends_on "pkg-config" => :build
  depends_on "gettext"
  depends_on "libogg"
  depends_on "libsndfile"
  depends_on "libsoxr"
  depends_on "libvorbis"

  def install
    system "cmake", "-S", ".", "-B", "build", "-G", "Ninja",
           "-DVELBRIN_BUILD_UI=OFF", "-DVELBRIN_BUILD_TESTS=OFF", "-DVELBRIN_BUILD_BENCH=OFF",
           *std_cmake_args
    system "cmake", "--build", "build"
    system "cmake", "--install", "build"
  end

  test do
    # A WAV of one second of a tone: 8-bit at 8 kHz, which the program reads itself, and 16-bit
    # at 16 kHz, which the importer converts.
    wav = lambda do |rate, bits, samples|
      data = samples.pack(bits == 8 ? "C*" : "s<*")
      ["RIFF", 36 + data.bytesize, "WAVE", "fmt ", 16, 1, 1, rate, rate * bits / 8, bits / 8, bits,
       "data", data.bytesize].pack("a4Va4a4VvvVVvva4V") + data
    end
    tone = (0...8000).map { |i| (128 + 100 * Math.sin(i * 0.05)).round }
    wide = (0...16000).map { |i| (20000 * Math.sin(i * 0.025)).round }
    (testpath/"tone.wav").binwrite(wav.call(8000, 8, tone))
    (testpath/"wide.wav").binwrite(wav.call(16000, 16, wide))
    ENV["SOURCE_DATE_EPOCH"] = "1700000000"
    system bin/"velbrin-cli", "--quiet", "-t", "adpcm.h", "tone.wav", "wide.wav"
    assert_match "flash unsigned char", (testpath/"adpcm_tone.h").binread
    assert_match "flash unsigned char", (testpath/"adpcm_wide.h").binread
  end
end
