#!/usr/bin/python3
"""The page's API (window.velbrin) in Debian's headless chromium.

api_test.py PAGE_FOLDER, with VELBRIN_CLI naming the velbrin-cli to compare with. What a script
on the page gets must be what the run writes: the preview's decoded samples are the written
.out's, whatever the recording and the settings, and an 8-bit WAV's files are velbrin-cli's.
"""
import io
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import page_driver  # noqa: E402

SOURCE = page_driver.SOURCE
HELLO = SOURCE / "examples/hello.wav"
VOICE = pathlib.Path("/usr/share/sounds/alsa/Front_Center.wav")
OGG = pathlib.Path("/usr/share/sounds/freedesktop/stereo/complete.oga")
DATE = 1204898700

PAGE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else SOURCE / "build-web/web")
CLI = pathlib.Path(os.environ.get("VELBRIN_CLI", SOURCE / "build/cli/velbrin-cli"))

# The preview and the run of one recording at one setting, side by side.
PREVIEW_AND_RUN = """
const recording = await velbrin.read(args.bytes, args.fileName);
const options = { ...args.options, name: "clip", outputs: ["out"], date: args.date };
const preview = await velbrin.preview(recording, options);
const files = await velbrin.convert(args.bytes, { ...options, fileName: args.fileName });
return { decoded: preview.decoded, out: files["clip.out"] };
"""


def samples_of(listening_copy):
    with wave.open(io.BytesIO(listening_copy)) as copy:
        return copy.readframes(copy.getnframes())


class ApiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="velbrin-api-test-"))
        cls.stereo = cls.work / "stereo.wav"
        subprocess.run(["sox", str(VOICE), "-b", "16", "-c", "2", "-r", "44100", str(cls.stereo),
                        "trim", "0", "1.2"], check=True)
        # Silence either side of the clip, for trimming.
        cls.padded = cls.work / "padded.wav"
        subprocess.run(["sox", str(HELLO), str(cls.padded), "vol", "0.3", "pad", "0.2", "0.3"],
                       check=True)
        cls.stack = __import__("contextlib").ExitStack()
        cls.address = cls.stack.enter_context(page_driver.served(PAGE))
        cls.driver = cls.stack.enter_context(page_driver.browser(cls.work))
        page_driver.open_page(cls.driver, cls.address, "en")

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def call(self, expression, **arguments):
        return page_driver.call_api(self.driver, expression, **arguments)

    def test_the_options_table_is_the_command_lines(self):
        # Each choice the page offers takes the values --help lists for the same option.
        table = self.call("return await velbrin.options();")["value"]
        help_text = subprocess.run([CLI, "--help"], capture_output=True, text=True,
                                   env={**os.environ, "LANGUAGE": "en", "COLUMNS": "200"},
                                   check=True).stdout
        choices = {row["option"]: row["choices"] for row in table if row["value"] == "choice"}
        self.assertEqual(set(choices), {"--ratio", "--encoder", "--filter", "--text-encoding",
                                        "--storage"})
        for option, names in choices.items():
            self.assertIn(f"{option} {'|'.join(names)}", help_text)
        self.assertLessEqual({"trim", "normalize", "storage", "filter"},
                             {row["key"] for row in table})

    def test_the_preview_decodes_what_the_run_writes(self):
        recordings = [HELLO, VOICE, self.stereo, OGG, self.padded]
        settings = [
            {"ratio": ratio, "encoder": encoder, "trim": shaped, "normalize": shaped}
            for ratio in ("8:4", "8:2")
            for encoder in ("standard", "optimal")
            for shaped in (False, True)
        ] + [{"ratio": "8:4", "encoder": "optimal", "filter": "on"}]
        for recording in recordings:
            for options in settings:
                with self.subTest(recording=recording.name, **options):
                    answer = self.call(PREVIEW_AND_RUN, bytes=recording.read_bytes(),
                                       fileName=recording.name, options=options, date=DATE)
                    self.assertNotIn("error", answer)
                    self.assertEqual(answer["value"]["decoded"], samples_of(answer["value"]["out"]))

    def test_trim_normalize_storage_and_filter_give_the_command_lines_files(self):
        cases = [
            ({"trim": True}, ["--trim"]),
            ({"normalize": True, "encoder": "optimal"}, ["--normalize", "-e", "optimal"]),
            ({"trim": True, "normalize": True, "storage": "progmem"},
             ["--trim", "--normalize", "--storage", "progmem"]),
            ({"storage": "sdcc", "ratio": "8:2"}, ["--storage", "sdcc", "-r", "8:2"]),
            ({"filter": "auto", "encoder": "optimal"}, ["--filter", "auto", "-e", "optimal"]),
            ({"filter": "on", "ratio": "8:2"}, ["--filter", "on", "-r", "8:2"]),
        ]
        for options, arguments in cases:
            with self.subTest(arguments=arguments):
                answer = self.call(
                    "return await velbrin.convert(args.bytes, args.options);",
                    bytes=self.padded.read_bytes(),
                    options={**options, "name": "padded", "outputs": ["adpcm.h", "out"],
                             "date": DATE})
                self.assertNotIn("error", answer)
                self.assertEqual(answer["value"], self.cli_files(arguments))

    def test_a_date_past_2038_dates_the_headers_as_the_command_line_does(self):
        # 32-bit seconds end on 2038-01-19 03:14:07; the page's own time_t is that size.
        for date in (2147483647, 2147483648, 4107542400, 253402300799):
            with self.subTest(date=date):
                answer = self.call(
                    "return await velbrin.convert(args.bytes, args.options);",
                    bytes=self.padded.read_bytes(),
                    options={"name": "padded", "outputs": ["adpcm.h", "out"], "date": date})
                self.assertNotIn("error", answer)
                self.assertEqual(answer["value"], self.cli_files([], date=date))
        bank = self.call(
            "return await velbrin.bank([{name: 'hello.wav', bytes: args.bytes}], args.options);",
            bytes=HELLO.read_bytes(), options={"name": "b", "date": 4107542400})
        self.assertNotIn("error", bank)
        refused = self.call("return await velbrin.convert(args.bytes, args.options);",
                            bytes=HELLO.read_bytes(), options={"name": "x", "date": 253402300800})
        said = subprocess.run([str(CLI), "-d", str(self.work), str(HELLO)], capture_output=True,
                              text=True, env={**os.environ, "LC_ALL": "C.UTF-8",
                                              "SOURCE_DATE_EPOCH": "253402300800"})
        self.assertEqual(said.returncode, 2)
        self.assertIn(refused.get("error", "no error"), said.stderr)

    def test_a_name_the_command_line_refuses_is_refused_with_its_words(self):
        cases = [
            ("a/b", "a/b"),
            ("../../x", "../../x"),
            ("..", ".."),
            ("a\nb", "a\nb"),
            ("a\0b", "a\nb"),  # no argument holds a NUL: the same problem as a line feed
            ("a\u2028b", "a\u2028b"),
            ("", ""),
        ]
        for name, typed in cases:
            with self.subTest(name=name):
                answer = self.call(
                    "return await velbrin.convert(args.bytes, args.options);",
                    bytes=HELLO.read_bytes(), options={"name": name, "date": DATE})
                refusal = subprocess.run(
                    [str(CLI), "--name", typed, "-d", str(self.work), str(HELLO)],
                    capture_output=True, text=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
                self.assertNotEqual(refusal.returncode, 0)
                self.assertIn("error", answer)
                self.assertIn(answer["error"], refusal.stderr)

    def test_options_are_checked_by_the_command_lines_rules(self):
        convert = "return await velbrin.convert(args.bytes, args.options);"
        bank = "return await velbrin.bank([{name: 'hello.wav', bytes: args.bytes}], args.options);"
        refused = [
            (bank, {"name": "b", "flashBudget": -5}, '"-5" is not a number of bytes'),
            (bank, {"name": "b", "flashBudget": 1e30}, '"1e+30" is not a number of bytes'),
            (bank, {"name": "b", "flashBudget": 2.5}, '"2.5" is not a number of bytes'),
            (bank, {"name": "b", "flashBudget": "18446744073709551616"}, "is out of range"),
            (bank, {"name": "b", "flashBudget": 4096, "ratio": "8:2"}, "give no ratio with it"),
            (bank, {"name": "b", "far": True, "storage": "const"}, "give no storage with it"),
            (bank, {"name": 5}, "name: a text is wanted"),
            ("return await velbrin.bank([], {name: 'b'});", {}, "at least one recording"),
            ("return await velbrin.convert(args.bytes, {...args.options, date: NaN});", {},
             'SOURCE_DATE_EPOCH="NaN" is not a time'),
            (convert, {"date": 2.5}, 'SOURCE_DATE_EPOCH="2.5" is not a time'),
            (convert, {"date": -1}, 'SOURCE_DATE_EPOCH="-1" is not a time'),
            (convert, {"outputs": ["bogus"]}, 'unknown output "bogus"'),
            (convert, {"outputs": 7}, "outputs: a list of outputs is wanted"),
            (convert, {"ratio": 5}, "ratio: 5 is not one of 8:4, 8:2"),
            (convert, {"encoder": "best"}, "encoder: best is not one of"),
            (convert, {"debug": "yes"}, "debug: true or false is wanted"),
        ]
        for script, options, said in refused:
            with self.subTest(options=options):
                answer = self.call(script, bytes=HELLO.read_bytes(),
                                   options={"name": "hello", **options})
                self.assertIn(said, answer.get("error", ""))
        taken = [
            (convert, {"outputs": "all"}, 9),
            (convert, {"outputs": ["adpcm_.h", "out"]}, 2),
            (convert, {"outputs": "adpcm.h,out"}, 2),
            (convert, {"outputs": []}, 0),
            (bank, {"name": "b", "flashBudget": "4096"}, 2),
        ]
        for script, options, files in taken:
            with self.subTest(options=options):
                answer = self.call(script, bytes=HELLO.read_bytes(),
                                   options={"name": "hello", "date": DATE, **options})
                self.assertNotIn("error", answer)
                self.assertEqual(len(answer["value"]), files)

    def cli_files(self, arguments, date=DATE):
        folder = pathlib.Path(tempfile.mkdtemp(dir=self.work))
        subprocess.run([str(CLI), "-q", "-d", str(folder), "-t", "adpcm.h", "-t", "out",
                        *arguments, str(self.padded)], check=True,
                       env={**os.environ, "SOURCE_DATE_EPOCH": str(date), "LC_ALL": "C.UTF-8"})
        return {path.name: path.read_bytes() for path in folder.iterdir()}


if __name__ == "__main__":
    unittest.main(verbosity=2)
