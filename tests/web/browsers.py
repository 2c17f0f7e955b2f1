"""The browsers that the page's tests and benchmarks drive, the server of the site, and what the
browsers hold in memory.

Chromium runs headless through chromium-driver; WebKit (the engine of every iPhone browser) is
WebKitGTK's MiniBrowser through WebKitWebDriver, on an X server of its own (Xvfb on a display
that it finds free)."""
import http.server
import os
import subprocess
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

WAIT = 60  # seconds: a sanitizer build shares the machine
MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'
WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver'
PHONE_AGENT = ('Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 '
               '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36')


class Server:
    """The site on 127.0.0.1 as plain static files, with a log of what was asked for. The test's
    own files are served under /test-files/ from a folder of the test's, so that a browser whose
    driver cannot hand the page a file (WebKit's) can fetch them."""

    def __init__(self, folder, test_files=None):
        requests = self.requests = []
        held = self.held = {}

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def do_GET(self):
                hold = held.get(self.path.split('?')[0])
                if hold:
                    hold.wait(WAIT)
                super().do_GET()

            def translate_path(self, path):
                if test_files and path.startswith('/test-files/'):
                    return os.path.join(test_files, os.path.basename(path.split('?')[0]))
                return super().translate_path(path)

            def log_message(self, *args):
                requests.append(self.path.split('?')[0])

        Handler.extensions_map = dict(Handler.extensions_map, **{'.wasm': 'application/wasm',
                                                                  '.webmanifest': 'application/manifest+json'})
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def hold(self, path):
        """Answers a request for the path only once the test releases it."""
        self.held[path] = threading.Event()

    def release(self, path):
        self.held.pop(path).set()

    def stop(self):
        for hold in self.held.values():
            hold.set()
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium(downloads, width=1400, height=900, phone=False):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--lang=zh-CN',
                     '--disable-dev-shm-usage', '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', '--window-size=%d,%d' % (width, height)):
        options.add_argument(argument)
    if phone:
        options.add_experimental_option('mobileEmulation', {
            'deviceMetrics': {'width': 390, 'height': 844, 'pixelRatio': 3.0, 'touch': True},
            'userAgent': PHONE_AGENT})
    options.set_capability('goog:loggingPrefs', {'performance': 'ALL', 'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(WAIT)
    driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
    # The file chooser is answered through its input element, as a user's choice is.
    driver.execute_cdp_cmd('Page.setInterceptFileChooserDialog', {'enabled': True})
    return driver


class Display:
    """An X server of WebKit's own, on a display that Xvfb finds free, or on the one that
    PAGE_X_DISPLAY names (":61") where the machine sets displays apart for each user."""

    def __init__(self, width=1400, height=900):
        wanted = os.environ.get('PAGE_X_DISPLAY')
        if wanted:
            self.name = wanted
            self.process = subprocess.Popen(['Xvfb', wanted, '-screen', '0', '%dx%dx24' % (width, height),
                                             '-nolisten', 'tcp'], stderr=subprocess.DEVNULL)
            socket = '/tmp/.X11-unix/X' + wanted.lstrip(':')
            deadline = time.monotonic() + WAIT
            while not os.path.exists(socket) and self.process.poll() is None and time.monotonic() < deadline:
                time.sleep(0.05)  # the server has its display before the browser looks for it
            return
        read, write = os.pipe()
        self.process = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0',
                                         '%dx%dx24' % (width, height), '-nolisten', 'tcp'],
                                        pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            self.name = ':' + answer.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait()


def webkit(display, width=1400, height=900):
    options = webdriver.WebKitGTKOptions()
    options.binary_location = MINIBROWSER
    options.add_argument('--automation')
    environment = dict(os.environ, DISPLAY=display.name, LANG='zh_CN.UTF-8', GDK_BACKEND='x11')
    saved = os.environ.copy()
    os.environ.clear()
    os.environ.update(environment)  # what the driver starts inherits it
    try:
        driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER, options=options)
    finally:
        os.environ.clear()
        os.environ.update(saved)
    driver.set_script_timeout(WAIT)
    driver.set_window_size(width, height)
    return driver


def descendants(root):
    """The process and every process below it."""
    children = {}
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open('/proc/%s/stat' % entry) as stat:
                parent = int(stat.read().rsplit(')', 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def resident_mib(root):
    """What the processes below `root` (the driver: the browser and all its processes) hold in
    memory now, resident, in MiB."""
    total = 0
    for pid in descendants(root):
        try:
            with open('/proc/%d/status' % pid) as status:
                for line in status:
                    if line.startswith('VmRSS:'):
                        total += int(line.split()[1])
        except OSError:
            continue
    return total / 1024


class PeakMemory:
    """The most that the browser's processes held while it ran, sampled every few milliseconds,
    above what they held at its start."""

    def __init__(self, root):
        self.root = root
        self.start = resident_mib(root)
        self.peak = self.start
        self.running = True
        self.thread = threading.Thread(target=self.sample, daemon=True)
        self.thread.start()

    def sample(self):
        while self.running:
            self.peak = max(self.peak, resident_mib(self.root))
            time.sleep(0.01)

    def stop(self):
        self.running = False
        self.thread.join()
        return self.peak - self.start
