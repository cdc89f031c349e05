#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Kibo's web page in headless Chromium, against the native program.

Each case serves the built page (make web) on a port of its own, drives a
fresh browser with the keys a child would press, and checks what it gives
against kibo's headless host run on the same keys: the canvas against the
headless screenshot, IndexedDB's story files against the native saves, the
print's sheets against the PDF's pages.

    page_test.py CASE --site build/web --kibo KIBO --kibo-es KIBO_ES
    CASE: story (write, reload, keep, export, print, two tabs, offline),
          import (a zip of stories, and what is refused), spanish.
"""
import argparse
import base64
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

TIMEOUT_S = 20
SHIFT = 8  # of Input.dispatchKeyEvent's modifiers


class Fail(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Fail(message)


def wait_for(what, condition, timeout_s=TIMEOUT_S):
    end = time.monotonic() + timeout_s
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Fail('timed out waiting for ' + what)
        time.sleep(0.05)


class Site:
    """The built page on 127.0.0.1, on a port the system picks."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.server = QuietServer(('127.0.0.1', 0), handler)
        self.url = 'http://127.0.0.1:%d/' % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a browser that goes away in the middle of a file


# Keys as a US keyboard sends them (DOM code, key); a character's own key.
NAMED = {'Enter': 'Enter', 'Esc': 'Escape', 'Down': 'ArrowDown', 'Up': 'ArrowUp', 'Left': 'ArrowLeft',
         'Right': 'ArrowRight', 'Space': 'Space', 'F1': 'F1', 'F2': 'F2', 'F3': 'F3', 'Backspace': 'Backspace'}
VIRTUAL_KEY = {'Enter': 13, 'Escape': 27, 'ArrowDown': 40, 'ArrowUp': 38, 'ArrowLeft': 37, 'ArrowRight': 39,
               'Space': 32, 'F1': 112, 'F2': 113, 'F3': 114, 'Backspace': 8}


def code_of(ch):
    if ch.isalpha() and ch.isascii():
        return 'Key' + ch.upper()
    if ch.isdigit():
        return 'Digit' + ch
    return {' ': 'Space', '.': 'Period', ',': 'Comma', '!': 'Digit1', '?': 'Slash'}[ch]


class Browser:
    def __init__(self, downloads):
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which('chromium') or '/usr/bin/chromium'
        self.profile = tempfile.mkdtemp(prefix='kibo-chromium-')
        for a in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  '--user-data-dir=' + self.profile, '--window-size=1024,768']:
            options.add_argument(a)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')
        options.add_experimental_option('prefs', {'download.default_directory': downloads,
                                                  'download.prompt_for_download': False})
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service(shutil.which('chromedriver') or '/usr/bin/chromedriver'),
                                       options=options)
        self.driver.set_script_timeout(TIMEOUT_S)

    def page_errors(self):
        """What the page's scripts reported as errors (an exception, a failed load)."""
        return [e['message'] for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def quit(self):
        shots = os.environ.get('KIBO_WEB_TEST_SHOTS')  # where to leave the last screen, for a failure
        if shots:
            self.driver.save_screenshot(os.path.join(shots, 'last-%d.png' % os.getpid()))
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self):
        return self.js('return typeof kibo === "object" && kibo.state ? kibo.state() : null')

    def open(self, url):
        self.driver.get(url)
        self.first_frame()

    def reload(self):
        self.driver.refresh()
        self.first_frame()

    def first_frame(self, what='the first frame'):
        wait_for(what, lambda: (self.state() or {}).get('frames', 0) > 0)

    def settled(self):
        """The program waits for a key with nothing else to do, its picture drawn."""
        def still():
            s = self.state()
            return s and s['running'] and s['asleep'] and not s['timer'] and not s['frameAsked'] and s
        what = 'the program to wait for a key'
        try:
            first = wait_for(what, still)
            time.sleep(0.1)
            again = wait_for(what, still)
        except Fail:
            raise Fail('timed out waiting for %s; it stands at %r' % (what, self.state()))
        if again['frames'] != first['frames']:
            return self.settled()
        return again

    def key_event(self, kind, code, key, text=None, modifiers=0):
        event = {'type': kind, 'code': code, 'key': key, 'modifiers': modifiers,
                 'windowsVirtualKeyCode': VIRTUAL_KEY.get(code, ord(key.upper()[0]) if len(key) == 1 else 0)}
        if text is not None:
            event['text'] = text
            event['unmodifiedText'] = text
        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', event)

    def tap(self, code, key, text=None, modifiers=0):
        self.key_event('keyDown' if text else 'rawKeyDown', code, key, text, modifiers)
        self.key_event('keyUp', code, key, None, modifiers)

    def keys(self, *names):
        for name in names:
            code = NAMED[name]
            self.tap(code, ' ' if code == 'Space' else code, ' ' if code == 'Space' else None)

    def type(self, text):
        for ch in text:
            self.tap(code_of(ch), ch, ch)

    def canvas(self):
        """The canvas's pixels as RGBA bytes, and its size."""
        got = self.js('const c = document.getElementById("screen");'
                      'const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;'
                      'let s = ""; for (let i = 0; i < d.length; i += 8192)'
                      '  s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));'
                      'return [c.width, c.height, btoa(s)];')
        return got[0], got[1], base64.b64decode(got[2])

    def stories(self, store='stories'):
        """The story files in IndexedDB: {name: bytes}."""
        got = self.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            'kiboLibrary.open().then((db) => kiboLibrary.all(db, arguments[0])).then((all) =>'
            '  done(all.map(([n, b]) => [n, btoa(String.fromCharCode.apply(null, b))])),'
            '  (e) => done(String(e)));', store)
        check(isinstance(got, list), 'IndexedDB could not be read: %s' % got)
        return {name: base64.b64decode(b) for name, b in got}


class Native:
    """kibo on its headless host, for what the page must give the same of."""

    def __init__(self, program, work):
        self.program = program
        self.work = work
        self.runs = 0

    def run(self, script, stories=None, args=()):
        self.runs += 1
        folder = os.path.join(self.work, 'native-%d' % self.runs)
        os.makedirs(folder)
        for name, data in (stories or {}).items():
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(data)
        path = os.path.join(folder, 'script.txt')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(script.replace('@', folder + '/'))
        env = dict(os.environ, XDG_STATE_HOME=os.path.join(self.work, 'state'),
                   XDG_CONFIG_HOME=os.path.join(self.work, 'config'))
        done = subprocess.run([self.program, '--headless', '--script', path, '--dir', folder] + list(args),
                              capture_output=True, env=env, timeout=120, check=False)
        check(done.returncode == 0, '%s ended with %d: %s' % (self.program, done.returncode, done.stderr.decode()))
        os.remove(path)
        return folder


def png_pixels(path):
    """A screenshot's pixels as RGBA bytes, and its size."""
    size = subprocess.run(['identify', '-format', '%w %h', path], capture_output=True, check=True).stdout.split()
    data = subprocess.run(['convert', path, '-depth', '8', 'rgba:-'], capture_output=True, check=True).stdout
    return int(size[0]), int(size[1]), data


def same_picture(browser, screenshot, what):
    w, h, page = browser.canvas()
    nw, nh, native = png_pixels(screenshot)
    check((w, h) == (nw, nh), '%s: the canvas is %dx%d, the screenshot %dx%d' % (what, w, h, nw, nh))
    differ = sum(1 for i in range(0, len(page), 4) if page[i:i + 3] != native[i:i + 3])
    check(differ == 0, '%s: %d of %d pixels differ from the headless screenshot' % (what, differ, w * h))


def saved_as_natively(b, folder, name):
    """Esc in the editor saves: IndexedDB then holds the bytes the native
    save left in its folder, and nothing else."""
    b.keys('Esc')
    b.settled()
    saved = open(os.path.join(folder, name), 'rb').read()
    check(b.stories() == {name: saved}, 'IndexedDB holds %r, a native save %r' % (b.stories(), saved))
    return saved


def notice(b):
    """What the page's notice says, once it shows."""
    wait_for('the notice', lambda: b.js('return !document.getElementById("notice").hidden'))
    return b.js('return document.getElementById("notice-text").textContent')


def downloaded_zip(path):
    """The files of the zip the page downloads to `path`: {name: bytes}."""
    wait_for('the download', lambda: os.path.exists(path) and zipfile.is_zipfile(path))
    with zipfile.ZipFile(path) as z:
        return {n: z.read(n) for n in z.namelist()}


TITLE_TO_MENU = 'key Space\nwait 5\n'
NEW_STORY = 'key Down Enter\nkey Enter\ntype %s\nkey Enter\n'  # WRITE, NEW, the title
OLD_STORY = 'key Down Enter\nkey Down Enter\nkey Enter\n'     # WRITE, OLD, the first title
PRINT_BIG = 'key Down Down Down Enter\nkey Enter\nkey Enter\n'  # PRINT, BIG, the first title


def to_menu(b):
    wait_for('the title', lambda: b.state()['frames'] > 0)
    b.keys('Space')
    b.settled()


def old_story(b):
    """WRITE, OLD, the first title: the editor on it."""
    for keys in (('Down', 'Enter'), ('Down', 'Enter'), ('Enter',)):
        b.keys(*keys)
        b.settled()


def new_story(b, title):
    b.keys('Down', 'Enter')
    b.settled()
    b.keys('Enter')
    b.settled()
    b.type(title)
    b.keys('Enter')
    b.settled()


def case_story(args, work):
    """Write, leave, reload, reload with a story open, export, print, a
    second tab, and a reload with the server stopped."""
    native = Native(args.kibo, work)
    downloads = os.path.join(work, 'downloads')
    os.makedirs(downloads)
    site = Site(args.site)
    b = Browser(downloads)
    try:
        b.open(site.url)
        # A typed story looks as the headless host draws it, and Esc saves
        # the bytes a native save writes.
        folder = native.run(TITLE_TO_MENU + NEW_STORY % 'CAT' + 'type ONCE UPON A TIME\nscreenshot @typed.png\n'
                            'key Esc\n')
        to_menu(b)
        new_story(b, 'CAT')
        b.type('ONCE UPON A TIME')
        b.settled()
        same_picture(b, os.path.join(folder, 'typed.png'), 'the typed story')
        cat = saved_as_natively(b, folder, 'CAT.KBO')

        # After a reload the program finds it: OLD opens it as natively.
        opened = native.run(TITLE_TO_MENU + OLD_STORY + 'screenshot @opened.png\n', {'CAT.KBO': cat})
        b.reload()
        to_menu(b)
        old_story(b)
        same_picture(b, os.path.join(opened, 'opened.png'), 'the story opened after a reload')

        # A story left open in the editor when the page goes is kept whole.
        left = native.run(TITLE_TO_MENU + NEW_STORY % 'DOG' + 'type THE DOG RAN\nclose\n', {'CAT.KBO': cat})
        b.reload()
        to_menu(b)
        new_story(b, 'DOG')
        b.type('THE DOG RAN')
        b.settled()
        b.reload()
        dog = open(os.path.join(left, 'DOG.KBO'), 'rb').read()
        check(b.stories() == {'CAT.KBO': cat, 'DOG.KBO': dog},
              'after a reload in the editor IndexedDB holds %r' % b.stories())
        to_menu(b)

        # Export: a zip of the stories, byte for byte.
        b.driver.find_element(By.ID, 'export').click()
        got = downloaded_zip(os.path.join(downloads, 'kibo-stories.zip'))
        check(got == {'CAT.KBO': cat, 'DOG.KBO': dog}, 'the exported zip holds %r' % got)

        # A second tab says Kibo is open in the first, and does not start.
        first = b.driver.current_window_handle
        b.driver.switch_to.new_window('tab')
        b.driver.get(site.url)
        said = notice(b)
        check('another tab' in said, 'the second tab says %r' % said)
        check(b.state()['frames'] == 0 and not b.state()['running'], 'the second tab started Kibo')
        b.driver.close()
        b.driver.switch_to.window(first)

        case_print(b, native, site)

        # Offline: once the service worker keeps the files, the page starts
        # with the server gone.
        b.driver.execute_async_script('const done = arguments[arguments.length - 1];'
                                      'navigator.serviceWorker.ready.then(() => done(true));')
        wait_for('the service worker to take the page', lambda: b.js('return !!navigator.serviceWorker.controller'))
        check_installable(b)
        site.stop()
        b.driver.refresh()
        b.first_frame('the first frame with no server')
        to_menu(b)
        check(set(b.stories()) == {'CAT.KBO', 'DOG.KBO', 'LONG.KBO'}, 'offline the library holds %r' % b.stories())
        check_no_errors(b)
    finally:
        b.quit()
        site.stop()


def check_no_errors(b):
    errors = b.page_errors()
    check(not errors, 'the page reported errors: %r' % errors)


def check_installable(b):
    """The browser would install the page as an app: its manifest and its
    service worker are in order."""
    errors = b.driver.execute_cdp_cmd('Page.getAppManifest', {}).get('errors')
    check(not errors, 'the manifest has faults: %r' % errors)
    errors = b.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {}).get('installabilityErrors')
    check(not errors, 'the page cannot be installed: %r' % errors)


def case_print(b, native, site):
    """PRINT gives as many sheets as the native PDF printer, as pictures of
    150 dots an inch or more, then asks the browser to print."""
    long_story = b'\r'.join([b'THE CAT SAT ON THE MAT'] * 30)
    prints = os.path.join(native.work, 'prints')
    os.makedirs(prints)
    native.run(TITLE_TO_MENU + PRINT_BIG, {'LONG.KBO': long_story}, ['--printer', 'pdf:' + prints])
    pdfs = os.listdir(prints)
    check(len(pdfs) == 1, 'the native print made %r' % pdfs)
    info = subprocess.run(['pdfinfo', os.path.join(prints, pdfs[0])], capture_output=True, text=True, check=True)
    pages = int([line.split()[1] for line in info.stdout.splitlines() if line.startswith('Pages:')][0])
    check(pages >= 2, 'the story must take several sheets, not %d' % pages)

    path = os.path.join(native.work, 'LONG.KBO')
    with open(path, 'wb') as f:
        f.write(long_story)
    b.driver.find_element(By.ID, 'import').send_keys(path)
    wait_for('the import', lambda: 'LONG.KBO' in b.stories())
    b.js('window.print = () => { window.printCalls = (window.printCalls || 0) + 1; };')
    b.settled()
    # LONG comes first in the list natively (the only story there); here
    # CAT and DOG stand before it.
    b.keys('Down', 'Down', 'Down', 'Enter')
    b.settled()
    b.keys('Enter')
    b.settled()
    b.keys('Down', 'Down', 'Enter')
    wait_for('the print dialog', lambda: b.js('return window.printCalls || 0') == 1, 60)
    sheets = b.js('return [...document.getElementById("printout").children].map('
                  '(i) => [i.tagName, i.naturalWidth, i.naturalHeight, i.style.width])')
    check(len(sheets) == pages, 'the page printed %d sheets, the PDF has %d pages' % (len(sheets), pages))
    for tag, width, height, css in sheets:
        check(tag == 'IMG' and width / 8.5 >= 150 and height / 11 >= 150 and css == '8.5in',
              'a sheet is %s %dx%d shown %s wide' % (tag, width, height, css))
    hidden = b.js('return getComputedStyle(document.getElementById("printout")).display')
    check(hidden == 'none', 'the sheets show on the screen (%s)' % hidden)
    b.settled()


def many_stories(path, count):
    with zipfile.ZipFile(path, 'w') as z:
        for i in range(count):
            z.writestr('S%d.KBO' % i, 'STORY %d' % i)
    return path


def case_import(args, work):
    """Stories come in from a zip and from .KBO files; what is not a story
    is refused with a message and changes nothing."""
    native = Native(args.kibo, work)
    saved = {}
    for title, text in (('CAT', 'ONCE UPON A TIME'), ('DOG', 'THE DOG RAN')):
        folder = native.run(TITLE_TO_MENU + NEW_STORY % title + 'type %s\nkey Esc\n' % text)
        saved[title + '.KBO'] = open(os.path.join(folder, title + '.KBO'), 'rb').read()
    zip_path = os.path.join(work, 'made', 'kibo-stories.zip')
    os.makedirs(os.path.dirname(zip_path))
    with zipfile.ZipFile(zip_path, 'w') as z:
        for name, data in saved.items():
            z.writestr(name, data)
    bad = os.path.join(work, 'bad')
    os.makedirs(bad)

    def made(name, data, zipped_as=None):
        path = os.path.join(bad, name)
        if zipped_as is None:
            with open(path, 'wb') as f:
                f.write(data)
        else:
            with zipfile.ZipFile(path, 'w') as z:
                z.writestr(zipped_as, data)
        return path

    refused = [
        (made('NOTES.TXT', b'HELLO'), 'NOTES.TXT'),
        (made('escape.zip', b'HELLO', '../EVIL.KBO'), '../EVIL.KBO'),
        (made('BIG.KBO', b'A' * 0x7000), 'BIG.KBO'),
        (made('broken.zip', b'PK\x03\x04 not really a zip'), 'broken.zip'),
        (made('OTHER.zip', b'ANOTHER CAT', 'CAT.KBO'), 'CAT.KBO'),
        (many_stories(os.path.join(bad, 'MANY.zip'), 49), '50'),  # with CAT and DOG: 51
    ]
    site = Site(args.site)
    b = Browser(work)
    try:
        b.open(site.url)
        to_menu(b)
        b.driver.find_element(By.ID, 'import').send_keys(zip_path)
        wait_for('the import', lambda: b.stories() == saved)
        message = b.driver.find_element(By.ID, 'message')
        check('2 stories' in message.text, 'the page said %r' % message.text)
        for path, named in refused:
            b.js('document.getElementById("message").textContent = ""')
            b.driver.find_element(By.ID, 'import').send_keys(path)
            wait_for('the refusal of ' + path, lambda: message.text)
            check(named in message.text and 'fault' in message.get_attribute('class'),
                  '%s: the page said %r' % (os.path.basename(path), message.text))
            check(b.stories() == saved, '%s changed the library to %r' % (path, b.stories()))
        # The program has the imported stories: OLD opens the first as
        # natively, here through the page's own large keys (a touch screen's).
        opened = native.run(TITLE_TO_MENU + OLD_STORY + 'screenshot @opened.png\n', saved)
        for code in ('ArrowDown', 'Enter', 'ArrowDown', 'Enter', 'Enter'):
            b.driver.find_element(By.CSS_SELECTOR, '#keys button[data-code="%s"]' % code).click()
            b.settled()
        same_picture(b, os.path.join(opened, 'opened.png'), 'an imported story opened')

        # A browser without WebAssembly says so, and the stories can still be exported.
        b.driver.switch_to.new_window('tab')
        b.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': 'delete self.WebAssembly;'})
        b.driver.get(site.url)
        said = notice(b)
        check('WebAssembly' in said, 'without WebAssembly the page says %r' % said)
        b.driver.find_element(By.ID, 'export').click()
        check(downloaded_zip(os.path.join(work, 'kibo-stories.zip')) == saved,
              'the export without WebAssembly differs')
        b.driver.close()
        b.driver.switch_to.window(b.driver.window_handles[0])

        # Nor does one without IndexedDB start, and it says why (the tab
        # that ran Kibo goes there: the lock is free again).
        b.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                 {'source': 'Object.defineProperty(self, "indexedDB", {value: undefined});'})
        b.driver.get(site.url)
        said = notice(b)
        check('IndexedDB' in said and 'another tab' not in said, 'without IndexedDB the page says %r' % said)
        check(not b.state()['running'], 'Kibo started with no library')
        check_no_errors(b)
    finally:
        b.quit()
        site.stop()


def case_spanish(args, work):
    """kibo_es takes the Spanish letters from a Spanish keyboard and from
    dead keys, and shows them as natively."""
    native = Native(args.kibo_es, work)
    folder = native.run(TITLE_TO_MENU + NEW_STORY % 'NINO' + 'type \u00f1and\u00fa \u00bfqu\u00e9? \u00a1g\u00fcey!\n'
                        'screenshot @typed.png\nkey Esc\n')
    site = Site(args.site)
    b = Browser(work)
    try:
        b.open(site.url + 'es/')
        to_menu(b)
        new_story(b, 'NINO')
        b.tap('Semicolon', '\u00f1', '\u00f1')     # ñ on a Spanish keyboard
        b.type('and')
        b.tap('Quote', 'Dead')                     # the acute accent's dead key, then u: ú
        b.tap('KeyU', '\u00fa', '\u00fa')
        b.type(' ')
        b.tap('Equal', '\u00bf', '\u00bf', SHIFT)  # ¿ is Shift and ¡
        b.type('qu')
        b.tap('Quote', 'Dead')
        b.tap('KeyE', '\u00e9', '\u00e9')
        b.tap('Minus', '?', '?', SHIFT)
        b.type(' ')
        b.tap('Equal', '\u00a1', '\u00a1')
        b.type('g')
        b.tap('Quote', 'Dead', None, SHIFT)        # Shift and the dead key: the diaeresis
        b.tap('KeyU', '\u00fc', '\u00fc')
        b.type('ey')
        b.tap('Digit1', '!', '!', SHIFT)
        b.settled()
        same_picture(b, os.path.join(folder, 'typed.png'), 'the Spanish story')
        saved_as_natively(b, folder, 'NINO.KBO')
        # QUIT (two up from WRITE, where the menu came back) ends the
        # program; the page offers to start again.
        b.keys('Up', 'Up', 'Enter')
        wait_for('the end', lambda: b.js('return !document.getElementById("restart").hidden'))
        check(not b.state()['running'], 'the program runs on after QUIT')
        b.driver.find_element(By.ID, 'restart').click()
        wait_for('a new start', lambda: (b.state() or {}).get('frames', 0) > 0 and b.state()['running'])
        check_installable(b)
        # Settings from the address are kept for the next visit.
        b.open(site.url + 'es/?paper=a4&mute')
        b.open(site.url + 'es/')
        kept = b.js('return kibo.settings')
        check(kept == {'paper': 'a4', 'mute': True}, 'the settings kept are %r' % kept)
        check_no_errors(b)
    finally:
        b.quit()
        site.stop()


CASES = {'story': case_story, 'import': case_import, 'spanish': case_spanish}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('case', choices=sorted(CASES))
    parser.add_argument('--site', required=True)
    parser.add_argument('--kibo', required=True)
    parser.add_argument('--kibo-es', required=True)
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.site, 'kibo.wasm')):
        print('page_test: %s holds no built page (make web builds it)' % args.site)
        return 1
    work = tempfile.mkdtemp(prefix='kibo-web-test-')
    try:
        CASES[args.case](args, work)
    except Fail as e:
        print('page_test %s: FAILED: %s' % (args.case, e))
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print('page_test %s: passed' % args.case)
    return 0


if __name__ == '__main__':
    sys.exit(main())
