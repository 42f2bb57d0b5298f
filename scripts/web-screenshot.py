#!/usr/bin/python3
"""Retakes the page's screenshots: docs/web.png, the desktop page with examples/hello.wav and a
second clip open, its preview drawn, a part selected and the header shown; docs/web-phone.png, the
preview on a 390×844 phone. web-screenshot.py [PAGE_FOLDER] (build-web/web by default)."""
import pathlib
import sys
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SOURCE = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "tests/web"))
import page_driver  # noqa: E402

PAGE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else SOURCE / "build-web/web")
CLIPS = [SOURCE / "examples/hello.wav", pathlib.Path("/usr/share/sounds/alsa/Front_Center.wav")]


def show_a_preview(driver):
    driver.find_element(By.ID, "open").send_keys("\n".join(str(clip) for clip in CLIPS))
    WebDriverWait(driver, 60).until(
        lambda d: d.find_element(By.ID, "snr-table").text.count("dB") == 4)
    driver.find_element(By.CSS_SELECTOR, "#clips .clip-choose").click()
    WebDriverWait(driver, 60).until(
        lambda d: d.find_element(By.ID, "snr-table").text.count("dB") == 4)


def select_by_keys(driver):
    lanes = driver.find_element(By.ID, "lanes")
    lanes.send_keys(Keys.HOME, *[Keys.ARROW_RIGHT] * 12)
    ActionChains(driver).key_down(Keys.SHIFT).send_keys(*[Keys.ARROW_RIGHT] * 14) \
        .key_up(Keys.SHIFT).perform()
    WebDriverWait(driver, 10).until(lambda d: d.find_element(By.ID, "selection").text)


def select_a_part(driver):
    lanes = driver.find_element(By.ID, "lanes")
    width = lanes.size["width"]
    ActionChains(driver).move_to_element_with_offset(lanes, -width // 5, 0).click_and_hold() \
        .move_by_offset(width // 4, 0).release().perform()
    WebDriverWait(driver, 10).until(lambda d: d.find_element(By.ID, "selection").text)


with tempfile.TemporaryDirectory() as downloads, page_driver.served(PAGE) as address:
    with page_driver.browser(downloads, ["--window-size=1280,900", "--hide-scrollbars"]) as driver:
        page_driver.open_page(driver, address, "zh_CN")
        show_a_preview(driver)
        driver.find_element(By.CSS_SELECTOR, "input[name=date][value=fixed]").click()
        driver.execute_script("document.getElementById('fixed-date').value = '2008-03-07T14:05';")
        driver.find_element(By.ID, "encode").click()
        WebDriverWait(driver, 60).until(lambda d: d.find_element(By.ID, "code").text)
        select_a_part(driver)
        height = driver.execute_script("return document.documentElement.scrollHeight")
        driver.set_window_size(1280, height)
        driver.execute_script("window.scrollTo(0, 0)")
        driver.save_screenshot(str(SOURCE / "docs/web.png"))
    with page_driver.browser(downloads, ["--hide-scrollbars"], phone=(390, 844, 2)) as phone:
        page_driver.open_page(phone, address, "en")
        show_a_preview(phone)
        select_by_keys(phone)
        phone.execute_script("document.getElementById('step-preview').scrollIntoView()")
        phone.save_screenshot(str(SOURCE / "docs/web-phone.png"))
