// SPDX-License-Identifier: GPL-3.0-or-later
// Kibo's page: the other half of the web host (src/host/web). It starts the
// program (kibo.js, kibo.wasm) when this is the only tab of Kibo, hands it
// the keys and the page's comings and goings, draws its picture on the
// canvas at an animation frame, plays its speaker through Web Audio and
// prints its sheets. The program calls the functions of `kibo` below; the
// page calls the program's exports (kibo_frame, kibo_key_down...). Nothing
// here runs while the program runs: the page has its turn when the program
// waits, and wakes it when something has come in.
'use strict';

const kibo = (() => {
  const T = kiboTexts[document.documentElement.lang === 'es' ? 'es' : 'en'];
  const $ = (id) => document.getElementById(id);

  // Settings that make sense in a browser, from the address (?paper=a4&mute)
  // and kept for the next visit.
  function readSettings() {
    const query = new URLSearchParams(location.search);
    const kept = (key) => {
      try { return localStorage.getItem('kibo.' + key); } catch (e) { return null; }
    };
    const keep = (key, value) => {
      try { localStorage.setItem('kibo.' + key, value); } catch (e) { /* not kept: fine */ }
    };
    let paper = kept('paper') || 'letter';
    if (query.has('paper')) {
      const asked = query.get('paper').toLowerCase();
      if (asked === 'a4' || asked === 'letter') keep('paper', (paper = asked));
    }
    let mute = kept('mute') === 'on';
    if (query.has('mute')) {
      const asked = query.get('mute').toLowerCase();
      mute = !['0', 'off', 'false', 'no'].includes(asked);
      keep('mute', mute ? 'on' : 'off');
    }
    return {paper, mute};
  }

  const page = {settings: readSettings()};
  let running = false;
  let library = null;

  function say(text, fault) {
    const m = $('message');
    m.textContent = text;
    m.classList.toggle('fault', !!fault);
  }

  function notice(text, restart) {
    $('notice-text').textContent = text;
    $('restart').hidden = !restart;
    $('notice').hidden = false;
  }

  // --- Waiting: the program sleeps until woken or until its time. ---
  let wakeUp = null;
  let sleepTimer = 0;
  page.sleep = (timeoutMs, resolve) => {
    wakeUp = resolve;
    if (timeoutMs >= 0) sleepTimer = setTimeout(wake, timeoutMs);
  };
  // Where the program stands, for a test or a measurement that drives the page.
  page.state = () => ({running, asleep: !!wakeUp, timer: !!sleepTimer, frameAsked, frames: page.frames || 0,
    printed: kiboPrintout.printed});
  function wake() {
    if (!wakeUp) return;
    const resolve = wakeUp;
    wakeUp = null;
    clearTimeout(sleepTimer);
    sleepTimer = 0;
    resolve();
  }

  // --- The picture: drawn at an animation frame, only when it changed. ---
  const canvas = $('screen');
  // Desynchronized: each change reaches the screen with less of the
  // browser's own work (a cursor blink costs its main thread about a third
  // less, as scripts/bench-web measures it).
  const context = canvas.getContext('2d', {alpha: false, desynchronized: true});
  let border = -1;
  let frameAsked = false;
  // The text cursor's next blink is drawn from a timer of its own: the
  // program is not woken for it, and the browser shows it at its next frame.
  let blinkTimer = 0;
  function draw() {
    const blinkMs = Module._kibo_frame();
    clearTimeout(blinkTimer);
    blinkTimer = blinkMs >= 0 ? setTimeout(() => frameAsked || draw(), blinkMs) : 0;
  }
  page.pictureChanged = () => {
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(() => {
      frameAsked = false;
      draw();
    });
  };
  // Only the rectangle that changed goes to the canvas, which copies it
  // straight from the program's picture.
  page.putPicture = (rgba, width, height, borderRgb, x, y, w, h) => {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const picture = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height);
    context.putImageData(picture, 0, 0, x, y, w, h);
    if (borderRgb !== border) {
      border = borderRgb;
      $('stage').style.setProperty('--border', '#' + borderRgb.toString(16).padStart(6, '0'));
    }
    if (!page.firstFrame) {
      page.firstFrame = performance.now();
      performance.mark('kibo-first-frame');
      page.afterFirstFrame();
    }
    page.frames = (page.frames || 0) + 1;
  };

  // --- Keys: the program's translation says what the browser may have. ---
  const CTRL = 1, ALT = 2, ALT_GRAPH = 4, META = 8, REPEAT = 16;
  // What the program does with a key event (exports.cpp): any use but
  // BROWSER keeps it from the browser.
  const BROWSER = 0, FULLSCREEN = 2;
  const sendDown = (code, key, flags) =>
    Module.ccall('kibo_key_down', 'number', ['string', 'string', 'number'], [code, key, flags]);
  const sendUp = (code, key) => Module.ccall('kibo_key_up', 'number', ['string', 'string'], [code, key]);
  function keyDown(e) {
    if (!running) return;
    const flags = (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0) | (e.metaKey ? META : 0) |
        (e.getModifierState && e.getModifierState('AltGraph') ? ALT_GRAPH : 0) | (e.repeat ? REPEAT : 0);
    const use = sendDown(e.code, e.key, flags);
    if (use !== BROWSER) e.preventDefault();
    if (use === FULLSCREEN) toggleFullscreen();
    kiboSound.gesture(page.settings.mute);
    wake();
  }
  function keyUp(e) {
    if (!running) return;
    if (sendUp(e.code, e.key) !== BROWSER) e.preventDefault();
    wake();
  }
  function keyboardLost() {
    if (!running) return;
    Module._kibo_keyboard_lost();
    wake();
  }
  function text(t) {
    if (!running || !t) return;
    Module.ccall('kibo_text', null, ['string'], [t]);
    wake();
  }
  // A key with no place of its own, pressed and let go (an on-screen keyboard's Enter).
  function tap(code) {
    if (!running) return;
    sendDown(code, code, 0);
    sendUp(code, code);
    wake();
  }

  // The system keyboard of a touch screen types into a hidden field.
  function wireTyping() {
    const typing = $('typing');
    typing.addEventListener('beforeinput', (e) => {
      if (e.inputType === 'insertText' || e.inputType === 'insertReplacementText') text(e.data);
      else if (e.inputType === 'deleteContentBackward') tap('Backspace');
      else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') tap('Enter');
      else return;  // a composition goes on; its end gives the text
      e.preventDefault();
    });
    typing.addEventListener('compositionend', (e) => {
      text(e.data);
      typing.value = '';
    });
    $('stage').addEventListener('pointerdown', (e) => {
      kiboSound.gesture(page.settings.mute);
      if (e.pointerType !== 'mouse') typing.focus({preventScroll: true});
    });
    // The large keys: pressed while the finger is down, as a key is.
    for (const b of document.querySelectorAll('#keys button')) {
      const code = b.dataset.code;
      let down = false;
      const up = () => {
        if (!down || !running) return;
        down = false;
        sendUp(code, code);
        wake();
      };
      b.addEventListener('pointerdown', (e) => {
        e.preventDefault();  // the focus, and with it the system keyboard, stays
        kiboSound.gesture(page.settings.mute);
        if (!running || down) return;
        down = true;
        b.setPointerCapture(e.pointerId);
        sendDown(code, code, 0);
        wake();
      });
      b.addEventListener('pointerup', up);
      b.addEventListener('pointercancel', up);
      b.addEventListener('contextmenu', (e) => e.preventDefault());
    }
  }

  function toggleFullscreen() {
    const stage = $('stage');
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (stage.requestFullscreen) stage.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
  }

  // --- The speaker and the printer (kibo-sound.js, kibo-printout.js). ---
  page.tone = (hz, atMs) => kiboSound.tone(hz, atMs, page.settings.mute);
  page.sheet = kiboPrintout.sheet;
  page.jobDone = kiboPrintout.jobDone;

  // --- The end, and a way to start again. ---
  page.ended = () => {
    running = false;
    notice(T.ended, true);
  };

  // --- The page's comings and goings. ---
  function wirePage() {
    window.addEventListener('keydown', keyDown, true);
    window.addEventListener('keyup', keyUp, true);
    window.addEventListener('blur', keyboardLost);
    // A hidden page may never come back: the open story is kept now, while
    // the page can still wait for IndexedDB; the program then carries on.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState !== 'hidden' || !running) return;
      keyboardLost();
      Module._kibo_keep();
      wake();
    });
    window.addEventListener('pagehide', () => {
      if (!running) return;
      Module._kibo_keep();
      wake();
    });
    wireTyping();
  }

  function wireBar() {
    $('fullscreen').textContent = T.fullscreen;
    $('export').textContent = T.export;
    $('import-button').textContent = T.import;
    $('restart').textContent = T.restart;
    $('restart').addEventListener('click', () => location.reload());
    for (const id of ['fullscreen', 'export', 'import-button']) {
      // The bar's buttons never keep the focus: Enter and Space are the program's.
      $(id).addEventListener('mousedown', (e) => e.preventDefault());
    }
    $('fullscreen').addEventListener('click', toggleFullscreen);
    $('export').addEventListener('click', async () => {
      if (!library) return;
      try {
        say(T.exported(await kiboLibrary.exportAll(library)));
      } catch (e) {
        say(String(e.message || e), true);
      }
    });
    $('import-button').addEventListener('click', () => $('import').click());
    $('import').addEventListener('change', async () => {
      const input = $('import');
      const files = [...input.files];
      input.value = '';
      if (files.length) await importStories(files);
    });
  }

  async function importStories(files) {
    if (!library || page.readOnly) return;
    await storesIdle();
    const got = await kiboLibrary.read(library, files);
    if (got.fault) {
      say(T.fault[got.fault](got.name), true);
      return;
    }
    try {
      for (const [name, bytes] of got.stories) await kiboLibrary.put(library, 'stories', name, bytes);
    } catch (e) {
      // What was stored before the fault goes again: nothing is imported.
      for (const [name] of got.stories) await kiboLibrary.remove(library, 'stories', name).catch(() => {});
      say(T.notSaved, true);
      return;
    }
    await storesIdle();  // and nothing awaited from here on: the program stands still
    for (const [name, bytes] of got.stories) page.storyArrived(name, bytes);
    say(T.imported(got.stories.length));
  }

  // --- Starting. ---
  // The program's files load while the library is read: the module waits
  // for it (a run dependency) and starts the moment it has it.
  function startProgram(libraryRead) {
    say(T.loading);
    window.Module = {
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      noExitRuntime: true,
      preRun: [() => {
        Module.addRunDependency('kibo-library');
        libraryRead.then((stored) => {
          performance.mark('kibo-library-read');
          storedAtStart = stored;
          wirePage();
          Module.removeRunDependency('kibo-library');
        }, () => {});  // said already: the program never starts
      }],
      onAbort: (what) => {
        running = false;
        notice(T.stopped + what, true);
      },
      onRuntimeInitialized: () => {
        performance.mark('kibo-program-starts');
        running = true;
        say('');
      },
    };
    const s = document.createElement('script');
    s.src = 'kibo.js';
    s.onerror = () => notice(T.stopped + 'kibo.js', true);
    document.body.appendChild(s);
  }

  // The program's library (src/host/web/page_files.cpp): what IndexedDB held
  // at the start, and each change stored before the program goes on. An
  // import waits until no change of the program's is on its way.
  let storedAtStart = {};
  let storing = 0;
  let storeIdle = [];
  page.stored = (store) => storedAtStart[store] || [];
  async function storeChange(change) {
    ++storing;
    try {
      await change();
      return 0;
    } catch (e) {
      console.warn('Kibo: the library could not be stored:', e);
      return e && e.name === 'QuotaExceededError' ? 1 : 2;
    } finally {
      if (--storing === 0) for (const resolve of storeIdle.splice(0)) resolve();
    }
  }
  page.storePut = (store, name, bytes) => storeChange(() => kiboLibrary.put(library, store, name, bytes));
  page.storeRemove = (store, name) => storeChange(() => kiboLibrary.remove(library, store, name));
  function storesIdle() {
    return storing === 0 ? Promise.resolve() : new Promise((resolve) => storeIdle.push(resolve));
  }
  page.storyArrived = (name, bytes) => {
    if (!running) return;
    Module.ccall('kibo_story_arrived', null, ['string', 'array', 'number'], [name, bytes, bytes.length]);
  };

  // What can wait until the first picture is on the screen: the service
  // worker (whose first install fetches every file of the site) and the
  // request that the browser keep the stories.
  function afterStart() {
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register(document.documentElement.dataset.root + 'sw.js',
          {scope: document.documentElement.dataset.root || './'}).catch(() => {});
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }
  page.afterFirstFrame = () => setTimeout(afterStart, 0);

  // Two editors must never write the one library: the first tab holds the
  // lock for as long as it is open, and a second one does not start.
  function firstTab() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('kibo-library', {ifAvailable: true}, (lock) => {
        resolve(!!lock);
        return lock ? new Promise(() => {}) : undefined;
      });
    });
  }

  async function readLibrary() {
    library = await kiboLibrary.open();
    const stored = {};
    for (const s of kiboLibrary.STORES) stored[s] = await kiboLibrary.all(library, s);
    return stored;
  }

  // A page that cannot run Kibo still lets the stories it keeps be exported.
  async function withoutTheProgram(text) {
    page.readOnly = true;
    $('import-button').disabled = true;
    try {
      library = await kiboLibrary.open();
      notice(text, false);
    } catch (e) {
      notice(text === T.noWasm ? T.noWasm + ' ' + T.noLibrary : T.noLibrary, false);
      $('export').disabled = true;
    }
    afterStart();
  }

  async function start() {
    wireBar();
    if (typeof WebAssembly !== 'object') return withoutTheProgram(T.noWasm);
    if (!(await firstTab())) return withoutTheProgram(T.otherTab);
    const libraryRead = readLibrary();
    libraryRead.catch(() => notice(T.noLibrary, false));
    startProgram(libraryRead);
  }

  document.addEventListener('DOMContentLoaded', start);
  return page;
})();
