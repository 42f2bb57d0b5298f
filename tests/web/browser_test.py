#!/usr/bin/python3
"""The page in Debian's headless chromium, against the command line.

browser_test.py PAGE_FOLDER, with VELBRIN_CLI naming the velbrin-cli to compare with. Each case
opens recordings with the page's own controls, chooses settings, downloads the outputs and
compares them: an 8-bit WAV's files and a bank byte for byte with velbrin-cli's for the same
settings and date, a converted recording by its note, a bad file by its message in both languages.
"""
import io
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import page_driver  # noqa: E402

SOURCE = page_driver.SOURCE
HELLO = SOURCE / "examples/hello.wav"
OGG = pathlib.Path("/usr/share/sounds/freedesktop/stereo/complete.oga")
DATE = 1204898700  # 2008-03-07 14:05 UTC
ALL_OFFERED = ["wav.h", "wav.m", "adpcm.h", "pcm.h", "pcm.m", "adpcm4.h", "out"]

PAGE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else SOURCE / "build-web/web")
CLI = pathlib.Path(os.environ.get("VELBRIN_CLI", SOURCE / "build/cli/velbrin-cli"))


def run_cli(arguments, folder):
    subprocess.run(
        [str(CLI), "-q", "-d", str(folder), *arguments],
        check=True,
        env={**os.environ, "SOURCE_DATE_EPOCH": str(DATE), "LC_ALL": "C.UTF-8"},
    )
    return {path.name: path.read_bytes() for path in folder.iterdir()}


def sox(arguments):
    subprocess.run(["sox", *arguments], check=True)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="velbrin-page-test-"))
        cls.downloads = cls.work / "downloads"
        cls.downloads.mkdir()
        # A 16-bit stereo 44.1 kHz WAV, and a second 8-bit clip for the bank.
        cls.stereo = cls.work / "stereo.wav"
        sox([str(HELLO), "-b", "16", "-c", "2", "-r", "44100", str(cls.stereo)])
        cls.chime = cls.work / "chime.wav"
        sox(["-n", "-b", "8", "-e", "unsigned-integer", "-c", "1", "-r", "8000", str(cls.chime),
             "synth", "0.3", "sine", "660", "vol", "0.5"])
        cls.broken = cls.work / "broken.wav"
        cls.broken.write_bytes(b"RIFF\x04\x00\x00\x00WAVE not a recording at all")
        cls.undecodable = cls.work / "noise.ogg"
        cls.undecodable.write_bytes(bytes(range(256)) * 8)
        cls.empty = cls.work / "empty.wav"
        cls.empty.write_bytes(b"")
        # Longer than a clip, 9 s: as it is, and once converted to 8000/s.
        cls.long = cls.work / "long.wav"
        sox(["-n", "-b", "8", "-e", "unsigned-integer", "-c", "1", "-r", "8000", str(cls.long),
             "synth", "9", "sine", "440", "vol", "0.5"])
        cls.long_converted = cls.work / "long-stereo.wav"
        sox(["-n", "-b", "16", "-c", "2", "-r", "22050", str(cls.long_converted),
             "synth", "9", "sine", "440", "vol", "0.5"])
        # Past 256 MiB (sparse: the page refuses it by its size, unread).
        cls.huge = cls.work / "huge.wav"
        with open(cls.huge, "wb") as huge:
            huge.truncate(256 * 1024 * 1024 + 1)
        # Speech between two seconds of silence, which trimming takes off.
        cls.padded = cls.work / "padded.wav"
        sox([str(HELLO), str(cls.padded), "pad", "2", "2"])
        # Titles the headers cannot carry as they are.
        cls.bell = cls.work / "门铃.wav"
        shutil.copy(HELLO, cls.bell)
        cls.door = cls.work / "door-open.wav"
        shutil.copy(cls.chime, cls.door)
        cls.stack = contextlib_stack = __import__("contextlib").ExitStack()
        cls.address = contextlib_stack.enter_context(page_driver.served(PAGE))
        cls.driver = contextlib_stack.enter_context(page_driver.browser(cls.downloads))

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    # ---- the page's controls ----

    def open_page(self, language="zh_CN"):
        page_driver.open_page(self.driver, self.address, language)

    def element(self, css):
        return self.driver.find_element(By.CSS_SELECTOR, css)

    def open_recordings(self, *paths):
        before = len(self.clip_rows())
        self.element("#open").send_keys("\n".join(str(path) for path in paths))
        self.wait_for(lambda: len(self.clip_rows()) == before + len(paths), timeout=30)
        # Each clip is checked as it is opened: its state says how long it is, or why it fails.
        self.wait_for(lambda: "…" not in self.clip_states(), timeout=60)

    def clip_states(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#clips .clip-state')].map((c) => c.textContent)")

    def clip_rows(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "#clips tbody tr")

    def name_field(self, css_row="tr.current"):
        return self.element(f"#clips {css_row} .clip-name")

    def set_box(self, css, on):
        box = self.element(css)
        if box.is_selected() != on:
            box.click()

    def choose(self, ratio="8:4", encoder="standard", debug=True, utf8=False, outputs=None,
               name=None, storage="", trim=False, normalize=False, filter="off"):
        Select(self.element("#storage")).select_by_value(storage)
        Select(self.element("#filter")).select_by_value(filter)
        self.set_box("#trim", trim)
        self.set_box("#normalize", normalize)
        self.element(f"input[name=ratio][value='{ratio}']").click()
        self.element(f"input[name=encoder][value='{encoder}']").click()
        self.set_box("#debug", debug)
        self.set_box("#utf8", utf8)
        for box in self.driver.find_elements(By.CSS_SELECTOR, "#outputs input"):
            if box.is_enabled():
                self.set_box(f"#outputs input[value='{box.get_attribute('value')}']",
                             box.get_attribute("value") in (outputs or ["adpcm.h", "out"]))
        self.element("input[name=date][value=fixed]").click()
        self.driver.execute_script(
            "document.getElementById('fixed-date').value = arguments[0];",
            time.strftime("%Y-%m-%dT%H:%M", time.gmtime(DATE)))
        if name is not None:
            field = self.name_field()
            field.clear()
            field.send_keys(name)

    def wait_for(self, condition, timeout=120):
        return WebDriverWait(self.driver, timeout).until(lambda driver: condition())

    def message(self):
        return self.element("#message").text

    def press(self, css):
        self.driver.execute_script("document.getElementById('message').textContent = '';")
        self.element(css).click()
        self.wait_for(lambda: self.message() and "busy" not in self.element("#message").get_attribute("class"))
        return self.message()

    def clear_downloads(self):
        for path in self.downloads.iterdir():
            path.unlink()

    def download_each(self):
        self.clear_downloads()
        buttons = self.download_buttons()
        names = [button.text for button in buttons]
        for button in buttons:
            button.click()
        return self.downloaded(names)

    def download_buttons(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "#files button.download")

    def downloaded(self, names):
        def complete():
            present = {path.name for path in self.downloads.iterdir()}
            return set(names) <= present and not any(n.endswith(".crdownload") for n in present)

        self.wait_for(complete, timeout=30)
        return {name: (self.downloads / name).read_bytes() for name in names}

    # ---- the cases ----

    def test_an_eight_bit_wav_gives_the_command_lines_files(self):
        cases = [
            dict(ratio="8:4", encoder="standard", debug=True, utf8=False, outputs=ALL_OFFERED),
            dict(ratio="8:2", encoder="optimal", debug=False, utf8=True,
                 outputs=["adpcm.h", "adpcm4.h", "pcm.h", "out"], name="问候"),
            dict(ratio="8:2", encoder="standard", debug=True, utf8=False,
                 outputs=["wav.m", "adpcm.h"], name="greeting"),
            dict(ratio="8:4", encoder="optimal", debug=True, utf8=False,
                 outputs=["adpcm.h", "pcm.h", "out"], storage="progmem", trim=True, normalize=True),
            dict(ratio="8:4", encoder="standard", debug=True, utf8=False,
                 outputs=["adpcm.h"], storage="avr-gcc"),
            dict(ratio="8:2", encoder="optimal", debug=True, utf8=False,
                 outputs=["adpcm.h", "out"], filter="auto"),
        ]
        for case in cases:
            with self.subTest(**case):
                self.open_page()
                self.open_recordings(HELLO)
                self.choose(**case)
                self.assertTrue(self.press("#encode"))
                page_files = self.download_each()
                arguments = ["-r", case["ratio"], "-e", case["encoder"], "-t",
                             ",".join(case["outputs"]), "--text-encoding",
                             "utf-8" if case["utf8"] else "gbk", str(HELLO)]
                if not case["debug"]:
                    arguments.insert(0, "--no-debug")
                if case.get("name"):
                    arguments[:0] = ["-n", case["name"]]
                if case.get("storage"):
                    arguments[:0] = ["--storage", case["storage"]]
                if case.get("filter"):
                    arguments[:0] = ["--filter", case["filter"]]
                arguments[:0] = [flag for flag in ("--trim", "--normalize") if case.get(flag[2:])]
                folder = self.work / f"cli-{len(list(self.work.glob('cli-*')))}"
                folder.mkdir()
                self.assertEqual(page_files, run_cli(arguments, folder))

    def test_all_outputs_download_as_one_zip_of_the_same_files(self):
        self.open_page()
        self.open_recordings(HELLO)
        self.choose(outputs=ALL_OFFERED)
        self.press("#encode")
        each = self.download_each()
        self.clear_downloads()
        self.element("#download-zip").click()
        archive = self.downloaded(["hello.zip"])["hello.zip"]
        with zipfile.ZipFile(io.BytesIO(archive)) as opened:
            self.assertEqual({name: opened.read(name) for name in opened.namelist()}, each)

    def test_a_bank_is_the_command_lines_bank(self):
        cases = [
            dict(budget="", far=False, ratio="8:4"),
            dict(budget="6000", far=True, ratio="8:4"),
        ]
        for case in cases:
            with self.subTest(**case):
                self.open_page()
                self.open_recordings(HELLO, self.chime)
                self.choose(ratio=case["ratio"])
                self.element("#flash-budget").send_keys(case["budget"])
                self.set_box("#far", case["far"])
                self.press("#make-bank")
                page_files = self.download_each()
                self.assertEqual(set(page_files), {"sounds.h", "sounds.c"})
                arguments = ["--bank", "sounds", str(HELLO), str(self.chime)]
                arguments += ["--flash-budget", case["budget"]] if case["budget"] else ["-r", case["ratio"]]
                arguments += ["--far"] if case["far"] else []
                folder = self.work / f"bank-{len(list(self.work.glob('bank-*')))}"
                folder.mkdir()
                self.assertEqual(page_files, run_cli(arguments, folder))

    def test_a_bank_the_command_line_would_refuse_is_refused_with_its_words(self):
        hello = HELLO.read_bytes()
        cases = [
            (dict(name="my-sounds"), ["one.wav"], '"my-sounds" is not a C identifier'),
            (dict(name="sounds"), ["door-bell.wav", "door_bell.wav"],
             "SOUNDS_DOOR_BELL: door-bell.wav's enumerator and door_bell.wav's enumerator"),
            (dict(name="sounds"), ["__.wav"], "__.wav: the file's title has no letter or digit"),
            (dict(name="sounds", date=-1), ["one.wav"], 'SOURCE_DATE_EPOCH="-1" is not a time'),
        ]
        self.open_page("en")
        for options, names, expected in cases:
            with self.subTest(expected=expected):
                answer = page_driver.call_api(self.driver, """
const clips = args.names.map((name) => ({name, bytes: args.bytes}));
try { await velbrin.bank(clips, args.options); return "made"; }
catch (error) { return error.message; }""", names=names, options=options, bytes=hello)
                self.assertIn(expected, answer.get("value", answer))
                # The module goes on: the same clips under good names make a bank.
                made = page_driver.call_api(self.driver, """
const files = await velbrin.bank([{name: "one.wav", bytes: args.bytes}], {name: "sounds"});
return Object.keys(files);""", bytes=hello)
                self.assertEqual(made.get("value"), ["sounds.h", "sounds.c"])

    def test_a_converted_recording_says_the_browser_converted_it_and_from_what(self):
        cases = [
            (self.stereo, "zh_CN", "转换由浏览器完成: 16 位, 2 个声道, 44100 Hz"),
            (OGG, "en", "Converted by the browser from Vorbis, 2 channels, 44100 Hz"),
        ]
        for recording, language, note in cases:
            with self.subTest(recording=recording.name):
                self.open_page(language)
                self.open_recordings(recording)
                self.choose(outputs=["adpcm.h", "out"])
                self.press("#encode")
                self.assertEqual(self.element("#message").get_attribute("class"), "done")
                self.assertEqual(self.element("#conversion-note").text, note)
                files = self.download_each()
                self.assertEqual(set(files), {f"adpcm_{recording.stem}.h", f"{recording.stem}.out"})

    def test_a_bad_file_is_refused_in_either_language_and_the_page_goes_on(self):
        cases = [
            # What the WAV reader refuses as a broken WAV, it refuses as on the command line.
            (self.broken, "zh_CN", "不是有效的WAV文件"),
            (self.broken, "en", "Not a valid WAV file"),
            (self.empty, "en", "Not a valid WAV file"),
            # What is no WAV goes to the browser, which cannot decode it either.
            (self.undecodable, "zh_CN", "录音文件解码失败"),
            (self.undecodable, "en", "The recording could not be decoded"),
            (self.long, "zh_CN", "数据块过长"),
            (self.long_converted, "en", "The recording is too long: 72000 samples after conversion"),
            (self.huge, "en", "more than 268435456 bytes"),
            (HELLO, "zh_CN", "文件名无法用GBK表示"),
            (HELLO, "en", "The file name cannot be written in GBK"),
        ]
        for recording, language, expected in cases:
            with self.subTest(recording=recording.name, language=language, expected=expected):
                self.open_page(language)
                if recording == self.huge:
                    self.element("#open").send_keys(str(recording))
                    self.wait_for(lambda: expected in self.message(), timeout=30)
                else:
                    self.open_recordings(recording)
                    self.choose(name="名字\U0001F600" if recording == HELLO else None)
                    self.assertIn(expected, self.press("#encode"))
                self.assertIn("error", self.element("#message").get_attribute("class"))
                self.assertNotIn("Unable to decode", self.message(), "the browser's own words")
                self.assertEqual(self.download_buttons(), [])
                # The page still works: the next recording converts.
                self.open_recordings(HELLO)
                self.choose()
                self.press("#encode")
                self.assertEqual(len(self.download_buttons()), 2)

    def test_the_arduino_library_is_offered_when_the_build_has_it(self):
        self.open_page("en")
        library = PAGE / "velbrin-arduino.zip"
        if not library.exists():
            self.assertFalse(self.element("#arduino").is_displayed(), "no link to a missing file")
            return
        self.wait_for(lambda: self.element("#arduino").is_displayed(), timeout=10)
        self.clear_downloads()
        self.element("#arduino-library").click()
        self.assertEqual(self.downloaded(["velbrin-arduino.zip"])["velbrin-arduino.zip"],
                         library.read_bytes())

    def test_the_preview_draws_and_plays(self):
        self.open_page()
        self.open_recordings(HELLO)
        self.wait_for(lambda: "dB" in self.element("#snr-table").text)
        self.assertIn("adpcm_", self.element("#array-bytes").text)
        for button, playing in (("#play-input", "input"), ("#play-decoded", "decoded")):
            self.element(button).click()
            self.wait_for(lambda: self.driver.execute_script("return document.body.dataset.playing")
                          == playing, timeout=10)
        self.element("#stop").click()
        # Nothing but the page's own files was fetched.
        fetched = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map((entry) => entry.name)")
        self.assertTrue(fetched)
        self.assertEqual([name for name in fetched if not name.startswith(self.address)], [])


    def test_outputs_go_out_of_date_the_moment_a_setting_changes(self):
        def toggle(css):
            return lambda: self.element(css).click()

        def retype(field, text):
            def change():
                field().send_keys(Keys.END, text)
            return change

        def untype(field, count):
            return lambda: field().send_keys(*[Keys.BACKSPACE] * count)

        cases = [
            ("ratio", toggle("input[name=ratio][value='8:2']"), toggle("input[name=ratio][value='8:4']")),
            ("encoder", toggle("input[name=encoder][value=optimal]"),
             toggle("input[name=encoder][value=standard]")),
            ("bebug", toggle("#debug"), toggle("#debug")),
            ("an output", toggle("#outputs input[value='pcm.h']"), toggle("#outputs input[value='pcm.h']")),
            ("the name", retype(self.name_field, "x"), untype(self.name_field, 1)),
            ("the date", toggle("input[name=date][value=now]"), toggle("input[name=date][value=fixed]")),
        ]
        self.open_page()
        self.open_recordings(HELLO)
        self.choose()
        self.press("#encode")
        for what, change, undo in cases:
            with self.subTest(what):
                change()
                self.wait_for(lambda: self.element("#download-zip").get_attribute("disabled"), timeout=5)
                self.assertIn("stale", self.element("#message").get_attribute("class"))
                self.assertTrue(all(not b.is_enabled() for b in self.download_buttons()))
                undo()
                self.wait_for(lambda: self.element("#download-zip").is_enabled(), timeout=5)
                self.assertTrue(all(b.is_enabled() for b in self.download_buttons()))
        # Encoded again under 8:2, the zip holds what the screen says.
        self.element("input[name=ratio][value='8:2']").click()
        self.press("#encode")
        self.clear_downloads()
        self.element("#download-zip").click()
        archive = self.downloaded(["hello.zip"])["hello.zip"]
        with zipfile.ZipFile(io.BytesIO(archive)) as opened:
            header = opened.read("adpcm_hello.h").decode("gbk")
        self.assertIn("//压缩比:8:2", header)
        # The header's text is on the page too, as downloaded.
        self.assertEqual(self.element("#code").get_attribute("textContent"), header)

    def test_trimming_shortens_each_clip_of_the_list_as_the_command_line_does(self):
        self.open_page("en")
        self.open_recordings(self.padded, HELLO)
        untrimmed = self.clip_states()
        self.choose(trim=True, outputs=["adpcm.h"])
        self.wait_for(lambda: "…" not in self.clip_states() and self.clip_states() != untrimmed,
                      timeout=30)
        samples = [int(state.split()[0]) for state in self.clip_states()]
        self.assertLess(samples[0], 13041 + 8000, "the four seconds of silence are mostly gone")
        self.press("#encode")
        folder = self.work / "trimmed"
        folder.mkdir()
        self.assertEqual(self.download_each(),
                         run_cli(["--trim", "-t", "adpcm.h", str(self.padded)], folder))

    def focused_id(self):
        return self.driver.execute_script("return document.activeElement?.id ?? ''")

    def playing(self):
        return self.driver.execute_script("return document.body.dataset.playing ?? ''")

    def test_every_step_works_from_the_keyboard(self):
        self.open_page()
        body = self.element("body")
        for _ in range(4):
            if self.focused_id() == "open":
                break
            body.send_keys(Keys.TAB) if self.focused_id() == "" else \
                self.driver.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(self.focused_id(), "open", "Tab reaches the file input among the first")
        self.open_recordings(HELLO)
        self.wait_for(lambda: "dB" in self.element("#snr-table").text)
        # Letters and Space belong to the control that has the focus, not to playback.
        self.name_field().send_keys("a")
        self.element("#zoom-in").send_keys(" ")
        self.assertEqual(self.playing(), "")
        lanes = self.element("#lanes")
        lanes.send_keys(Keys.END)
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(*[Keys.ARROW_LEFT] * 5) \
            .key_up(Keys.SHIFT).perform()
        self.wait_for(lambda: self.element("#selection").text, timeout=10)
        selected = self.element("#selection").text
        self.assertIn("信噪比", selected)
        self.assertIn(selected, self.element("#lanes-text").get_attribute("textContent"))
        lanes.send_keys("+")
        # Zoomed about the selection at the clip's end: the view scrolled there.
        self.assertGreater(int(self.element("#scroll").get_attribute("value")), 0)
        lanes.send_keys(Keys.ESCAPE)
        self.wait_for(lambda: not self.element("#selection").text, timeout=10)
        # Without a selection the whole clip plays, long enough to be seen playing and stopped.
        lanes.send_keys("a")
        self.wait_for(lambda: self.playing() == "input", timeout=10)
        lanes.send_keys(" ")
        self.wait_for(lambda: self.playing() == "", timeout=10)
        # Encoding and downloading by keyboard: Enter on the buttons.
        self.element("#encode").send_keys(Keys.ENTER)
        self.wait_for(lambda: self.download_buttons(), timeout=30)
        self.assertEqual(self.playing(), "")

    def test_the_clip_list_names_marks_and_removes_clips_and_the_bank_reports_each(self):
        self.open_page("en")
        self.open_recordings(self.bell, self.broken, self.door)
        rows = {row.find_element(By.CSS_SELECTOR, ".clip-choose").text: row for row in self.clip_rows()}
        self.assertIn("failed", rows["broken.wav"].get_attribute("class"))
        self.assertIn("Not a valid WAV file", rows["broken.wav"].text)
        # Each title the headers cannot carry has its C name offered; taking it renames the clip.
        for title, suggested in (("门铃.wav", "clip_1"), ("door-open.wav", "door_open")):
            with self.subTest(title):
                row = next(r for r in self.clip_rows()
                           if r.find_element(By.CSS_SELECTOR, ".clip-choose").text == title)
                row.find_element(By.CSS_SELECTOR, ".clip-choose").click()
                self.wait_for(lambda: suggested in self.element("#array-warnings").text, timeout=30)
                row = next(r for r in self.clip_rows()
                           if r.find_element(By.CSS_SELECTOR, ".clip-choose").text == title)
                row.find_element(By.CSS_SELECTOR, ".use-suggestion").click()
                self.wait_for(lambda: self.name_field().get_attribute("value") == suggested, timeout=5)
        self.press("#encode")
        self.assertEqual([b.text for b in self.download_buttons()],
                         ["adpcm_door_open.h", "door_open.out"])
        # The bank leaves the broken clip out, says so, and names the zip after itself.
        self.element("#flash-budget").send_keys("20000")
        self.assertIn("broken.wav", self.press("#make-bank"))
        table = self.element("#bank-table").text
        for expected in ("门铃.wav clip_1 8:4", "door-open.wav door_open 8:4", "Total", "bytes left"):
            self.assertIn(expected, table)
        page_files = self.download_each()
        folder = self.work / "bank-named"
        folder.mkdir()
        shutil.copy(HELLO, folder / "clip_1.wav")
        shutil.copy(self.chime, folder / "door_open.wav")
        out = folder / "out"
        out.mkdir()
        self.assertEqual(page_files, run_cli(["--bank", "sounds", "--flash-budget", "20000",
                                               str(folder / "clip_1.wav"),
                                               str(folder / "door_open.wav")], out))
        self.clear_downloads()
        self.element("#download-zip").click()
        self.downloaded(["sounds.zip"])
        # Remove one, then clear: the list empties and the page says what to do first.
        broken = next(r for r in self.clip_rows() if "failed" in r.get_attribute("class"))
        broken.find_element(By.CSS_SELECTOR, ".clip-remove").click()
        self.assertEqual(len(self.clip_rows()), 2)
        self.assertTrue(self.element("#download-zip").is_enabled(), "the bank had left it out")
        self.clip_rows()[0].find_element(By.CSS_SELECTOR, ".clip-remove").click()
        self.assertFalse(self.element("#download-zip").is_enabled(), "the bank's clips changed")
        self.element("#clear-clips").click()
        self.assertEqual(self.clip_rows(), [])
        self.assertTrue(self.element("#preview-empty").is_displayed())

    def test_the_language_is_remembered_and_a_fixed_date_is_required(self):
        self.open_page("zh_CN")
        self.driver.execute_script("localStorage.clear()")
        select = self.element("#language")
        select.find_element(By.CSS_SELECTOR, "option[value=en]").click()
        self.wait_for(lambda: self.element("#encode").text == "Encode", timeout=10)
        self.driver.get(self.address)
        self.wait_for(lambda: self.driver.execute_script("return document.body.dataset.ready"))
        self.assertEqual(self.element("html").get_attribute("lang"), "en")
        self.open_recordings(HELLO)
        self.element("input[name=date][value=fixed]").click()
        self.assertIn("Enter the fixed date", self.press("#encode"))
        self.assertEqual(self.element("#fixed-date").get_attribute("aria-invalid"), "true")
        self.assertEqual(self.focused_id(), "fixed-date")
        self.assertEqual(self.download_buttons(), [])
        self.driver.execute_script("localStorage.clear()")

    def test_no_accessibility_violations_in_either_language(self):
        for language in ("zh_CN", "en"):
            with self.subTest(language):
                self.open_page(language)
                self.assertEqual(page_driver.accessibility_violations(self.driver), [], "empty page")
                self.open_recordings(HELLO, self.broken, self.door)
                self.wait_for(lambda: "dB" in self.element("#snr-table").text)
                self.press("#encode")
                self.element("#lanes").send_keys(Keys.END, Keys.SHIFT, Keys.ARROW_LEFT)
                self.assertEqual(page_driver.accessibility_violations(self.driver), [])
                # The canvas and every control carry a name a screen reader says.
                self.assertTrue(self.element("#lanes").get_attribute("aria-label"))
                # Out of date, and in the dark scheme: the colours still read.
                self.element("#debug").click()
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
                try:
                    self.assertEqual(page_driver.accessibility_violations(self.driver), [], "dark")
                finally:
                    self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_on_a_phone_the_page_fits_and_the_lanes_are_sharp(self):
        with page_driver.browser(self.downloads, phone=(360, 740, 3)) as phone:
            page_driver.open_page(phone, self.address, "en")
            phone.find_element(By.ID, "open").send_keys(str(HELLO))
            WebDriverWait(phone, 60).until(
                lambda d: "dB" in d.find_element(By.ID, "snr-table").text)
            # With the outputs and the header's text shown too.
            phone.find_element(By.ID, "encode").click()
            WebDriverWait(phone, 60).until(lambda d: d.find_element(By.ID, "code").text)
            fits, sharp, hint = phone.execute_script("""
const lanes = document.getElementById("lanes");
return [document.documentElement.scrollWidth <= innerWidth,
        lanes.width === Math.round(lanes.clientWidth * devicePixelRatio),
        getComputedStyle(document.getElementById("drop-hint")).display];""")
            self.assertTrue(fits, "no sideways scrolling at 360 px")
            self.assertTrue(sharp, "the canvas at the screen's pixels")
            self.assertEqual(hint, "none", "no drop hint on a touch screen")


if __name__ == "__main__":
    unittest.main(verbosity=2)
