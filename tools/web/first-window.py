#!/usr/bin/python3
"""Puts the program's first window into the site's page as the program draws it, so that a
browser shows it at once, before the module has loaded: the site is opened in headless Chromium,
the support window that the program shows first is taken as a picture at twice the pixels
(first-window.webp), and the page gets that picture in the window's place, with a button over
each of the window's buttons (first-window.css places them) that the page hands on to the live
window once the program shows it (web/site/page.js).

    tools/web/first-window.py SITE

Leaves the site as it was, and says so, where there is no Chromium to draw with."""
import functools
import http.server
import json
import os
import shutil
import sys
import threading
import time

SCALE = 2  # pixels a CSS pixel: sharp on most phones, small enough to come first
WAIT = 120  # seconds: the build may share the machine with other builds


def serve(folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    Handler.extensions_map = dict(Handler.extensions_map, **{'.wasm': 'application/wasm'})
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--lang=zh-CN', '--hide-scrollbars',
                     '--disable-dev-shm-usage', '--no-first-run', '--disable-background-networking',
                     '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--window-size=1400,900'):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                           {'width': 1400, 'height': 900, 'deviceScaleFactor': SCALE, 'mobile': False})
    return driver


# The first window once the program has shown it: its place, and its buttons' places, names and
# which one has the focus, in the order of the page's elements.
FIRST_WINDOW = '''
var dialog = document.querySelector('dialog.cpw-modal[open]');
if (!dialog || !performance.getEntriesByName('cp-first-window').length) return null;
var frame = dialog.querySelector('.cpw-window');
var box = frame.getBoundingClientRect();
return {
  title: frame.querySelector('.cpw-title span').textContent,
  texts: Array.from(frame.querySelectorAll('[aria-label]')).filter(function (e) {
    return e.tagName !== 'BUTTON'; }).map(function (e) { return e.getAttribute('aria-label'); }),
  box: [box.left, box.top, box.width, box.height],
  buttons: Array.from(frame.querySelectorAll('button')).map(function (button) {
    var place = button.getBoundingClientRect();
    return {name: button.getAttribute('aria-label') || button.textContent,
            place: [place.left - box.left, place.top - box.top, place.width, place.height],
            focused: document.activeElement === button};
  }),
};'''


def first_window(url):
    driver = browser()
    try:
        driver.get(url)
        deadline = time.time() + WAIT
        while time.time() < deadline:
            window = driver.execute_script(FIRST_WINDOW)
            if window:
                break
            time.sleep(0.1)
        else:
            raise RuntimeError('the program showed no first window within %d s' % WAIT)
        # The window's pictures come after it, prepared for the screen's ratio: the window as it
        # stays, once three pictures of it in a row are the same.
        x, y, width, height = window['box']
        shots = []
        while time.time() < deadline and (len(shots) < 3 or len(set(shots[-3:])) > 1):
            time.sleep(0.2)
            shots.append(driver.execute_cdp_cmd('Page.captureScreenshot', {
                'format': 'webp', 'quality': 90, 'captureBeyondViewport': False,
                'clip': {'x': x, 'y': y, 'width': width, 'height': height, 'scale': 1}})['data'])
        if len(set(shots[-3:])) > 1:
            raise RuntimeError('the first window did not come to rest within %d s' % WAIT)
        return window, shots[-1]
    finally:
        driver.quit()


def percent(value, whole):
    return '%.4f%%' % (100.0 * value / whole)


def write(site, window, picture):
    import base64
    with open(os.path.join(site, 'first-window.webp'), 'wb') as f:
        f.write(base64.b64decode(picture))
    _, _, width, height = window['box']
    # Places in hundredths of the window, so that the picture and its buttons scale together
    # where the screen is narrower than the window (page.css).
    rules = ['#first-window { width: %.0fpx; aspect-ratio: %.0f / %.0f; }' % (width, width, height)]
    buttons = []
    for index, button in enumerate(window['buttons']):
        left, top, w, h = button['place']
        rules.append('#first-window > button:nth-of-type(%d) { left: %s; top: %s; width: %s; height: %s; }' % (
            index + 1, percent(left, width), percent(top, height), percent(w, width), percent(h, height)))
        buttons.append('<button type="button" aria-label="%s"%s></button>' % (
            escape(button['name']), ' autofocus' if button['focused'] else ''))
    with open(os.path.join(site, 'first-window.css'), 'w') as f:
        f.write('/* The first window as the program draws it (tools/web/first-window.py). */\n')
        f.write('\n'.join(rules) + '\n')
    description = '：'.join([window['title'].strip()] + [t.replace('\r\n', ' ') for t in window['texts']])
    block = ('<div id="first-window"><img src="first-window.webp" alt="%s" width="%.0f" height="%.0f">%s</div>\n'
             % (escape(description), width, height, ''.join(buttons)))
    index = os.path.join(site, 'index.html')
    with open(index) as f:
        page = f.read()
    loading = '<p id="loading">'
    if loading not in page:
        raise RuntimeError('the page has no loading line to put the first window before')
    page = page.replace(loading, block + '<p id="loading" hidden>', 1)
    page = page.replace('<link rel="stylesheet" href="page.css">',
                        '<link rel="stylesheet" href="page.css">\n<link rel="stylesheet" href="first-window.css">', 1)
    with open(index, 'w') as f:
        f.write(page)


def escape(text):
    return text.replace('&', '&amp;').replace('"', '&quot;').replace('<', '&lt;').replace('>', '&gt;')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    try:
        import selenium  # noqa: F401
    except ImportError:
        selenium = None
    if selenium is None or not shutil.which('chromium') or not shutil.which('chromedriver'):
        print('first-window.py: no Chromium and its driver to draw with; the page shows its loading line')
        return
    server = serve(site)
    try:
        window, picture = first_window(server.server_address and 'http://127.0.0.1:%d/' % server.server_address[1])
    finally:
        server.shutdown()
        server.server_close()
    write(site, window, picture)
    print('first-window.py: %s, %d buttons' % (json.dumps(window['title'], ensure_ascii=False), len(window['buttons'])))


if __name__ == '__main__':
    main()
