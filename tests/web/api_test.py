#!/usr/bin/python3
"""The page's API (window.velbrin) in Debian's headless chromium.

api_test.py PAGE_FOLDER. What a script on the page gets must be what the run writes: the
preview's decoded samples are the written .out's, whatever the recording and the encoder.
"""
import io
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

    def test_the_preview_decodes_what_the_run_writes(self):
        recordings = [HELLO, VOICE, self.stereo, OGG]
        settings = [
            {"ratio": ratio, "encoder": encoder}
            for ratio in ("8:4", "8:2")
            for encoder in ("standard", "optimal")
        ]
        for recording in recordings:
            for options in settings:
                with self.subTest(recording=recording.name, **options):
                    answer = self.call(PREVIEW_AND_RUN, bytes=recording.read_bytes(),
                                       fileName=recording.name, options=options, date=DATE)
                    self.assertNotIn("error", answer)
                    self.assertEqual(answer["value"]["decoded"], samples_of(answer["value"]["out"]))


if __name__ == "__main__":
    unittest.main(verbosity=2)
