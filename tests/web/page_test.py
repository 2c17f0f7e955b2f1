#!/usr/bin/python3
"""The page in two browser engines, driven through WebDriver and the browser's own input: real
clicks, typing and the real file input; the saved files read back; a phone's screen; the page
again with the server gone; nothing asked of another origin.

    page_test.py SITE_FOLDER [LINUX_PROGRAM]

Headless Chromium (chromium-driver) and WebKit (WebKitGTK's MiniBrowser through WebKitWebDriver,
the engine of every iPhone browser) run the same cases. WebKit's driver cannot answer a file
chooser that the page opens, nor reach the browser's downloads: there the chooser's input gets
the file as a page would hand it over (a File made from the test's file, fetched from the test's
server) and a saved file is read back from the address the page hands to its download link.

LINUX_PROGRAM is the desktop program whose `render` the page's BMP must equal byte for byte;
without it that comparison is skipped. PAGE_TESTS picks cases by a part of their names, as
unittest's -k does; PAGE_ENGINES (chromium, webkit) picks the engines; PAGE_X_DISPLAY (":61") is the
display for WebKit's X server where the machine sets displays apart, instead of one Xvfb finds free."""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402
import glyph_boxes  # noqa: E402
import pictures  # noqa: E402

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
RENDER = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
# The declarations' table of prompt characters, their boxes and fonts.
BINDINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'program', 'names',
                        'bindings.h')
WAIT = browsers.WAIT
ENGINES = os.environ.get('PAGE_ENGINES', 'chromium webkit').split()
MiB = 1 << 20
MODULE = '/captcha-prank.wasm'

SUPPORT_TITLE = '滋瓷下本软件呗      (′ε｀)'
SUPPORT_BUTTONS = ['滋瓷方式①:设置主页', '滋瓷方式②:下载浏览器', '滋瓷方式②:下载个看图软件', '直接走开']
EMPTY_CHARACTERS = ['--char', '1=', '--char', '2=', '--char', '3=', '--char', '4=']
GO_AWAY_BOXES = ['(┬＿┬) 写软件真的不容易...', '算啦,软件还是给你用吧', '谁让我是个好人 (′ε｀)',
                 '啥时候发了再打赏点也不迟啊~~~  (′ε｀)']

# What the tests put into the page before they use it. The decoding worker's messages can be
# held in the page until the test lets each go, so that a test sees what the page does while a
# picture is being read or rendered, without timing anything. Where the driver cannot answer a
# file chooser or reach the downloads (WebKit), a chooser opens nothing and what a download link
# hands over is kept for the test to read back.
INSTRUMENT = '''
if (!window.cpTest) {
  var test = window.cpTest = {holding: false, held: [], saved: {}};
  var post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (message, transfer) {
    if (test.holding && message && message.op !== 'drop') {
      test.held.push([this, message, transfer]);
      return;
    }
    return post.call(this, message, transfer || []);
  };
  test.release = function (index) {
    var held = test.held.splice(index, 1)[0];
    post.call(held[0], held[1], held[2] || []);
  };
  test.ops = function () { return test.held.map(function (h) { return h[1].op; }); };
  test.fonts = {};  // the font each text was last drawn in on a canvas
  var fill = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text) {
    test.fonts[text] = this.font;
    return fill.apply(this, arguments);
  };
  // What each blob: address the page makes stands for (the page's own policy lets it fetch none).
  var blobs = test.blobs = {}, address = URL.createObjectURL;
  URL.createObjectURL = function (blob) {
    var made = address.call(URL, blob);
    blobs[made] = blob;
    return made;
  };
  if (arguments[0]) {
    var click = HTMLInputElement.prototype.click;
    HTMLInputElement.prototype.click = function () {
      if (this.type !== 'file') return click.call(this);
    };
    var follow = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (!this.download) return follow.call(this);
      test.saved[this.download] = blobs[this.href];
    };
  }
}
'''


def wait_for(driver, condition, what):
    try:
        # An element may go between finding it and looking into it: look again.
        return WebDriverWait(driver, WAIT, poll_frequency=0.05,
                             ignored_exceptions=(StaleElementReferenceException,)).until(lambda d: condition())
    except TimeoutException:
        raise AssertionError('waited in vain for ' + what) from None


class Page(unittest.TestCase):
    engine = 'chromium'
    phone = False

    @classmethod
    def setUpClass(cls):
        if cls.engine not in ENGINES:
            raise unittest.SkipTest(cls.engine + ' is not picked')
        cls.display = browsers.Display() if cls.engine == 'webkit' else None

    @classmethod
    def tearDownClass(cls):
        if cls.display:
            cls.display.stop()

    def setUp(self):
        self.files = tempfile.mkdtemp(prefix='cp-files-')
        self.downloads = tempfile.mkdtemp(prefix='cp-downloads-')
        self.server = browsers.Server(SITE, self.files)
        # A case may see the page before its module has come: the module waits for its release.
        if getattr(getattr(self, self._testMethodName), 'holds_module', False):
            self.server.hold(MODULE)
        if self.engine == 'webkit':
            self.driver = browsers.webkit(self.display)
        else:
            self.driver = browsers.chromium(self.downloads, phone=self.phone)
        self.driver.get(self.server.url)
        self.instrument()

    def tearDown(self):
        try:
            self.assert_only_own_origin()
        finally:
            self.driver.quit()
            self.server.stop()
            shutil.rmtree(self.downloads, ignore_errors=True)
            shutil.rmtree(self.files, ignore_errors=True)

    def instrument(self):
        self.driver.execute_script(INSTRUMENT, self.engine == 'webkit')

    # What the page asked for: its own origin, and the blob: and data: addresses it makes.
    def assert_only_own_origin(self):
        if self.engine == 'chromium':
            urls = [json.loads(entry['message'])['message'] for entry in self.driver.get_log('performance')]
            urls = [m['params']['request']['url'] for m in urls if m['method'] == 'Network.requestWillBeSent']
        else:
            urls = self.driver.execute_script(
                'return performance.getEntriesByType("resource").map(function (e) { return e.name; })')
        for url in urls:
            if url.startswith(('blob:', 'data:', 'chrome-extension:')):
                continue
            self.assertTrue(url.startswith(self.server.url), 'the page asked another origin for ' + url)

    # The page as the user sees it: elements that are rendered, found by the texts they hold
    # (read from the page itself, as every engine's driver reads rendered text its own way).
    def dialogs(self):
        return self.driver.execute_script('return Array.from(document.querySelectorAll("dialog[open]"))')

    def top_dialog(self):
        return wait_for(self.driver, lambda: (self.dialogs() or [None])[-1], 'a dialog')

    def window(self, title):
        return self.driver.execute_script(
            'var title = arguments[0];'
            'return Array.from(document.querySelectorAll(".cpw-window")).find(function (frame) {'
            '  return !frame.hidden && frame.getClientRects().length &&'
            '         frame.querySelector(".cpw-title span").textContent === title;'
            '}) || null', title)

    def text(self, element):
        return self.driver.execute_script('return arguments[0].textContent', element)

    def button(self, within, caption):
        found = self.driver.execute_script(
            'var caption = arguments[1];'
            'return Array.from(arguments[0].querySelectorAll("button")).find(function (button) {'
            '  return button.textContent === caption; }) || null', within, caption)
        if not found:
            raise AssertionError('no button ' + caption)
        return found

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
        return self.driver.execute_script(
            'var part = arguments[0], text = arguments[1];'
            'return Array.from(document.querySelectorAll("dialog[open]")).find(function (dialog) {'
            '  var found = dialog.querySelector(part);'
            '  return found && found.textContent === text; }) || null', part, text)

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

    def slot_digest(self, index):
        """What the preview's slot shows (1 to 8, row by row), once it has been painted."""
        return wait_for(self.driver, lambda: self.driver.execute_script(
            'var boxes = Array.from(arguments[0].querySelectorAll(".cpw-control")).filter(function (b) {'
            '  return b.offsetWidth === 67 && b.offsetHeight === 67; });'
            'var canvas = boxes[arguments[1] - 1].querySelector("canvas"), blank = document.createElement("canvas");'
            'blank.width = canvas.width;'
            'blank.height = canvas.height;'
            'var shown = canvas.toDataURL();'
            'return shown !== blank.toDataURL() && shown', self.preview(), index), 'slot %d painted' % index)

    def slot_middle(self, index):
        """The colour in the middle of the preview's slot (1 to 8, row by row)."""
        return self.driver.execute_script(
            'var boxes = Array.from(arguments[0].querySelectorAll(".cpw-control")).filter(function (b) {'
            '  return b.offsetWidth === 67 && b.offsetHeight === 67; });'
            'var canvas = boxes[arguments[1] - 1].querySelector("canvas");'
            'var p = canvas.getContext("2d").getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data;'
            'return [p[0], p[1], p[2]]', self.preview(), index)

    def texts(self, frame):
        """The window's texts, those drawn on canvases included (as the page tells screen readers)."""
        return '\n'.join(self.driver.execute_script(
            'return [arguments[0].innerText].concat(Array.from(arguments[0].querySelectorAll("[aria-label]"))'
            '  .map(e => e.getAttribute("aria-label")))', frame))

    def preview(self):
        return wait_for(self.driver, lambda: self.preview_frame(), 'the preview window')

    def preview_frame(self):
        return self.driver.execute_script(
            'return Array.from(document.querySelectorAll(".cpw-window")).find(function (frame) {'
            '  return !frame.hidden && frame.querySelectorAll("canvas").length >= 13; }) || null')

    def busy(self):
        return self.driver.execute_script('return document.documentElement.classList.contains("cpw-busy")')

    def write(self, name, data):
        path = os.path.join(self.files, name)
        with open(path, 'wb') as file:
            file.write(data)
        return path

    def choose_file(self, path):
        """Answers the file chooser that the page opened with the file."""
        chooser = wait_for(self.driver, lambda: (self.driver.find_elements(By.ID, 'cpw-file-input') or [None])[0],
                           'the file chooser')
        if self.engine == 'chromium':
            return chooser.send_keys(path)
        self.driver.execute_async_script(
            'var input = arguments[0], name = arguments[1], done = arguments[2];'
            'fetch("/test-files/" + encodeURIComponent(name)).then(function (r) { return r.blob(); })'
            '.then(function (blob) {'
            '  var files = new DataTransfer();'
            '  files.items.add(new File([blob], name));'
            '  input.files = files.files;'
            '  input.dispatchEvent(new Event("change"));'
            '  done();'
            '});', chooser, os.path.basename(path))

    def change_slot_picture(self, path, row_button=0):
        panel = self.window('控制台')
        panel.find_elements(By.CSS_SELECTOR, 'button.cpw-control')[row_button].click()
        self.choose_file(path)

    def saved(self, name):
        """A file the page saved, as its user gets it."""
        if self.engine == 'webkit':
            wait_for(self.driver, lambda: self.driver.execute_script(
                'return !!window.cpTest.saved[arguments[0]]', name), 'the file ' + name + ' saved')
            data = self.driver.execute_async_script(
                'var done = arguments[1];'
                'window.cpTest.saved[arguments[0]].arrayBuffer().then(function (b) {'
                '  var bytes = new Uint8Array(b), text = "";'
                '  for (var i = 0; i < bytes.length; i += 8192)'
                '    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));'
                '  done(btoa(text));'
                '});', name)
            return base64.b64decode(data)
        path = os.path.join(self.downloads, name)
        wait_for(self.driver, lambda: os.path.exists(path) and not os.path.exists(path + '.crdownload'),
                 'the download ' + name)
        with open(path, 'rb') as file:
            return file.read()

    def save_as(self, title, name, confirm_with_enter=False):
        """Answers the page's save dialog with the name."""
        dialog = wait_for(self.driver, lambda: self.dialog_titled(title), 'the dialog ' + title)
        field = dialog.find_element(By.CSS_SELECTOR, 'input[name=file-name]')
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys(name)
        if confirm_with_enter:
            field.send_keys(Keys.ENTER)
        else:
            self.button(dialog, '保存').click()

    def window_menu(self, entry):
        """An entry of the preview window's own menu, away from the slots."""
        client = self.preview().find_element(By.CSS_SELECTOR, '.cpw-client')
        ActionChains(self.driver).move_to_element_with_offset(client, -400, -270).context_click().perform()
        self.button(self.top_dialog(), entry).click()

    def render(self, name, *arguments):
        """What the Linux program's render makes of the arguments, as a BMP."""
        path = os.path.join(self.files, name)
        subprocess.run([RENDER, 'render', *arguments, '-o', path], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
        with open(path, 'rb') as file:
            return file.read()

    def save_bmp(self, name):
        """The preview as "生成" saves it under the name."""
        self.button(self.window('控制台'), '生成').click()
        dialog = self.top_dialog()
        self.assertEqual(self.text(dialog.find_element(By.CSS_SELECTOR, '.cpw-title')), '生成图片')
        self.assertIn('BMP图片', self.text(dialog))
        self.save_as('生成图片', name)
        bmp = self.saved(name + '.bmp')
        self.assertEqual(bmp[:2], b'BM')
        return bmp

    def marks(self, name):
        """How often the page marked the step (its performance marks)."""
        return self.driver.execute_script('return performance.getEntriesByName(arguments[0]).length', name)

    def choose_and_wait(self, path):
        """Chooses the file for the first slot and waits until the worker has read it and rendered
        it (or refused it)."""
        done = self.marks('cp-worker-done')
        self.change_slot_picture(path)
        wait_for(self.driver, lambda: self.marks('cp-worker-done') >= done + 2 and not self.busy(), 'the picture')

    # The decoding worker's messages, held in the page until the test lets each go.
    def hold_worker(self):
        self.driver.execute_script('window.cpTest.holding = true')

    def held(self):
        return self.driver.execute_script('return window.cpTest.ops()')

    def release_worker(self, index=0):
        self.driver.execute_script('window.cpTest.release(arguments[0])', index)


def holding_module(case):
    case.holds_module = True
    return case


# The first window as the program drew it when the site was built, shown before the module comes.
EARLY_WINDOW = '''
var early = document.getElementById('first-window');
if (!early) return null;
var picture = early.querySelector('img'), box = early.getBoundingClientRect();
return {shown: picture.complete && picture.naturalWidth > 0 && !!early.getClientRects().length,
        loading: !!document.getElementById('loading').getClientRects().length,
        box: [box.left, box.top, box.width, box.height],
        buttons: Array.from(early.querySelectorAll('button')).map(function (b) {
          return b.getAttribute('aria-label'); })};'''


class DesktopCases:
    """What a user does on a desktop, in every engine."""

    @holding_module
    def test_the_first_window_is_drawn_before_the_module_and_the_live_one_takes_its_place(self):
        early = wait_for(self.driver, lambda: (self.driver.execute_script(EARLY_WINDOW) or {}).get('shown')
                         and self.driver.execute_script(EARLY_WINDOW), 'the first window drawn')
        self.assertFalse(early['loading'])
        for caption in SUPPORT_BUTTONS:
            self.assertIn(caption, early['buttons'])
        self.server.release(MODULE)
        support = wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the live support window')
        wait_for(self.driver, lambda: self.driver.execute_script(EARLY_WINDOW) is None, 'the drawn one to go')
        live = self.driver.execute_script(
            'var b = arguments[0].getBoundingClientRect(); return [b.left, b.top, b.width, b.height]', support)
        for drawn, shown in zip(early['box'], live):
            self.assertAlmostEqual(drawn, shown, delta=1, msg='drawn at %s, shown at %s' % (early['box'], live))

    @holding_module
    def test_a_press_on_the_drawn_first_window_acts_once_on_the_live_one(self):
        wait_for(self.driver, lambda: (self.driver.execute_script(EARLY_WINDOW) or {}).get('shown'),
                 'the first window drawn')
        go_away = self.driver.execute_script(
            'return document.querySelector(\'#first-window > button[aria-label="直接走开"]\')')
        go_away.click()
        self.assertEqual(self.dialogs(), [])
        self.server.release(MODULE)
        # The press went to the live window: its first box, and then the rest as after a press
        # on the live window; the support window did not come back for a second press.
        for text in GO_AWAY_BOXES:
            self.answer_box(text)
        wait_for(self.driver, lambda: self.window('控制台'), 'the control panel')
        self.assertIsNone(self.window(SUPPORT_TITLE))
        self.assertEqual(self.dialogs(), [])

    def test_start_sequence_exact_texts_and_support_buttons(self):
        support = wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the support window')
        # The support window alone, modal: nothing else of the program is shown yet.
        self.assertEqual([self.text(d.find_element(By.CSS_SELECTOR, '.cpw-title span')) for d in self.dialogs()],
                         [SUPPORT_TITLE])
        self.assertIsNone(self.window('控制台'))
        captions = [self.text(b) for b in support.find_elements(By.CSS_SELECTOR, 'button.cpw-control')]
        self.assertEqual(sorted(captions), sorted(SUPPORT_BUTTONS))
        # Escape does not close it.
        support.find_element(By.CSS_SELECTOR, 'button.cpw-control').send_keys(Keys.ESCAPE)
        time.sleep(0.3)
        self.assertIsNotNone(self.window(SUPPORT_TITLE))
        # A download action opens its address in a new tab and closes the window.
        tabs = len(self.driver.window_handles)
        self.button(support, '滋瓷方式②:下载浏览器').click()
        if self.engine == 'chromium':  # MiniBrowser's driver does not list what a page opens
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

    def test_pictures_go_into_slots_and_a_file_that_is_no_picture_is_refused_by_its_name(self):
        self.leave_support()
        shown = self.slot_digest(1)
        self.change_slot_picture(self.write('red.bmp', pictures.bmp(40, 30, (255, 0, 0))))
        # The red picture itself, not a paint on the way to it.
        wait_for(self.driver, lambda: self.slot_middle(1) == [255, 0, 0], 'the slot to show the red picture')
        shown = self.slot_digest(1)
        # A text file: the error box names the file as the user knows it, and the slot keeps its
        # picture.
        self.change_slot_picture(self.write('notes.jpg', b'no picture at all, just words\n' * 4))
        box = self.top_dialog()
        self.assertEqual(self.text(box.find_element(By.CSS_SELECTOR, '.cpw-title')), '错误')
        text = self.text(box.find_element(By.CSS_SELECTOR, '.cpw-body'))
        self.assertIn('\nnotes.jpg\n', text)
        self.assertNotIn('/', text)
        box.find_element(By.CSS_SELECTOR, '.cpw-buttons button').click()
        self.assertEqual(self.slot_digest(1), shown)

    # As a desktop's save dialog takes Enter: the file is saved once, and the key that confirmed
    # the name does nothing else (no second dialog opens, the first save waits for nothing).
    def test_enter_in_each_save_dialog_saves_once(self):
        self.leave_support()
        self.button(self.window('控制台'), '生成').click()
        self.save_as('生成图片', 'entered', confirm_with_enter=True)
        self.assertEqual(self.saved('entered.bmp')[:2], b'BM')
        self.assertEqual(self.dialogs(), [])
        for entry, title, name in (('另存为PNG…', '另存为PNG', 'entered.png'), ('另存为GIF…', '另存为GIF', 'entered.gif')):
            self.window_menu(entry)
            self.save_as(title, name, confirm_with_enter=True)
            self.assertTrue(self.saved(name))
            self.assertEqual(self.dialogs(), [])

    # A picture chosen for a slot is read and decoded in the page's worker; an export asked for
    # while its rendering is still there waits for it, the page taking nothing else meanwhile, and
    # holds the new picture.
    def test_an_export_waits_for_a_slot_being_rendered(self):
        self.leave_support()
        self.hold_worker()
        default = self.slot_digest(1)
        self.change_slot_picture(self.write('blue.bmp', pictures.bmp(40, 30, (0, 0, 255))))
        wait_for(self.driver, lambda: self.held() == ['load'], 'the file handed to the worker')
        self.release_worker()
        wait_for(self.driver, lambda: self.held() == ['render'], 'the slot\'s rendering asked for')
        self.button(self.window('控制台'), '生成').click()
        self.save_as('生成图片', 'waited')
        # Held: the module waits for the rendering, and nothing the user does reaches it.
        wait_for(self.driver, lambda: not self.dialogs(), 'the save dialog to go')
        self.assertEqual(self.slot_digest(1), default)
        self.button(self.window('控制台'), '生成').click()
        self.assertEqual(self.dialogs(), [])
        self.release_worker()
        bmp = self.saved('waited.bmp')
        wait_for(self.driver, lambda: self.slot_digest(1) != default, 'the slot to show the picture')
        self.assertEqual(self.dialogs(), [])
        # The first slot's centre (264 + 33, 261 + 33) is blue in the file, whose rows go up.
        x, y = 297, 559 - 294
        offset = 54 + y * 824 * 3 + x * 3
        self.assertEqual(tuple(bmp[offset:offset + 3]), (255, 0, 0))

    # Of two pictures chosen one after the other for one slot, the later one is shown, whichever
    # the worker finishes first.
    def test_the_later_of_two_pictures_for_a_slot_is_shown(self):
        self.leave_support()
        self.hold_worker()
        default = self.slot_digest(1)
        done = self.marks('cp-worker-done')
        self.change_slot_picture(self.write('green.bmp', pictures.bmp(40, 30, (0, 255, 0))))
        wait_for(self.driver, lambda: self.held() == ['load'], 'the first file handed over')
        self.change_slot_picture(self.write('blue.bmp', pictures.bmp(40, 30, (0, 0, 255))))
        wait_for(self.driver, lambda: self.held() == ['load', 'load'], 'the second file handed over')
        self.release_worker(1)  # the later one first
        wait_for(self.driver, lambda: self.held() == ['load', 'render'], 'the later one rendered')
        self.release_worker(1)
        wait_for(self.driver, lambda: self.slot_digest(1) != default, 'the later one shown')
        blue = self.slot_digest(1)
        self.driver.execute_script('window.cpTest.holding = false')
        self.release_worker(0)
        wait_for(self.driver, lambda: not self.busy(), 'the earlier one done')
        self.assertEqual(self.marks('cp-worker-done'), done + 3)  # no rendering of the earlier one
        self.assertEqual(self.slot_digest(1), blue)
        self.assertEqual(self.dialogs(), [])

    def test_the_bmp_is_the_render_and_png_and_gif_read_back(self):
        self.leave_support()
        panel = self.window('控制台')
        for field in panel.find_elements(By.CSS_SELECTOR, 'input'):
            field.send_keys(Keys.CONTROL, 'a')
            field.send_keys(Keys.DELETE)
        bmp = self.save_bmp('验证码')
        if RENDER:
            self.assertTrue(self.render('render.bmp', *EMPTY_CHARACTERS) == bmp,
                            'the page\'s BMP differs from render\'s')
        for entry, title, name in (('另存为PNG…', '另存为PNG', 'preview.png'), ('另存为GIF…', '另存为GIF', 'preview.gif')):
            self.window_menu(entry)
            self.save_as(title, name)
        width, height, channels, rows = pictures.read_png(self.saved('preview.png'))
        self.assertEqual((width, height), (824, 560))
        self.assertEqual(pictures.gif_frames(self.saved('preview.gif'))[:2], (824, 560))

    # How far a prompt character's ink may stray from render's: WebKit draws these 12 to 20 px
    # Chinese faces as anti-aliased outlines where the desktop and Chromium draw the faces'
    # bitmaps, so more of its edge falls under the ink's threshold.
    INK_TOLERANCE = {'chromium': 0.12, 'webkit': 0.25}

    def test_the_bmp_with_the_default_characters_draws_them_as_render_does(self):
        """What a user sees at first: the four characters in their fonts, 鹅 underlined and struck
        out; the browser's glyphs may differ from the desktop's in their anti-aliased edges, never
        in a style or a line."""
        self.leave_support()
        bmp = self.save_bmp('默认')
        # Each drawn in every style of its font record.
        fonts = self.driver.execute_script('return window.cpTest.fonts')
        for character, style in (('大', ('italic', '14px')), ('胖', ('bold', '20px')), ('企', ('italic', 'bold', '12px')),
                                 ('鹅', ('italic', '16px'))):
            for part in style:
                self.assertIn(part, fonts[character].split(), character)
        with open(BINDINGS, encoding='utf-8') as file:
            boxes = glyph_boxes.prompt_boxes(file.read())
        self.assertEqual(len(boxes), 4)
        if not RENDER:
            return
        background = self.render('background.bmp', *EMPTY_CHARACTERS)
        self.assertEqual(glyph_boxes.differences(bmp, self.render('render.bmp'), background, boxes,
                                                 self.INK_TOLERANCE[self.engine]), [])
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


class ChromiumCases:
    """What needs Chromium's driver: drops of real files, the real downloads and offline use, the
    browser's processes' memory, the worker started on its own."""

    def test_typing_shows_while_a_large_picture_decodes_in_the_worker(self):
        self.leave_support()
        preview, panel = self.preview(), self.window('控制台')
        self.hold_worker()
        self.change_slot_picture(self.write('large.png', pictures.noise_png(600, 400)))
        wait_for(self.driver, self.busy, 'the busy cursor')
        field = panel.find_elements(By.CSS_SELECTOR, 'input')[3]
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys('Z')
        # The character shows while the picture is still with the worker: the page's thread is
        # free.
        wait_for(self.driver, lambda: 'Z' in self.texts(preview), 'the typed character')
        self.assertTrue(self.busy())
        self.assertIn('/decoder-worker.js', self.server.requests)
        self.driver.execute_script('window.cpTest.holding = false')
        while self.held():
            self.release_worker()
        wait_for(self.driver, lambda: not self.busy(), 'the picture')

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

    # The desktop's rules before a byte is read: a file larger than a picture can be is refused
    # by its size alone, and costs next to nothing.
    def test_a_file_over_the_limit_is_refused_by_its_size_alone(self):
        self.leave_support()
        shown = self.slot_digest(1)
        path = os.path.join(self.files, 'huge.jpg')
        with open(path, 'wb') as file:
            file.truncate(1 << 30)  # sparse: costs the disk nothing either
        peak = browsers.PeakMemory(self.driver.service.process.pid)
        self.change_slot_picture(path)
        box = wait_for(self.driver, lambda: self.box_with('无法读取图片文件:\nhuge.jpg\n\n文件太大'), 'the refusal')
        cost = peak.stop()
        box.find_element(By.CSS_SELECTOR, '.cpw-buttons button').click()
        self.assertEqual(self.slot_digest(1), shown)
        self.assertLess(cost, 64, 'refusing a file over the limit cost %d MiB' % cost)

    # A large file under the limit is read once, where it is decoded and kept: it costs about its
    # size, not copies of it.
    def test_a_large_file_costs_about_its_own_size(self):
        self.leave_support()
        shown = self.slot_digest(1)
        path = os.path.join(self.files, 'large.jpg')
        size = 590 * MiB
        pictures.write_padded_jpeg(path, pictures.jpeg(64, 48), size)
        peak = browsers.PeakMemory(self.driver.service.process.pid)
        self.change_slot_picture(path)
        wait_for(self.driver, lambda: self.slot_digest(1) != shown and not self.busy(), 'the picture')
        cost = peak.stop()
        os.remove(path)
        self.assertLess(cost, size / MiB + 128, 'a file of %d MiB cost %d MiB' % (size / MiB, cost))

    # Choosing the same photo again and again holds one of it at a time.
    def test_the_same_photo_chosen_again_and_again_grows_nothing(self):
        self.leave_support()
        path = self.write('photo.jpg', pictures.jpeg(3000, 2000, noise=True, quality=95))
        resident = []
        for _ in range(9):
            self.choose_and_wait(path)
            resident.append(browsers.resident_mib(self.driver.service.process.pid))
        growth = max(resident[1:]) - resident[0]
        self.assertLess(growth, 24, 'eight more choices grew the browser by %d MiB: %s' % (growth, resident))

    def test_the_page_opens_again_without_the_server(self):
        wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the support window')
        wait_for(self.driver, lambda: self.driver.execute_script(
            'return navigator.serviceWorker.controller !== null || '
            '(navigator.serviceWorker.ready.then(() => location.reload()), false)'), 'the page to be kept')
        self.server.stop()
        self.server.stop = lambda: None
        self.driver.refresh()
        wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the support window, offline')


class WebKitCases:
    """What needs Safari's engine's own answer."""

    # Older Safari sends no cancel event for a dismissed file chooser: the user coming back to the
    # page answers it, and every later wait works.
    def test_a_chooser_dismissed_without_a_word_ends_its_wait(self):
        self.leave_support()
        panel = self.window('控制台')
        panel.find_elements(By.CSS_SELECTOR, 'button.cpw-control')[0].click()
        wait_for(self.driver, lambda: self.driver.find_elements(By.ID, 'cpw-file-input'), 'the chooser')
        panel.find_element(By.CSS_SELECTOR, '.cpw-title').click()
        wait_for(self.driver, lambda: not self.driver.find_elements(By.ID, 'cpw-file-input'), 'the wait to end')
        shown = self.slot_digest(1)
        self.change_slot_picture(self.write('red.bmp', pictures.bmp(40, 30, (255, 0, 0))))
        wait_for(self.driver, lambda: self.slot_digest(1) != shown, 'the slot to change')


# What a phone's share sheet would be handed: the device here shares nothing, so the test's
# share sheet takes the files and keeps them for the test to read back.
SHARE_SHEET = '''
window.cpTest.shared = [];
navigator.canShare = function (data) { return !!data && !!data.files; };
navigator.share = function (data) { window.cpTest.shared.push(data.files); return Promise.resolve(); };
'''

# Every control that a finger uses in the program's windows, the page's dialogs and its menus, and
# the rectangle that takes its touches: its box, grown by its ::after where the page gives it one
# (the window's zoom applied, as the box's own rectangle has it).
TOUCH_TARGETS = '''
var found = [], open = document.querySelectorAll('dialog[open]');
var root = open.length ? open[open.length - 1] : document;  // a modal dialog takes every touch
root.querySelectorAll('button, label.cpw-field, select, input').forEach(function (node) {
    if (!node.getClientRects().length || node.closest('[hidden]')) return;
    if (node.parentNode.classList.contains('cpw-field')) return;  // its label is its target
    var box = node.getBoundingClientRect(), own = getComputedStyle(node), after = getComputedStyle(node, '::after');
    var frame = node.closest('.cpw-window'), scale = frame && parseFloat(frame.style.zoom) || 1;
    var reach = function (side) {  // from the padding edge, as an absolute box is placed
      var past = -parseFloat(after[side]) - parseFloat(own['border-' + side + '-width']);
      return after.content === 'none' || after.position !== 'absolute' ? 0 : Math.max(past, 0) * scale;
    };
    var left = box.left - reach('left'), top = box.top - reach('top');
    var right = box.right + reach('right'), bottom = box.bottom + reach('bottom');
    // A finger anywhere in it reaches the control: its corners and its middle, looked up as the
    // browser finds what a touch lands on.
    var missed = [[left + 1, top + 1], [right - 1, top + 1], [left + 1, bottom - 1], [right - 1, bottom - 1],
                  [(left + right) / 2, (top + bottom) / 2]].filter(function (point) {
      var hit = document.elementFromPoint(point[0], point[1]);
      return !hit || !(node === hit || node.contains(hit));
    });
    found.push({what: (node.textContent || node.querySelector('input') && 'field' || node.tagName).trim(),
                missed: missed,
                left: left, top: top, right: right, bottom: bottom,
                client: (node.closest('.cpw-client') || document.documentElement).getBoundingClientRect().toJSON()});
  });
return found;
'''


class Phone(Page):
    phone = True
    FINGER = 44  # CSS px
    # Where a finger is the pointer the page draws the first window otherwise: its own picture.
    test_the_first_window_is_drawn_before_the_module_and_the_live_one_takes_its_place = \
        DesktopCases.test_the_first_window_is_drawn_before_the_module_and_the_live_one_takes_its_place

    def touch(self, kind, x, y):
        """A finger on the screen, through the browser's own touch input."""
        points = [] if kind == 'touchEnd' else [{'x': x, 'y': y}]
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def middle(self, element):
        return self.driver.execute_script(
            'var r = arguments[0].getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]', element)

    def slot(self, index):
        return self.driver.execute_script(
            'return Array.from(arguments[0].querySelectorAll(".cpw-control")).filter(function (b) {'
            '  return b.offsetWidth === 67 && b.offsetHeight === 67; })[arguments[1] - 1]', self.preview(), index)

    def menus(self):
        return self.driver.execute_script('return document.querySelectorAll("dialog.cpw-menu[open]").length')

    def long_press(self, x, y):
        """A finger held still until a menu opens, then lifted: the open menu."""
        self.touch('touchStart', x, y)
        menu = wait_for(self.driver, lambda: self.menus() and self.top_dialog(), 'a menu under the finger')
        self.touch('touchEnd', x, y)
        return menu

    def assert_targets_fit_a_finger(self, where):
        targets = self.driver.execute_script(TOUCH_TARGETS)
        self.assertTrue(targets, where)
        for t in targets:
            self.assertEqual(t['missed'], [], '%s: a touch there misses %s' % (where, t['what']))
            # As large as a finger, or as far as the neighbours and the window's edges allow.
            for start, end in (('left', 'right'), ('top', 'bottom')):
                if t[end] - t[start] >= self.FINGER - 0.5:
                    continue
                for side in (start, end):
                    self.assertTrue(self.stopped(t, side, targets), '%s: %s is %.1f px %s and free to grow on its %s'
                                    % (where, t['what'], t[end] - t[start], 'across' if start == 'left' else 'down', side))
        for i, a in enumerate(targets):
            for b in targets[i + 1:]:
                across = min(a['right'], b['right']) - max(a['left'], b['left'])
                down = min(a['bottom'], b['bottom']) - max(a['top'], b['top'])
                self.assertFalse(across > 0.5 and down > 0.5,
                                 '%s: the targets of %s and %s overlap' % (where, a['what'], b['what']))
        return targets

    @staticmethod
    def stopped(target, side, targets):
        """Whether the target's side lies on its window's edge or against another target that it
        faces."""
        opposite = {'left': 'right', 'right': 'left', 'top': 'bottom', 'bottom': 'top'}[side]
        if abs(target[side] - target['client'][side]) <= 1.5:
            return True
        along = ('top', 'bottom') if side in ('left', 'right') else ('left', 'right')
        return any(other is not target and abs(target[side] - other[opposite]) <= 1.5
                   and other[along[0]] < target[along[1]] and target[along[0]] < other[along[1]]
                   for other in targets)

    def shown_picture(self):
        """The picture that the page shows after a save, as its image holds it."""
        viewer = wait_for(self.driver, lambda: self.driver.execute_script(
            'return document.querySelector("dialog.cpw-viewer[open]")'), 'the picture saved shown')
        data = self.driver.execute_async_script(
            'var done = arguments[1];'
            'window.cpTest.blobs[arguments[0].querySelector("img").src].arrayBuffer().then(function (b) {'
            '  var bytes = new Uint8Array(b), text = "";'
            '  for (var i = 0; i < bytes.length; i += 8192)'
            '    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));'
            '  done(btoa(text));'
            '});', viewer)
        return viewer, base64.b64decode(data)

    def shared(self):
        """What the share sheet was handed: (name, type, bytes) of each file."""
        files = self.driver.execute_async_script(
            'var done = arguments[0];'
            'Promise.all((window.cpTest.shared.pop() || []).map(function (f) {'
            '  return f.arrayBuffer().then(function (b) {'
            '    var bytes = new Uint8Array(b), text = "";'
            '    for (var i = 0; i < bytes.length; i += 8192)'
            '      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));'
            '    return [f.name, f.type, btoa(text)];'
            '  });'
            '})).then(done);')
        return [(name, kind, base64.b64decode(data)) for name, kind, data in files]

    def test_nothing_is_cut_off_and_nothing_scrolls_sideways(self):
        # The support window, scaled down to the screen's width, shows every control whole.
        support = wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the support window')
        cut_off = self.driver.execute_script(
            'var frame = arguments[0].getBoundingClientRect();'
            'return Array.from(arguments[0].querySelectorAll(".cpw-control")).filter(function (c) {'
            '  var r = c.getBoundingClientRect(); return r.right > frame.right + 0.5 || r.bottom > frame.bottom + 0.5;'
            '}).map(function (c) { return c.textContent || c.className; })', support)
        self.assertEqual(cut_off, [], 'the support window cuts these off')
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

    def test_every_control_fits_a_finger_and_no_two_targets_overlap(self):
        support = wait_for(self.driver, lambda: self.window(SUPPORT_TITLE), 'the support window')
        targets = self.assert_targets_fit_a_finger('the support window')
        self.assertEqual(sorted(t['what'] for t in targets), sorted(SUPPORT_BUTTONS + ['×']))
        self.leave_support()
        panel = self.assert_targets_fit_a_finger('the panel')
        self.assertEqual(len(panel), 8 + 1 + 4 + 2)  # the slots' buttons, 生成, the fields, two ×
        # A finger beside a slot's button, off its drawing, presses it: the chooser opens.
        x, y = self.driver.execute_script(
            'var best = null;'
            'arguments[0].querySelectorAll("button.cpw-control").forEach(function (b) {'
            '  var r = b.getBoundingClientRect(), reach = -parseFloat(getComputedStyle(b, "::after").top);'
            '  if (!best || reach > best[2]) best = [r.x + r.width / 2, r.top, reach];'
            '});'
            'return [best[0], best[1] - best[2] / 2];', self.window('控制台'))
        self.touch('touchStart', x, y)
        self.touch('touchEnd', x, y)
        wait_for(self.driver, lambda: self.driver.find_elements(By.ID, 'cpw-file-input'), 'the chooser')
        self.driver.execute_script('document.getElementById("cpw-file-input").dispatchEvent(new Event("cancel"))')
        wait_for(self.driver, lambda: not self.driver.find_elements(By.ID, 'cpw-file-input'), 'the chooser gone')
        # The page's own dialogs and menus.
        self.button(self.window('控制台'), '生成').click()
        wait_for(self.driver, lambda: self.dialog_titled('生成图片'), 'the save dialog')
        self.assertGreaterEqual(len(self.assert_targets_fit_a_finger('the save dialog')), 4)
        self.button(self.top_dialog(), '取消').click()
        self.long_press(*self.middle(self.slot(1)))
        self.assertEqual(len(self.assert_targets_fit_a_finger('the slot\'s menu')), 3)

    def test_a_long_press_opens_a_slot_menu_and_the_touch_does_nothing_else(self):
        self.leave_support()
        x, y = self.middle(self.slot(2))
        # A tap opens nothing, nor a finger that sets off on the slot to scroll the page.
        self.touch('touchStart', x, y)
        self.touch('touchEnd', x, y)
        self.touch('touchStart', x, y)
        self.touch('touchMove', x, y + 30)
        time.sleep(1.5)
        self.touch('touchEnd', x, y + 30)
        self.assertEqual(self.dialogs(), [])
        # Held still, the slot's own menu opens under the finger; lifting the finger there chooses
        # nothing in it (no chooser) and opens no second menu.
        menu = self.long_press(x, y)
        self.assertEqual(self.text(menu), '更换图片…粘贴图片恢复默认图片')
        time.sleep(1.5)
        self.assertEqual(self.menus(), 1)
        self.assertFalse(self.driver.find_elements(By.ID, 'cpw-file-input'))
        # The menu goes on as a right click's does: its entry reaches the slot.
        shown = self.slot_digest(2)
        self.button(menu, '更换图片…').click()
        self.choose_file(self.write('red.bmp', pictures.bmp(40, 30, (255, 0, 0))))
        wait_for(self.driver, lambda: self.slot_digest(2) != shown, 'the slot to change')

    def test_the_picture_saved_is_shown_and_shared_as_a_chat_takes_it(self):
        self.driver.execute_script(SHARE_SHEET)
        self.leave_support()
        bmp = self.save_bmp('手机')
        viewer, shown = self.shown_picture()
        # A BMP is shown and shared as the PNG of its very pixels.
        width, height, channels, rows = pictures.read_png(shown)
        self.assertEqual((width, height, channels), (824, 560, 3))
        self.assertTrue([bytes(v for pixel in row for v in pixel) for row in glyph_boxes.read_bmp(bmp)[2]] == rows,
                        'the PNG shown differs from the BMP saved')
        self.assertEqual(self.driver.execute_script('return arguments[0].querySelector("img").alt', viewer), '手机.png')
        self.button(viewer, '分享').click()
        self.assertEqual(self.shared(), [('手机.png', 'image/png', shown)])
        self.assertEqual(self.dialogs(), [])
        # A PNG and a GIF are shown as the very files saved; 关闭 closes the picture.
        for entry, title, name in (('另存为PNG…', '另存为PNG', 'phone.png'), ('另存为GIF…', '另存为GIF', 'phone.gif')):
            client = self.preview().find_element(By.CSS_SELECTOR, '.cpw-client')
            corner = self.driver.execute_script('var r = arguments[0].getBoundingClientRect(); return [r.x + 4, r.y + 4]',
                                                client)
            self.button(self.long_press(*corner), entry).click()
            self.save_as(title, name)
            viewer, shown = self.shown_picture()
            self.assertTrue(shown == self.saved(name), name + ' is shown other than saved')
            self.button(viewer, '关闭').click()
            wait_for(self.driver, lambda: not self.dialogs(), 'the picture to close')

    def test_the_chooser_offers_every_picture_type_for_the_camera(self):
        self.leave_support()
        self.button(self.window('控制台'), '点击此处更换图片').click()
        chooser = wait_for(self.driver, lambda: (self.driver.find_elements(By.ID, 'cpw-file-input') or [None])[0],
                           'the file chooser')
        accept = chooser.get_attribute('accept').split(',')
        for kind in ('image/jpeg', '.jpg', 'image/png', '.png', 'image/bmp', '.bmp', 'image/gif', '.gif'):
            self.assertIn(kind, accept)


class ChromiumDesktop(DesktopCases, ChromiumCases, Page):
    engine = 'chromium'


class WebKitDesktop(DesktopCases, WebKitCases, Page):
    engine = 'webkit'


if __name__ == '__main__':
    if not SITE:
        sys.exit(__doc__)
    picked = os.environ.get('PAGE_TESTS')
    unittest.main(argv=sys.argv[:1] + (['-k', picked] if picked else []), verbosity=2)
