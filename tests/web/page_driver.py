"""Drives the built page in Debian's headless chromium through chromium-driver.

Used by the browser tests and the benchmarks: serves the page folder on 127.0.0.1 (web/tools/
serve.py) and opens it in a fresh profile, with downloads going to a folder of the caller's.
"""
import base64
import contextlib
import json
import os
import pathlib
import shutil
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

SOURCE = pathlib.Path(__file__).resolve().parents[2]


def chromium_binary():
    """CHROMIUM names the browser; otherwise the first chromium on PATH."""
    found = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise RuntimeError("chromium is not installed (scripts/setup.sh installs it)")
    return found


@contextlib.contextmanager
def served(folder):
    server = subprocess.Popen(
        ["/usr/bin/python3", str(SOURCE / "web/tools/serve.py"), str(folder), "0"],
        stdout=subprocess.PIPE,
        text=True,
    )
    try:
        yield server.stdout.readline().strip()
    finally:
        server.terminate()
        server.wait()
        server.stdout.close()


@contextlib.contextmanager
def browser(downloads, extra_arguments=(), phone=None):
    """phone: (width, height, pixel ratio) of a touch screen to emulate."""
    profile = tempfile.mkdtemp(prefix="velbrin-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium_binary()
    for argument in (
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--autoplay-policy=no-user-gesture-required",
        "--safebrowsing-disable-download-protection",
        f"--user-data-dir={profile}",
        *extra_arguments,
    ):
        options.add_argument(argument)
    # The sandbox needs an unprivileged user; only root goes without it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option(
        "prefs",
        {
            "download.default_directory": str(downloads),
            "download.prompt_for_download": False,
            "profile.default_content_setting_values.automatic_downloads": 1,
            "safebrowsing.enabled": True,
        },
    )
    if phone:
        width, height, ratio = phone
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": width, "height": height, "pixelRatio": ratio, "touch": True},
        })
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    driver.set_script_timeout(120)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def open_page(driver, address, language="zh_CN"):
    driver.get(f"{address}?lang={language}")
    WebDriverWait(driver, 60).until(
        lambda d: d.execute_script("return document.body.dataset.ready === 'true'")
    )


def call_api(driver, expression, **arguments):
    """Runs `expression` (an async function body using `velbrin` and `args`) in the page; byte
    arrays come back as base64. Arguments of bytes go in as base64 too."""
    encoded = {
        key: {"base64": base64.b64encode(value).decode()} if isinstance(value, bytes) else value
        for key, value in arguments.items()
    }
    script = """
const [argumentsJson, done] = arguments;
const decode = (value) => {
  if (value && typeof value === "object" && "base64" in value) {
    return Uint8Array.from(atob(value.base64), (c) => c.charCodeAt(0));
  }
  if (Array.isArray(value)) return value.map(decode);
  if (value && typeof value === "object") {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, decode(v)]));
  }
  return value;
};
const encode = (value) => {
  if (value instanceof Uint8Array) {
    let text = "";
    for (let i = 0; i < value.length; i += 32768) {
      text += String.fromCharCode(...value.subarray(i, i + 32768));
    }
    return { base64: btoa(text) };
  }
  if (Array.isArray(value)) return value.map(encode);
  if (value && typeof value === "object") {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, encode(v)]));
  }
  return value;
};
const args = decode(JSON.parse(argumentsJson));
(async () => { %s })().then(
  (value) => done(JSON.stringify({ value: encode(value) })),
  (error) => done(JSON.stringify({ error: String(error.message ?? error) })));
""" % expression
    answer = json.loads(driver.execute_async_script(script, json.dumps(encoded)))
    return decoded_answer(answer)


def decoded_answer(answer):
    def decode(value):
        if isinstance(value, dict) and set(value) == {"base64"}:
            return base64.b64decode(value["base64"])
        if isinstance(value, list):
            return [decode(item) for item in value]
        if isinstance(value, dict):
            return {key: decode(item) for key, item in value.items()}
        return value

    if "error" in answer:
        return {"error": answer["error"]}
    return {"value": decode(answer.get("value"))}


AXE = SOURCE / "web/node_modules/axe-core/axe.min.js"


def accessibility_violations(driver):
    """axe-core's WCAG 2.1 A and AA rules on the page as it is: [(rule, [targets])]. WebDriver's
    scripts are not bound by the page's Content-Security-Policy, so axe goes in that way."""
    driver.execute_script(AXE.read_text(encoding="utf-8"))
    found = driver.execute_async_script("""
const done = arguments[arguments.length - 1];
axe.run(document, {runOnly: {type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]}})
  .then((results) => done(results.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(" "))])),
        (error) => done([["axe failed", [String(error)]]]));""")
    return [tuple(item) for item in found]
