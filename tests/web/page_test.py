#!/usr/bin/python3
"""The page in headless Chromium, driven through WebDriver and the browser's own input: real
clicks, typing and the real file input; the downloads read back; a phone's screen; the page
again with the server gone; nothing asked of another origin.

    page_test.py SITE_FOLDER [LINUX_PROGRAM]

LINUX_PROGRAM is the desktop program whose `render` the page's BMP must equal byte for byte;
without it that comparison is skipped."""
import http.server
import json
import os
import shutil
import sys
import tempfile
import threading
import time
import unittest
import subprocess

from selenium import webdriver
from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glyph_boxes  # noqa: E402
import pictures  # noqa: E402

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
RENDER = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
# The declarations' table of prompt characters, their boxes and fonts.
BINDINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'program', 'names',
                        'bindings.h')
WAIT = 60  # seconds: a sanitizer build shares the machine

SUPPORT_TITLE = '滋瓷下本软件呗      (′ε｀)'
SUPPORT_BUTTONS = ['滋瓷方式①:设置主页', '滋瓷方式②:下载浏览器', '滋瓷方式②:下载个看图软件', '直接走开']
EMPTY_CHARACTERS = ['--char', '1=', '--char', '2=', '--char', '3=', '--char', '4=']
GO_AWAY_BOXES = ['(┬＿┬) 写软件真的不容易...', '算啦,软件还是给你用吧', '谁让我是个好人 (′ε｀)',
                 '啥时候发了再打赏点也不迟啊~~~  (′ε｀)']


class Server:
    """The site on 127.0.0.1, as plain static files, with a log of what was asked for."""

    def __init__(self, folder):
        requests = self.requests = []

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_message(self, *args):
                requests.append(self.path.split('?')[0])

        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium(downloads, width=1400, height=900, phone=False):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--lang=zh-CN',
                     '--disable-dev-shm-usage', '--no-first-run', '--window-size=%d,%d' % (width, height)):
        options.add_argument(argument)
    if phone:
        options.add_experimental_option('mobileEmulation', {
            'deviceMetrics': {'width': 390, 'height': 844, 'pixelRatio': 3.0, 'touch': True},
            'userAgent': 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 '
                         '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36'})
    options.set_capability('goog:loggingPrefs', {'performance': 'ALL', 'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(WAIT)
    driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
    # The file chooser is answered through its input element, as a user's choice is.
    driver.execute_cdp_cmd('Page.setInterceptFileChooserDialog', {'enabled': True})
    return driver


def wait_for(driver, condition, what):
    try:
        # An element may go between finding it and looking into it: look again.
        return WebDriverWait(driver, WAIT, poll_frequency=0.1,
                             ignored_exceptions=(StaleElementReferenceException,)).until(lambda d: condition())
    except TimeoutException:
        raise AssertionError('waited in vain for ' + what) from None


class Page(unittest.TestCase):
    phone = False

    def setUp(self):
        self.server = Server(SITE)
        self.downloads = tempfile.mkdtemp(prefix='cp-downloads-')
        self.files = tempfile.mkdtemp(prefix='cp-files-')
        self.driver = chromium(self.downloads, phone=self.phone)
        self.driver.get(self.server.url)

    def tearDown(self):
        try:
            self.assert_only_own_origin()
        finally:
            self.driver.quit()
            self.server.stop()
            shutil.rmtree(self.downloads, ignore_errors=True)
            shutil.rmtree(self.files, ignore_errors=True)

    # What the page asked for: its own origin, and the blob: and data: addresses it makes.
    def assert_only_own_origin(self):
        for entry in self.driver.get_log('performance'):
            message = json.loads(entry['message'])['message']
            if message['method'] != 'Network.requestWillBeSent':
                continue
            url = message['params']['request']['url']
            if url.startswith(('blob:', 'data:', 'chrome-extension:')):
                continue
            self.assertTrue(url.startswith(self.server.url), 'the page asked another origin for ' + url)

    # The page as the user sees it.
    def dialogs(self):
        return [d for d in self.driver.find_elements(By.CSS_SELECTOR, 'dialog[open]')]

    def top_dialog(self):
        return wait_for(self.driver, lambda: (self.dialogs() or [None])[-1], 'a dialog')

    def window(self, title):
        for frame in self.driver.find_elements(By.CSS_SELECTOR, '.cpw-window'):
            if frame.is_displayed() and frame.find_element(By.CSS_SELECTOR, '.cpw-title span').text == title:
                return frame
        return None

    def button(self, within, caption):
        for button in within.find_elements(By.CSS_SELECTOR, 'button'):
            if button.text == caption:
                return button
        raise AssertionError('no button ' + caption)

    def answer_box(self, text):
        box = wait_for(self.driver, lambda: self.box_with(text), 'the box saying ' + text)
        box.find_element(By.CSS_SELECTOR, '.cpw-buttons button').click()
        wait_for(self.driver, lambda: not self.box_with(text), 'the box to go')

    def box_with(self, text):
        return self.dialog_where('.cpw-body', text)

    def dialog_titled(self, title):
        return self.dialog_where('.cpw-title', title)

    def dialog_where(self, part, text):
        """The open dialog whose first element matching `part` says the text."""
        for dialog in self.dialogs():
            found = dialog.find_elements(By.CSS_SELECTOR, part)
            if found and found[0].text == text:
                return dialog
        return None

    def leave_support(self):
        support = wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the support window')
        self.button(support, '直接走开').click()
        for text in GO_AWAY_BOXES:
            self.answer_box(text)
        wait_for(self.driver, lambda: self.window('控制台'), 'the control panel')

    def digest(self, frame):
        """What the window's canvases show now."""
        return self.driver.execute_script(
            'return Array.from(arguments[0].querySelectorAll("canvas")).map(c => c.toDataURL()).join()', frame)

    def texts(self, frame):
        """The window's texts, those drawn on canvases included (as the page tells screen readers)."""
        return frame.text + '\n' + '\n'.join(self.driver.execute_script(
            'return Array.from(arguments[0].querySelectorAll("[aria-label]")).map(e => e.getAttribute("aria-label"))',
            frame))

    def preview(self):
        return wait_for(self.driver, lambda: self.preview_frame(), 'the preview window')

    def preview_frame(self):
        for frame in self.driver.find_elements(By.CSS_SELECTOR, '.cpw-window'):
            if frame.is_displayed() and len(frame.find_elements(By.CSS_SELECTOR, 'canvas')) >= 13:
                return frame
        return None

    def choose_file(self, path):
        chooser = wait_for(self.driver, lambda: (self.driver.find_elements(By.ID, 'cpw-file-input') or [None])[0],
                           'the file chooser')
        chooser.send_keys(path)

    def write(self, name, data):
        path = os.path.join(self.files, name)
        with open(path, 'wb') as file:
            file.write(data)
        return path

    def download_bmp(self, name):
        """The preview as "生成" saves it under the name."""
        self.button(self.window('控制台'), '生成').click()
        dialog = self.top_dialog()
        self.assertEqual(dialog.find_element(By.CSS_SELECTOR, '.cpw-title').text, '生成图片')
        self.assertIn('BMP图片', dialog.text)
        field = dialog.find_element(By.CSS_SELECTOR, 'input[name=file-name]')
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys(name)
        self.button(dialog, '保存').click()
        bmp = self.downloaded(name + '.bmp')
        self.assertEqual(bmp[:2], b'BM')
        return bmp

    def render(self, name, *arguments):
        """What the Linux program's render makes of the arguments, as a BMP."""
        path = os.path.join(self.files, name)
        subprocess.run([RENDER, 'render'] + list(arguments) + ['-o', path], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
        with open(path, 'rb') as file:
            return file.read()

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        wait_for(self.driver, lambda: os.path.exists(path) and not os.path.exists(path + '.crdownload'),
                 'the download ' + name)
        with open(path, 'rb') as file:
            return file.read()


class Desktop(Page):
    def test_start_sequence_exact_texts_and_support_buttons(self):
        support = wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the support window')
        # The support window alone, modal: nothing else of the program is shown yet.
        self.assertEqual([d.find_element(By.CSS_SELECTOR, '.cpw-title span').text for d in self.dialogs()],
                         [SUPPORT_TITLE])
        self.assertIsNone(self.window('控制台'))
        captions = [b.text for b in support.find_elements(By.CSS_SELECTOR, 'button.cpw-control')]
        self.assertEqual(sorted(captions), sorted(SUPPORT_BUTTONS))
        # Escape does not close it.
        support.find_element(By.CSS_SELECTOR, 'button.cpw-control').send_keys(Keys.ESCAPE)
        time.sleep(0.3)
        self.assertIsNotNone(self.window(SUPPORT_TITLE))
        # A download action opens its address in a new tab and closes the window.
        tabs = len(self.driver.window_handles)
        self.button(support, '滋瓷方式②:下载浏览器').click()
        wait_for(self.driver, lambda: len(self.driver.window_handles) > tabs, 'a new tab')
        panel = wait_for(self.driver, lambda: self.window('控制台'), 'the control panel')
        self.assertIsNone(self.window(SUPPORT_TITLE))
        texts = self.texts(panel)
        for text in ('图片更换', '第一行', '第二行', '生成'):
            self.assertIn(text, texts)
        self.assertIn('生成之前请确保 控制台窗口 没有遮挡 预览窗口 ,否则将会导致生成错误', texts)
        self.assertEqual(len(panel.find_elements(By.CSS_SELECTOR, 'input')), 4)
        preview = self.preview()
        size = self.driver.execute_script(
            'var c = arguments[0].querySelector(".cpw-client"); return [c.offsetWidth, c.offsetHeight]', preview)
        self.assertEqual(size, [824, 560])

    def test_go_away_shows_its_four_boxes_in_order(self):
        self.leave_support()
        self.assertIsNone(self.window(SUPPORT_TITLE))

    def test_typing_shows_at_once_within_the_byte_limit(self):
        self.leave_support()
        preview, panel = self.preview(), self.window('控制台')
        fields = panel.find_elements(By.CSS_SELECTOR, 'input')
        before = self.digest(preview)
        fields[0].send_keys(Keys.CONTROL, 'a')
        fields[0].send_keys('企')
        wait_for(self.driver, lambda: self.digest(preview) != before, 'the preview to show the character')
        self.assertIn('企', self.texts(preview))
        self.assertEqual(fields[0].get_attribute('value'), '企')
        # Two letters fill two bytes; a third does not go in, nor a Chinese character after one.
        fields[1].send_keys(Keys.CONTROL, 'a')
        fields[1].send_keys('abc')
        self.assertEqual(fields[1].get_attribute('value'), 'ab')
        fields[2].send_keys(Keys.CONTROL, 'a')
        fields[2].send_keys('x企')
        self.assertEqual(fields[2].get_attribute('value'), 'x')

    def test_pictures_go_into_slots_and_a_file_that_is_no_picture_is_refused(self):
        self.leave_support()
        preview, panel = self.preview(), self.window('控制台')
        shown = self.digest(preview)
        self.button(panel, '点击此处更换图片').click()
        self.choose_file(self.write('red.bmp', pictures.bmp(40, 30, (255, 0, 0))))
        wait_for(self.driver, lambda: self.digest(preview) != shown, 'the slot to change')
        shown = self.digest(preview)
        # A text file: the error box, and the slot keeps its picture.
        self.button(panel, '点击此处更换图片').click()
        self.choose_file(self.write('notes.jpg', b'no picture at all, just words\n' * 4))
        box = self.top_dialog()
        self.assertEqual(box.find_element(By.CSS_SELECTOR, '.cpw-title').text, '错误')
        box.find_element(By.CSS_SELECTOR, '.cpw-buttons button').click()
        self.assertEqual(self.digest(preview), shown)

    def test_typing_shows_while_a_large_picture_decodes_in_the_worker(self):
        self.leave_support()
        preview, panel = self.preview(), self.window('控制台')
        path = self.write('large.png', pictures.noise_png(6000, 4000))
        self.button(panel, '点击此处更换图片').click()
        self.choose_file(path)
        busy = 'return document.documentElement.classList.contains("cpw-busy")'
        wait_for(self.driver, lambda: self.driver.execute_script(busy), 'the busy cursor')
        shown = self.digest(preview)
        field = panel.find_elements(By.CSS_SELECTOR, 'input')[3]
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys('Z')
        # The character shows while the picture is still being decoded: the page's thread is
        # free, the decoding runs in the page's worker.
        wait_for(self.driver, lambda: 'Z' in self.texts(preview), 'the typed character')
        self.assertTrue(self.driver.execute_script(busy), 'the picture was decoded before the typing showed')
        self.assertIn('/decoder-worker.js', self.server.requests)
        wait_for(self.driver, lambda: not self.driver.execute_script(busy), 'the picture')
        self.assertNotEqual(self.digest(preview), shown)

    def test_a_dropped_animated_gif_plays(self):
        self.leave_support()
        preview, panel = self.preview(), self.window('控制台')
        path = self.write('blink.gif', pictures.animated_gif(20, 20, [(255, 0, 0), (0, 0, 255)], 20))
        target = panel.find_elements(By.CSS_SELECTOR, 'button.cpw-control')[0]
        box = self.driver.execute_script(
            'var r = arguments[0].getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]', target)
        data = {'items': [], 'files': [path], 'dragOperationsMask': 1}
        for kind in ('dragEnter', 'dragOver', 'drop'):
            self.driver.execute_cdp_cmd('Input.dispatchDragEvent',
                                        {'type': kind, 'x': box[0], 'y': box[1], 'data': data})
        seen = set()
        wait_for(self.driver, lambda: seen.add(self.digest(preview)) or len(seen) >= 3,
                 'the slot to show the animation moving')

    def test_the_bmp_download_is_the_render_and_png_and_gif_read_back(self):
        self.leave_support()
        panel = self.window('控制台')
        for field in panel.find_elements(By.CSS_SELECTOR, 'input'):
            field.send_keys(Keys.CONTROL, 'a')
            field.send_keys(Keys.DELETE)
        bmp = self.download_bmp('验证码')
        if RENDER:
            self.assertTrue(self.render('render.bmp', *EMPTY_CHARACTERS) == bmp,
                            'the page\'s BMP differs from render\'s')
        preview = self.preview()
        for entry, title, name in (('另存为PNG…', '另存为PNG', 'preview.png'), ('另存为GIF…', '另存为GIF', 'preview.gif')):
            # The window's own menu, away from the slots.
            client = preview.find_element(By.CSS_SELECTOR, '.cpw-client')
            ActionChains(self.driver).move_to_element_with_offset(client, -400, -270).context_click().perform()
            menu = self.top_dialog()
            self.button(menu, entry).click()
            dialog = wait_for(self.driver, lambda: self.dialog_titled(title), 'the dialog ' + title)
            field = dialog.find_element(By.CSS_SELECTOR, 'input[name=file-name]')
            field.send_keys(Keys.CONTROL, 'a')
            field.send_keys(name)
            self.button(dialog, '保存').click()
        width, height, channels, rows = pictures.read_png(self.downloaded('preview.png'))
        self.assertEqual((width, height), (824, 560))
        self.assertEqual(pictures.gif_frames(self.downloaded('preview.gif'))[:2], (824, 560))

    def test_the_bmp_with_the_default_characters_draws_them_as_render_does(self):
        """What a user sees at first: the four characters in their fonts, 鹅 underlined and struck
        out; the browser's glyphs may differ from the desktop's in their anti-aliased edges."""
        self.leave_support()
        bmp = self.download_bmp('默认')
        with open(BINDINGS, encoding='utf-8') as file:
            boxes = glyph_boxes.prompt_boxes(file.read())
        self.assertEqual(len(boxes), 4)
        if not RENDER:
            return
        background = self.render('background.bmp', *EMPTY_CHARACTERS)
        self.assertEqual(glyph_boxes.differences(bmp, self.render('render.bmp'), background, boxes, 0.12), [])
        rows, back = glyph_boxes.read_bmp(bmp)[2], glyph_boxes.read_bmp(background)[2]
        self.assertEqual([len(glyph_boxes.line_rows(rows, back, box, em)) for box, em in boxes], [0, 0, 0, 2])

    def test_the_fields_show_every_style_of_their_fonts(self):
        self.leave_support()
        fields = self.window('控制台').find_elements(By.CSS_SELECTOR, 'input')
        styles = [self.driver.execute_script(
            'var s = getComputedStyle(arguments[0]);'
            'return [s.fontSize, s.fontWeight, s.fontStyle, s.textDecorationLine]', field) for field in fields]
        self.assertEqual(styles, [['14px', '400', 'italic', 'none'], ['20px', '700', 'normal', 'none'],
                                  ['12px', '700', 'italic', 'none'],
                                  ['16px', '400', 'italic', 'underline line-through']])

    def test_the_page_opens_again_without_the_server(self):
        wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the support window')
        wait_for(self.driver, lambda: self.driver.execute_script(
            'return navigator.serviceWorker.controller !== null || '
            '(navigator.serviceWorker.ready.then(() => location.reload()), false)'), 'the page to be kept')
        self.server.stop()
        self.server.stop = lambda: None
        self.driver.refresh()
        wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the support window, offline')


class Phone(Page):
    phone = True

    def test_nothing_is_cut_off_and_nothing_scrolls_sideways(self):
        self.leave_support()
        self.preview()
        sizes = self.driver.execute_script(
            'var e = document.scrollingElement;'
            'var frames = Array.from(document.querySelectorAll(".cpw-window")).filter(f => !f.hidden)'
            '  .map(f => { var r = f.getBoundingClientRect(); return [r.left, r.right]; });'
            'return [e.scrollWidth, e.clientWidth, frames];')
        scroll_width, client_width, frames = sizes
        self.assertLessEqual(scroll_width, client_width)
        for left, right in frames:
            self.assertGreaterEqual(left, 0)
            self.assertLessEqual(right, client_width + 0.5)
        # The panel goes below the preview.
        self.assertGreaterEqual(len(frames), 2)


if __name__ == '__main__':
    if not SITE:
        sys.exit(__doc__)
    # PAGE_TESTS picks tests by a part of their names, as unittest's -k does.
    picked = os.environ.get('PAGE_TESTS')
    unittest.main(argv=sys.argv[:1] + (['-k', picked] if picked else []), verbosity=2)
