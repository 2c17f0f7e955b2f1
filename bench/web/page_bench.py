#!/usr/bin/python3
"""The page's figures in headless Chromium, from the browser's own performance marks (the page
sets them where its steps begin and end; web/js/):

  first visit   navigation start to the support window shown, against a floor page that
                instantiates the page's WebAssembly module (its imports doing nothing) and
                draws one canvas
  photo         a photo chosen in the file chooser to the slot prepared (the decoding worker
                has read, decoded and rendered it), against what the photo adds to the Linux
                program's `render`
  export        the save dialog confirmed to the BMP handed to the browser, against the Linux
                `render` of the default BMP less the process's own start (`--version`)
  transfer      everything the first visit transfers, gzip-compressed as a web server would

    bench/web/page_bench.py SITE LINUX_PROGRAM MAKE_PHOTO [RUNS]

MAKE_PHOTO is bench/make_photo built for Linux (writes the benchmark photo as a JPEG)."""
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
import browsers  # noqa: E402
import page_test  # noqa: E402


FLOOR_HTML = '''<!doctype html><meta charset="utf-8"><canvas id="c" width="824" height="560"></canvas>
<script src="floor.js"></script>'''
# The floor instantiates the page's own module, every import a function that does nothing.
FLOOR_JS = '''var nothing = new Proxy({}, {get: function () { return function () { return 0; }; }});
var imports = new Proxy({}, {get: function () { return nothing; }});
WebAssembly.instantiateStreaming(fetch('captcha-prank.wasm'), imports).then(function () {
  var context = document.getElementById('c').getContext('2d');
  context.fillStyle = '#2d6cb5';
  context.fillRect(0, 0, 824, 560);
  performance.mark('cp-first-window');
});'''


def mark(driver, name):
    return driver.execute_script(
        'var m = performance.getEntriesByName(arguments[0]); return m.length ? m[m.length - 1].startTime : null', name)


def wait_mark(driver, name):
    return page_test.wait_for(driver, lambda: mark(driver, name), 'the mark ' + name)


def first_visit(url, runs):
    times = []
    for _ in range(runs):
        downloads = tempfile.mkdtemp()
        driver = browsers.chromium(downloads)
        try:
            driver.get(url)
            times.append(wait_mark(driver, 'cp-first-window'))
        finally:
            driver.quit()
            shutil.rmtree(downloads, ignore_errors=True)
    return statistics.median(times)


def process_ms(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


class Bench(page_test.ChromiumDesktop):
    """The page's steps, timed by its marks, in one browser."""
    photo = None
    runs = 5
    figures = {}

    def runTest(self):
        self.leave_support()
        panel = self.window('控制台')
        photo_times = []
        for _ in range(self.runs):
            self.driver.execute_script('performance.clearMarks()')
            self.choose_and_wait(self.photo)  # read and decoded, then rendered for its slot
            photo_times.append(mark(self.driver, 'cp-worker-done') - mark(self.driver, 'cp-file-chosen'))
        export_times = []
        for _ in range(self.runs):
            self.driver.execute_script('performance.clearMarks()')
            self.button(panel, '生成').click()
            self.save_as('生成图片', 'bench')
            made = wait_mark(self.driver, 'cp-file-made')
            export_times.append(made - mark(self.driver, 'cp-save-confirmed'))
        Bench.figures = {'photo': statistics.median(photo_times), 'export': statistics.median(export_times)}


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    site, linux, make_photo = (os.path.abspath(a) for a in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    work = tempfile.mkdtemp(prefix='cp-web-bench-')
    try:
        photo = os.path.join(work, 'photo-24mp.jpg')
        subprocess.run([make_photo, '6000', '4000', photo], check=True)
        floor = os.path.join(work, 'floor')
        os.mkdir(floor)
        shutil.copy(os.path.join(site, 'captcha-prank.wasm'), floor)
        with open(os.path.join(floor, 'index.html'), 'w') as f:
            f.write(FLOOR_HTML)
        with open(os.path.join(floor, 'floor.js'), 'w') as f:
            f.write(FLOOR_JS)

        page_test.SITE = site
        servers = {name: browsers.Server(folder) for name, folder in (('page', site), ('floor', floor))}
        page = first_visit(servers['page'].url, runs)
        floor_ms = first_visit(servers['floor'].url, runs)
        for server in servers.values():
            server.stop()

        Bench.photo, Bench.runs = photo, runs
        import unittest
        result = unittest.TextTestRunner(stream=open(os.devnull, 'w')).run(Bench())
        if not result.wasSuccessful():
            sys.exit('the page could not be timed: %s' % (result.errors or result.failures))

        out = os.path.join(work, 'out.bmp')
        start_ms = process_ms([linux, '--version'], runs)
        render_ms = process_ms([linux, 'render', '-o', out], runs) - start_ms
        photo_linux = process_ms([linux, 'render', '--slot', '1=' + photo, '-o', out], runs) - start_ms - render_ms

        sizes = 0
        for name in sorted(os.listdir(site)) + ['icons/' + n for n in sorted(os.listdir(os.path.join(site, 'icons')))]:
            path = os.path.join(site, name)
            if os.path.isfile(path):
                with open(path, 'rb') as f:
                    sizes += len(gzip.compress(f.read(), 9))

        print('first visit to the support window: %.0f ms; floor page %.0f ms (%.2f x)' % (page, floor_ms, page / floor_ms))
        print('24-MP JPEG into a slot: %.0f ms; Linux render adds %.0f ms (%.2f x)' % (
            Bench.figures['photo'], photo_linux, Bench.figures['photo'] / photo_linux))
        print('default BMP export: %.0f ms; Linux render less its start %.0f ms (%.2f x)' % (
            Bench.figures['export'], render_ms, Bench.figures['export'] / render_ms))
        print('first visit transfers %.2f MB gzip-compressed' % (sizes / 1e6))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
