"""The web pages in a real browser: Debian's chromium, headless, driven by
chromium-driver through Selenium, against web_page_server on a free
loopback port in a temporary folder.

Usage: web_pages_test.py WEB_PAGE_SERVER SCREENSHOT_FOLDER
"""

import os
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

SERVER = sys.argv[1] if len(sys.argv) > 1 else None
SCREENSHOTS = sys.argv[2] if len(sys.argv) > 2 else tempfile.gettempdir()
WAIT_SECONDS = 30


class PageServer:
    """web_page_server: prints its port, takes "live <OutTemp>" lines."""

    def __init__(self, folder):
        self.process = subprocess.Popen([SERVER, folder], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().split()
        if len(line) != 2 or line[0] != "port":
            raise RuntimeError("web_page_server did not start")
        self.url = "http://127.0.0.1:%s" % line[1]

    def live_read(self, out_temp):
        self.process.stdin.write("live %s\n" % out_temp)
        self.process.stdin.flush()
        if self.process.stdout.readline().strip() != "read":
            raise RuntimeError("web_page_server did not take the live read")

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=WAIT_SECONDS)


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--window-size=1280,900"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class WebPages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="skyrill-web-")
        cls.server = PageServer(os.path.join(cls.folder.name))
        cls.browser = start_browser(os.path.join(cls.folder.name, "profile"))
        os.makedirs(SCREENSHOTS, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        cls.folder.cleanup()

    def wait_for(self, condition, message):
        WebDriverWait(self.browser, WAIT_SECONDS).until(lambda driver: condition(), message)

    def text_of(self, element_id):
        return self.browser.find_element(By.ID, element_id).text

    def assert_no_script_errors(self):
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def assert_fits_a_phone(self, path, screenshot=None):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                     {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        try:
            self.browser.get(self.server.url + path)
            self.wait_for(lambda: self.browser.execute_script("return document.readyState") == "complete", "loaded")
            overflow = self.browser.execute_script(
                "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
            self.assertLessEqual(overflow, 0, "%s scrolls sideways at 360 px" % path)
            if screenshot:
                self.wait_for(lambda: self.text_of("Current.OutTemp") != "–", "live values on the phone")
                self.browser.save_screenshot(os.path.join(SCREENSHOTS, screenshot))
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_dashboard_polls_the_live_answer_while_the_websocket_is_refused(self):
        # Every WebSocket the page opens closes at once, as behind a proxy that
        # passes none (the browser's request blocking does not reach WebSockets).
        refusing = self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.refusedWebSockets = 0;
            window.WebSocket = class {
              constructor() {
                window.refusedWebSockets += 1;
                setTimeout(() => { if (this.onclose) this.onclose(new CloseEvent('close', {code: 1006})); }, 0);
              }
              close() {}
            };"""})
        try:
            self.server.live_read(9.1)
            self.browser.get(self.server.url + "/?poll=1")
            self.wait_for(lambda: self.text_of("Current.OutTemp") == "9.1 °C", "the live read asked for at load")
            self.server.live_read(10.4)
            self.wait_for(lambda: self.text_of("Current.OutTemp") == "10.4 °C", "the next live read, polled")
            self.assertGreater(self.browser.execute_script("return window.refusedWebSockets;"), 0)
            self.assert_no_script_errors()
        finally:
            self.browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                         {"identifier": refusing["identifier"]})

    def test_dashboard_shows_each_live_read_without_a_reload(self):
        self.server.live_read(12.3)
        self.browser.get(self.server.url + "/")
        self.wait_for(lambda: self.text_of("Current.OutTemp") == "12.3 °C", "the first live read")
        self.assertIn("Demo", self.text_of("console"))
        self.assertEqual(self.text_of("DayMax.OutTemp"), "16.3 °C")
        self.assertNotEqual(self.text_of("time"), "–")
        self.browser.execute_script("window.notReloaded = true;")

        self.server.live_read(14.6)
        self.wait_for(lambda: self.text_of("Current.OutTemp") == "14.6 °C", "the next live read")
        self.assertTrue(self.browser.execute_script("return window.notReloaded === true;"))
        self.browser.save_screenshot(os.path.join(SCREENSHOTS, "web-dashboard.png"))
        self.assert_no_script_errors()
        self.assert_fits_a_phone("/", "web-dashboard-phone.png")
        self.assert_no_script_errors()

    def chart_has_drawn(self):
        return self.browser.execute_script("""
            for (const canvas of document.querySelectorAll('#chart canvas')) {
              if (!canvas.width || !canvas.height) continue;
              const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
              for (let i = 3; i < pixels.length; i += 4) if (pixels[i] !== 0) return true;
            }
            return false;""")

    def test_graphs_draw_the_history_and_zoom_into_it(self):
        self.browser.get(self.server.url + "/graphs")
        self.wait_for(self.chart_has_drawn, "a drawn chart")
        self.wait_for(lambda: self.text_of("range") != "", "the range shown")
        whole = self.text_of("range")
        # The value axis names the unit the console is set to, as the window shows it.
        self.assertEqual(self.browser.find_element(By.CLASS_NAME, "dygraph-ylabel").text, "°C")
        self.browser.save_screenshot(os.path.join(SCREENSHOTS, "web-graphs.png"))

        chart = self.browser.find_element(By.ID, "chart")
        width = chart.size["width"]
        ActionChains(self.browser).move_to_element_with_offset(chart, -width // 5, 0).click_and_hold() \
            .move_by_offset(width // 5, 0).move_by_offset(width // 10, 0).release().perform()
        self.wait_for(lambda: self.text_of("range") != whole, "a zoomed range")
        self.wait_for(self.chart_has_drawn, "the zoomed chart")

        self.browser.find_element(By.CSS_SELECTOR, "button[data-days='7']").click()
        self.wait_for(lambda: self.text_of("range") not in ("", whole), "the week")
        self.assert_no_script_errors()
        self.assert_fits_a_phone("/graphs")
        self.wait_for(self.chart_has_drawn, "the chart on a phone")
        self.assert_no_script_errors()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
