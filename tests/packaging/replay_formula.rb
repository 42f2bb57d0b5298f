# Replays a Homebrew formula's install and test blocks on Linux, as `brew install
# --build-from-source` and `brew test` run them, with just enough of Homebrew's Formula class for
# them: its `system` lines run in the unpacked source, std_cmake_args are Homebrew's, and the
# test block runs in a scratch folder against the installed prefix.
#   ruby replay_formula.rb FORMULA SOURCE PREFIX TESTPATH [CMAKE ARGUMENT...]
# The extra CMake arguments stand for what Homebrew's macOS environment would choose by itself.
require "pathname"

class Formula
  class << self
    attr_reader :dependencies

    def desc(*) = nil
    def homepage(*) = nil
    def url(*) = nil
    def sha256(*) = nil

    def depends_on(dependency)
      (@dependencies ||= []) << dependency
    end

    def test(&block)
      @test_block = block
    end

    attr_reader :test_block
  end

  attr_reader :prefix, :testpath

  def initialize(prefix, testpath, extra_cmake_args)
    @prefix = Pathname(prefix)
    @testpath = Pathname(testpath)
    @extra_cmake_args = extra_cmake_args
  end

  def bin = prefix/"bin"

  # What Homebrew passes every CMake build (Library/Homebrew/formula.rb), for this prefix.
  def std_cmake_args
    ["-DCMAKE_INSTALL_PREFIX=#{prefix}", "-DCMAKE_INSTALL_LIBDIR=lib", "-DCMAKE_BUILD_TYPE=Release",
     "-DCMAKE_FIND_FRAMEWORK=LAST", "-DCMAKE_VERBOSE_MAKEFILE=ON", "-Wno-dev",
     "-DBUILD_TESTING=OFF", *@extra_cmake_args]
  end

  def system(*args)
    puts "==> #{args.join(" ")}"
    Kernel.system(*args.map(&:to_s), out: File::NULL) || raise("failed: #{args.join(" ")}")
  end

  def assert_match(pattern, text)
    raise "#{pattern.inspect} not found" unless text.match?(pattern)
  end

  def run_test
    Dir.chdir(testpath) { instance_exec(&self.class.test_block) }
  end
end

formula_file, source, prefix, testpath, *extra = ARGV
load formula_file
formula_class = Object.const_get(File.basename(formula_file, ".rb").capitalize)
formula = formula_class.new(prefix, testpath, extra)
Dir.chdir(source) { formula.install }
formula.run_test
puts "#{File.basename(formula_file)}: built, installed and tested"
