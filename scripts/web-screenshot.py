#!/usr/bin/python3
"""Retakes docs/web.png: the page with examples/hello.wav open, its preview drawn and a part of
it selected. web-screenshot.py [PAGE_FOLDER] (build-web/web by default)."""
import pathlib
import sys
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

SOURCE = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "tests/web"))
import page_driver  # noqa: E402

PAGE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else SOURCE / "build-web/web")

with tempfile.TemporaryDirectory() as downloads, page_driver.served(PAGE) as address, \
        page_driver.browser(downloads, ["--window-size=1060,1400", "--hide-scrollbars"]) as driver:
    page_driver.open_page(driver, address, "zh_CN")
    driver.find_element(By.ID, "open").send_keys(str(SOURCE / "examples/hello.wav"))
    WebDriverWait(driver, 60).until(
        lambda d: d.find_element(By.ID, "snr-table").text.count("dB") == 4)
    lanes = driver.find_element(By.ID, "lanes")
    ActionChains(driver).move_to_element_with_offset(lanes, -200, 0).click_and_hold() \
        .move_by_offset(260, 0).release().perform()
    WebDriverWait(driver, 10).until(lambda d: d.find_element(By.ID, "selection").text)
    driver.save_screenshot(str(SOURCE / "docs/web.png"))
