#!/usr/bin/python3
"""Puts the program's first window into the site's page as the program draws it, so that a
browser shows it at once, before the module has loaded: the site is opened in headless Chromium,
once as on a desktop and once as on a phone (where a finger is the pointer, the page draws its
title bars larger), the support window that the program shows first is taken as a picture at
twice the pixels (first-window.webp, first-window-touch.webp), and the page gets that picture
in the window's place, with a button over each of the window's buttons (first-window.css places
them) that the page hands on to the live window once the program shows it (web/site/page.js).

    tools/web/first-window.py SITE

Leaves the site as it was, and says so, where there is no Chromium to draw with."""
import base64
import functools
import http.server
import os
import shutil
import sys
import threading
import time

SCALE = 2  # pixels a CSS pixel: sharp on most phones, small enough to come first
WAIT = 120  # seconds: the build may share the machine with other builds
# Where the picture of each kind of pointer goes, and the screen it is drawn on.
POINTERS = [
    {'name': 'fine', 'picture': 'first-window.webp', 'media': None,
     'screen': {'width': 1400, 'height': 900, 'deviceScaleFactor': SCALE, 'mobile': False}},
    {'name': 'coarse', 'picture': 'first-window-touch.webp', 'media': '(pointer: coarse)',
     'screen': {'width': 390, 'height': 844, 'deviceScaleFactor': SCALE, 'mobile': True}},
]


def serve(folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    Handler.extensions_map = dict(Handler.extensions_map, **{'.wasm': 'application/wasm'})
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(pointer):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    screen = pointer['screen']
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--lang=zh-CN', '--hide-scrollbars',
                     '--disable-dev-shm-usage', '--no-first-run', '--disable-background-networking',
                     '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
                     '--window-size=%d,%d' % (screen['width'], screen['height'])):
        options.add_argument(argument)
    if screen['mobile']:
        options.add_experimental_option('mobileEmulation', {'deviceMetrics': {
            'width': screen['width'], 'height': screen['height'], 'pixelRatio': SCALE, 'touch': True}})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', screen)
    return driver


# The first window once the program has shown it: its place on the screen, its size in the page's
# units (before the page scales it down to a narrow screen), and its buttons' places, names and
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
  width: frame.offsetWidth,
  buttons: Array.from(frame.querySelectorAll('button')).map(function (button) {
    var place = button.getBoundingClientRect();
    return {name: button.getAttribute('aria-label') || button.textContent,
            place: [place.left - box.left, place.top - box.top, place.width, place.height],
            focused: document.activeElement === button};
  }),
};'''


def first_window(url, pointer):
    driver = browser(pointer)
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
        window['picture'] = base64.b64decode(shots[-1])
        return window
    finally:
        driver.quit()


def percent(value, whole):
    return '%.4f%%' % (100.0 * value / whole)


def escape(text):
    return text.replace('&', '&amp;').replace('"', '&quot;').replace('<', '&lt;').replace('>', '&gt;')


def rules(window):
    """The window's size and its buttons' places, in hundredths of the window, so that the
    picture and its buttons scale together where the screen is narrower (page.css)."""
    _, _, width, height = window['box']
    lines = ['#first-window { width: %dpx; aspect-ratio: %.2f / %.2f; }' % (window['width'], width, height)]
    for index, button in enumerate(window['buttons']):
        left, top, w, h = button['place']
        lines.append('#first-window > button:nth-of-type(%d) { left: %s; top: %s; width: %s; height: %s; }' % (
            index + 1, percent(left, width), percent(top, height), percent(w, width), percent(h, height)))
    return lines


def write(site, windows):
    fine, coarse = windows
    if [b['name'] for b in fine['buttons']] != [b['name'] for b in coarse['buttons']]:
        raise RuntimeError('the first window has other buttons on a phone')
    css = ['/* The first window as the program draws it (tools/web/first-window.py). */']
    sources = ''
    for pointer, window in zip(POINTERS, windows):
        with open(os.path.join(site, pointer['picture']), 'wb') as f:
            f.write(window['picture'])
        if pointer['media']:
            css += ['@media %s {' % pointer['media']] + ['  ' + line for line in rules(window)] + ['}']
            sources += '<source media="%s" srcset="%s">' % (pointer['media'], pointer['picture'])
        else:
            css += rules(window)
    with open(os.path.join(site, 'first-window.css'), 'w') as f:
        f.write('\n'.join(css) + '\n')
    buttons = ''.join('<button type="button" aria-label="%s"%s></button>' % (
        escape(button['name']), ' autofocus' if button['focused'] else '') for button in fine['buttons'])
    description = '：'.join([fine['title'].strip()] + [t.replace('\r\n', ' ') for t in fine['texts']])
    _, _, width, height = fine['box']
    block = ('<div id="first-window"><picture>%s<img src="%s" alt="%s" width="%.0f" height="%.0f"></picture>%s</div>\n'
             % (sources, POINTERS[0]['picture'], escape(description), width, height, buttons))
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
        url = 'http://127.0.0.1:%d/' % server.server_address[1]
        windows = [first_window(url, pointer) for pointer in POINTERS]
    finally:
        server.shutdown()
        server.server_close()
    write(site, windows)
    print('first-window.py: %s, %d buttons, for a mouse and for a finger' % (windows[0]['title'].strip(),
                                                                          len(windows[0]['buttons'])))


if __name__ == '__main__':
    main()
