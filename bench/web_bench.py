#!/usr/bin/python3
"""The page's figures, measured in Debian's headless chromium with the Performance API.

web_bench.py [PAGE_FOLDER] (build-web/web by default; VELBRIN_CLI names the velbrin-cli to
compare the optimal encoder with, build/cli/velbrin-cli by default). Prints:
  - load to interactive on localhost (navigation start to the page's "velbrin-interactive" mark);
  - the page's transfer size, its files gzip-compressed as a host would send them;
  - a 65536-sample clip of a real recording (alsa-utils' Front_Center.wav, resampled to 8-bit
    mono 8000 Hz), the standard encoder with every output, in the page;
  - the optimal encoder on the same clip in the page, against the command line on this machine;
  - the page's own preview of that clip with the optimal encoder chosen, from opening it to the
    lanes drawn and to the whole table of SNR (run it on an older page folder to compare).
"""
import gzip
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "tests/web"))
import page_driver  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

PAGE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else SOURCE / "build-web/web")
CLI = pathlib.Path(os.environ.get("VELBRIN_CLI", SOURCE / "build/cli/velbrin-cli"))
RECORDING = pathlib.Path("/usr/share/sounds/alsa/Front_Center.wav")
ALL_OUTPUTS = "wav.h,wav.m,adpcm.h,adpcm.m,pcm.h,pcm.m,adpcm4.h,adpcm4.m,out"
SAMPLES = 65536
RUNS = 5


def clip_of_recording(folder):
    """Exactly 65536 samples: the recording at 8000/s, repeated as far as needed."""
    once = folder / "once.wav"
    clip = folder / "clip.wav"
    subprocess.run(["sox", str(RECORDING), "-b", "8", "-e", "unsigned-integer", "-c", "1", "-r",
                    "8000", str(once)], check=True)
    subprocess.run(["sox", str(once), str(clip), "repeat", "6", "trim", "0s", f"{SAMPLES}s"],
                   check=True)
    return clip


def transfer_bytes():
    """What a visit loads: every file but the Arduino library's zip, fetched only on request."""
    return sum(len(gzip.compress(path.read_bytes(), 9)) for path in PAGE.iterdir()
               if path.is_file() and path.suffix != ".zip")


def page_milliseconds(driver, clip, encoder):
    answer = page_driver.call_api(driver, """
const times = [];
for (let run = 0; run < %d; ++run) {
  const start = performance.now();
  const files = await velbrin.convert(args.bytes, {name: "clip", encoder: "%s",
      outputs: "%s".split(","), date: 1204898700});
  times.push(performance.now() - start);
  if (Object.keys(files).length !== 9) throw new Error("not every output");
}
return times;""" % (RUNS, encoder, ALL_OUTPUTS), bytes=clip.read_bytes())
    if "error" in answer:
        raise RuntimeError(answer["error"])
    return statistics.median(answer["value"])


def cli_milliseconds(clip, encoder, folder):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run([str(CLI), "-q", "-d", str(folder), "-e", encoder, "-t", ALL_OUTPUTS,
                        str(clip)], check=True)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def load_milliseconds(driver, address):
    times = []
    for _ in range(RUNS):
        page_driver.open_page(driver, address)
        times.append(driver.execute_script(
            "return performance.getEntriesByName('velbrin-interactive')[0].startTime"))
    return statistics.median(times)


def preview_milliseconds(driver, address, clip):
    """The optimal encoder chosen, from opening the clip to the lanes drawn and to the whole SNR
    table (both ratios, both encoders), as a user waits for them."""
    to_lanes, to_table = [], []
    for _ in range(RUNS):
        page_driver.open_page(driver, address)
        driver.find_element(By.CSS_SELECTOR, "input[name=encoder][value=optimal]").click()
        start = time.perf_counter()
        driver.find_element(By.ID, "open").send_keys(str(clip))
        lanes = table = None
        while table is None:
            cells = driver.find_element(By.ID, "snr-table").text.count("dB")
            now = (time.perf_counter() - start) * 1000
            if lanes is None and cells >= 1:
                lanes = now
            if cells == 4:
                table = now
            time.sleep(0.005)
        to_lanes.append(lanes)
        to_table.append(table)
    return statistics.median(to_lanes), statistics.median(to_table)


def main():
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        clip = clip_of_recording(work)
        (work / "out").mkdir()
        with page_driver.served(PAGE) as address, page_driver.browser(work) as driver:
            load = load_milliseconds(driver, address)
            standard = page_milliseconds(driver, clip, "standard")
            optimal = page_milliseconds(driver, clip, "optimal")
            preview_lanes, preview_table = preview_milliseconds(driver, address, clip)
        cli_optimal = cli_milliseconds(clip, "optimal", work / "out")
    print(f"load to interactive (localhost):        {load:8.1f} ms   (goal < 500 ms)")
    print(f"transfer size, gzip:                    {transfer_bytes() / 1024:8.1f} KB   (goal < 300 KB)")
    print(f"65536 samples, standard, every output:  {standard:8.1f} ms   (goal < 50 ms)")
    print(f"65536 samples, optimal, in the page:    {optimal:8.1f} ms")
    print(f"65536 samples, optimal, velbrin-cli:    {cli_optimal:8.1f} ms   "
          f"(page / command line {optimal / cli_optimal:.2f}, goal < 2)")
    print(f"optimal preview, opened to lanes:       {preview_lanes:8.1f} ms")
    print(f"optimal preview, opened to SNR table:   {preview_table:8.1f} ms")


if __name__ == "__main__":
    main()
