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
    # One second of an 8-bit mono 8 kHz WAV: a rising tone.
    samples = (0...8000).map { |i| (128 + 100 * Math.sin(i * 0.05)).round }.pack("C*")
    header = ["RIFF", 36 + samples.bytesize, "WAVE", "fmt ", 16, 1, 1, 8000, 8000, 1, 8,
              "data", samples.bytesize].pack("a4Va4a4VvvVVvva4V")
    (testpath/"tone.wav").binwrite(header + samples)
    ENV["SOURCE_DATE_EPOCH"] = "1700000000"
    system bin/"velbrin-cli", "--quiet", "-t", "adpcm.h", "tone.wav"
    assert_match "flash unsigned char", (testpath/"adpcm_tone.h").binread
  end
end
