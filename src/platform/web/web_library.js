// The browser's side of the page backend (web_platform.cpp): the canvas, the
// keyboard, pointing at the canvas, the on-screen keys, the device's keyboard
// for an entry box, the waits, the speaker and the files kept in IndexedDB.
//
// The program runs only between waits: a wait unwinds it (Asyncify) and
// hands the thread back to the browser, and the key event or the deadline's
// timer rewinds it. Nothing runs while it waits, so a page at a menu costs no
// CPU. Keys pressed while it runs are queued and taken at its next key test.

mergeInto(LibraryManager.library, {
  $WebGame__deps: ['$Asyncify'],
  $WebGame: {
    canvas: null,
    context: null,
    // Queued keys: a key as first | second << 8 | extended << 16, a typed
    // character as kTextFlag | its code point, a pointer event as
    // {pointer, x, y, wheel} (pointer: kClick, kRightClick, kWheel or kSwipe).
    keys: [],
    kTextFlag: 0x40000000,
    kPointerFlag: 0x20000000,
    kClick: 1,
    kRightClick: 2,
    kWheel: 3,
    kSwipe: 4,
    lastPointer: null, // the last pointer event queued, for the checks
    press: null,       // the finger or button down on the canvas now
    wheel: null,
    entry: null,       // the open entry box's page area, or null
    field: null,       // the hidden text field the device's keyboard types into
    hint: null,        // the line under an entry box that says to tap it
    typing: null,
    wake: null,        // ends the wait the program is in
    timer: 0,
    waiting: '',       // 'key', 'timed' or '' while the program runs
    ended: false,
    held: null,        // codes of the keys down now
    heldBefore: null,  // held when the game emptied its keyboard
    keysTaken: 0,
    framesShown: 0,
    firstFrameMs: -1,
    audio: null,
    audioFailed: false,
    tone: null,
    tones: 0,          // tones played so far
    toneStart: 0,
    quietTimer: 0,
    db: null,

    // A click must last this long to be heard; the game switches the tone
    // off straight after switching it on. After a quiet spell the audio is
    // suspended, so that nothing runs at a menu.
    kMinimumToneMs: 18,
    kKeepAudioMs: 2000,
    // A press that moves farther than this (CSS pixels) is no click; a finger
    // held this long without moving is a right click.
    kSlop: 12,
    kLongPressMs: 600,
    // An on-screen key held down repeats, as a key on a keyboard does.
    kRepeatDelayMs: 400,
    kRepeatMs: 80,

    open: function () {
      var canvas = Module['canvas'] || document.getElementById('screen');
      WebGame.canvas = canvas;
      WebGame.context = canvas.getContext('2d', {alpha: false});
      WebGame.held = new Set();
      WebGame.heldBefore = new Set();
      window.addEventListener('keydown', WebGame.keyDown, true);
      window.addEventListener('keyup', function (ev) {
        WebGame.held.delete(ev.code);
        WebGame.heldBefore.delete(ev.code);
      }, true);
      // Keys let go in another window send no key-up here.
      window.addEventListener('blur', function () {
        WebGame.held.clear();
        WebGame.heldBefore.clear();
      });
      WebGame.openPointer(canvas);
      WebGame.openKeyStrip(document.getElementById('keys'));
      WebGame.openKeyStrip(document.getElementById('table-keys'));
      WebGame.openField(document.getElementById('typing'));
      WebGame.openEntryHint(document.getElementById('entry-hint'));
      // What a test or a bug report may ask of the page.
      Module['gameState'] = function () {
        return {
          waiting: WebGame.waiting, queued: WebGame.keys.length, keysTaken: WebGame.keysTaken,
          framesShown: WebGame.framesShown, firstFrameMs: WebGame.firstFrameMs, ended: WebGame.ended,
          wasmBytes: HEAPU8.length, tones: WebGame.tones, audio: WebGame.audio ? WebGame.audio.state : 'none',
          lastPointer: WebGame.lastPointer, entry: WebGame.entry,
        };
      };
    },

    queue: function (key) {
      WebGame.keys.push(key);
      if (WebGame.wake) WebGame.wake();
    },

    queueKey: function (first, second, extended) {
      WebGame.queue(first | (second << 8) | (extended ? 1 << 16 : 0));
    },

    // A pointer event at a point in CSS pixels; nothing outside the picture.
    queuePointer: function (kind, clientX, clientY, notches) {
      var at = WebPointer.toPage(clientX, clientY, WebGame.canvas.getBoundingClientRect());
      if (!at) return null;
      WebGame.lastPointer = {pointer: kind, x: at.x, y: at.y, wheel: notches || 0};
      WebGame.queue(WebGame.lastPointer);
      return at;
    },

    // Pointer events on the canvas: a click or a tap is where the press began,
    // given when it is let go; a press that wanders (a finger sliding) is
    // none, or a swipe when a finger slid far enough one way. The browser
    // does nothing with them: no scrolling, zooming, menu or text selection
    // over the game.
    openPointer: function (canvas) {
      WebGame.wheel = WebPointer.wheel();
      canvas.addEventListener('pointerdown', function (ev) {
        if (WebGame.ended) return;
        ev.preventDefault();
        WebGame.startAudio();
        if (ev.button === 2) {
          WebGame.press = null;
          WebGame.queuePointer(WebGame.kRightClick, ev.clientX, ev.clientY);
          return;
        }
        if (ev.button !== 0) return;
        var press = {id: ev.pointerId, x: ev.clientX, y: ev.clientY, done: false, timer: 0, moved: false,
          touch: ev.pointerType !== 'mouse'};
        if (press.touch) {
          press.timer = setTimeout(function () {
            press.done = true;
            WebGame.queuePointer(WebGame.kRightClick, press.x, press.y);
          }, WebGame.kLongPressMs);
        }
        clearTimeout(WebGame.press && WebGame.press.timer);
        WebGame.press = press;
        // A finger's events stay the canvas's when it slides off.
        try {
          canvas.setPointerCapture(ev.pointerId);
        } catch (e) {
        }
      });
      canvas.addEventListener('pointermove', function (ev) {
        var press = WebGame.press;
        if (!press || press.id !== ev.pointerId) return;
        if (Math.abs(ev.clientX - press.x) > WebGame.kSlop || Math.abs(ev.clientY - press.y) > WebGame.kSlop) {
          clearTimeout(press.timer);
          press.moved = true;
          // A mouse has its wheel; only a finger swipes.
          if (!press.touch) WebGame.press = null;
        }
      });
      canvas.addEventListener('pointerup', function (ev) {
        var press = WebGame.press;
        if (!press || press.id !== ev.pointerId) return;
        WebGame.press = null;
        clearTimeout(press.timer);
        if (press.done || WebGame.ended) return;
        if (press.moved) {
          var way = WebPointer.swipe(ev.clientX - press.x, ev.clientY - press.y);
          if (way !== 0) WebGame.queuePointer(WebGame.kSwipe, press.x, press.y, way);
          return;
        }
        var at = WebGame.queuePointer(WebGame.kClick, press.x, press.y);
        // Focused while handling the finger's lifting, the field brings up
        // the device's keyboard (browsers allow it only then).
        var e = WebGame.entry;
        if (at && e && at.x >= e.left && at.x <= e.right && at.y >= e.top && at.y <= e.bottom) WebGame.focusField();
      });
      canvas.addEventListener('pointercancel', function () {
        if (WebGame.press) clearTimeout(WebGame.press.timer);
        WebGame.press = null;
      });
      canvas.addEventListener('contextmenu', function (ev) { ev.preventDefault(); });
      canvas.addEventListener('wheel', function (ev) {
        // Ctrl with the wheel (or a touchpad's pinch) zooms the page.
        if (ev.ctrlKey || WebGame.ended) return;
        ev.preventDefault();
        var notches = WebGame.wheel.add(ev.deltaY, ev.deltaMode);
        if (notches !== 0) WebGame.queuePointer(WebGame.kWheel, ev.clientX, ev.clientY, Math.max(-100, Math.min(100, notches)));
      }, {passive: false});
    },

    // The on-screen keys: a button's data-key is a plain code, data-scan an
    // extended key's scan code. They act when pressed and never take the
    // focus, so that the keyboard stays the game's and a device's keyboard
    // stays up while they are used.
    openKeyStrip: function (strip) {
      if (!strip) return;
      var repeat = 0;
      function stop() {
        clearTimeout(repeat);
        clearInterval(repeat);
        repeat = 0;
      }
      strip.querySelectorAll('button').forEach(function (button) {
        var scan = button.dataset.scan, key = button.dataset.key;
        if (scan === undefined && key === undefined) return;
        function send() {
          if (scan !== undefined) {
            WebGame.queueKey(0, Number(scan), true);
          } else {
            WebGame.queueKey(Number(key), 0, false);
          }
        }
        button.addEventListener('pointerdown', function (ev) {
          ev.preventDefault();
          if (WebGame.ended || ev.button !== 0) return;
          WebGame.startAudio();
          stop();
          send();
          if (button.hasAttribute('data-repeat')) {
            repeat = setTimeout(function () { repeat = setInterval(send, WebGame.kRepeatMs); }, WebGame.kRepeatDelayMs);
          }
        });
        ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (what) { button.addEventListener(what, stop); });
        button.addEventListener('mousedown', function (ev) { ev.preventDefault(); });
        button.addEventListener('click', function (ev) { ev.preventDefault(); });
      });
    },

    // The hidden field: what the device's keyboard types into it (it edits
    // the field and sends no usable key-down) becomes keys.
    openField: function (field) {
      if (!field) return;
      WebGame.field = field;
      WebGame.typing = WebPointer.typing(field.value || '    ');
      field.value = WebGame.typing.sentinel;
      function typed(ev) {
        var t = WebGame.typing.change(field.value);
        for (var i = 0; i < t.deletes; ++i) WebGame.queueKey(8, 0, false);
        for (var c of t.text) WebGame.queue(WebGame.kTextFlag | c.codePointAt(0));
        // While a word is being composed the keyboard holds on to it.
        if (!ev.isComposing) {
          field.value = WebGame.typing.sentinel;
          WebGame.typing.reset();
        }
      }
      field.addEventListener('input', typed);
      field.addEventListener('compositionend', typed);
    },

    // Nothing on the screen says that the device's keyboard comes with a tap
    // on the box: until it is up, a line under the box says so (the style
    // shows it only where there is a touch screen), and a tap on the line
    // brings it up too.
    openEntryHint: function (hint) {
      if (!hint || !WebGame.field) return;
      WebGame.hint = hint;
      hint.addEventListener('click', function () { WebGame.focusField(); });
      WebGame.field.addEventListener('focus', WebGame.showEntryHint);
      WebGame.field.addEventListener('blur', WebGame.showEntryHint);
      window.addEventListener('resize', WebGame.showEntryHint);
    },

    showEntryHint: function () {
      var hint = WebGame.hint, e = WebGame.entry;
      if (!hint) return;
      hint.hidden = !e || document.activeElement === WebGame.field;
      if (hint.hidden) return;
      var box = WebGame.canvas.getBoundingClientRect();
      var area = hint.offsetParent ? hint.offsetParent.getBoundingClientRect() : {left: 0, top: 0};
      hint.style.left = (box.left - area.left + (e.left + e.right + 1) / 2 * box.width / 640) + 'px';
      hint.style.top = (box.top - area.top + (e.bottom + 1) * box.height / 350 + 4) + 'px';
    },

    focusField: function () {
      var field = WebGame.field, e = WebGame.entry;
      if (!field || !e) return;
      // Over the entry box, so that the browser keeps it in sight above the
      // device's keyboard.
      var box = WebGame.canvas.getBoundingClientRect();
      var area = field.offsetParent ? field.offsetParent.getBoundingClientRect() : {left: 0, top: 0};
      field.style.left = (box.left - area.left + e.left * box.width / 640) + 'px';
      field.style.top = (box.top - area.top + e.top * box.height / 350) + 'px';
      field.style.width = Math.max(1, (e.right - e.left + 1) * box.width / 640) + 'px';
      field.style.height = Math.max(1, (e.bottom - e.top + 1) * box.height / 350) + 'px';
      field.value = WebGame.typing.sentinel;
      WebGame.typing.reset();
      field.focus({preventScroll: true});
    },

    keyDown: function (ev) {
      if (WebGame.ended) return;
      // A device's keyboard (229: the key is not known yet) types into the
      // hidden field, which turns its edits into keys.
      if (ev.isComposing || ev.keyCode === 229) return;
      var t = WebKeys.translate(ev);
      if (t.kind === 'browser') return;
      ev.preventDefault();
      WebGame.startAudio();
      var repeat = ev.repeat && WebGame.heldBefore.has(ev.code);
      WebGame.held.add(ev.code);
      // A key held since the game emptied its keyboard was pressed for what
      // came before: its auto-repeat must not answer what comes next.
      if (repeat) return;
      if (t.kind === 'fullscreen') {
        if (!ev.repeat && Module['toggleFullscreen']) Module['toggleFullscreen']();
        return;
      }
      if (t.kind === 'key') {
        WebGame.keys.push(t.first | (t.second << 8) | (t.extended ? 1 << 16 : 0));
      } else if (t.kind === 'text') {
        t.codePoints.forEach(function (cp) { WebGame.keys.push(WebGame.kTextFlag | cp); });
      } else {
        return;
      }
      if (WebGame.wake) WebGame.wake();
    },

    // Browsers allow sound only after a gesture: the first key makes the
    // audio; without Web Audio the game plays silently.
    startAudio: function () {
      if (WebGame.audio || WebGame.audioFailed) return;
      try {
        var Context = window.AudioContext || window.webkitAudioContext;
        WebGame.audio = new Context();
        WebGame.audio.suspend();
      } catch (e) {
        WebGame.audioFailed = true;
      }
    },

    stopTone: function () {
      if (!WebGame.tone) return;
      var audio = WebGame.audio;
      var end = Math.max(audio.currentTime, WebGame.toneStart + WebGame.kMinimumToneMs / 1000);
      try {
        WebGame.tone.stop(end);
      } catch (e) {
      }
      WebGame.tone = null;
      clearTimeout(WebGame.quietTimer);
      WebGame.quietTimer = setTimeout(function () {
        if (!WebGame.tone) audio.suspend();
      }, WebGame.kMinimumToneMs + WebGame.kKeepAudioMs);
    },

    openDb: function () {
      if (!WebGame.db) {
        WebGame.db = new Promise(function (resolve, reject) {
          var request = indexedDB.open('valmorada', 1);
          request.onupgradeneeded = function () { request.result.createObjectStore('files'); };
          request.onsuccess = function () { resolve(request.result); };
          request.onerror = function () { reject(request.error); };
          request.onblocked = function () { reject(new Error('the storage is held by another page')); };
        });
        // A failed open is tried again at the next save.
        WebGame.db.catch(function () { WebGame.db = null; });
      }
      return WebGame.db;
    },

    // Resolves once the transaction has reached IndexedDB for good.
    storeFile: function (name, bytes) {
      return WebGame.openDb().then(function (db) {
        return new Promise(function (resolve, reject) {
          var tx = db.transaction('files', 'readwrite', {durability: 'strict'});
          tx.oncomplete = function () { resolve(); };
          tx.onerror = tx.onabort = function () { reject(tx.error || new Error('the write was aborted')); };
          try {
            tx.objectStore('files').put(bytes, name);
          } catch (e) {
            try {
              tx.abort();
            } catch (ignored) {
            }
            reject(e);
          }
        });
      });
    },

    allFiles: function () {
      return WebGame.openDb().then(function (db) {
        return new Promise(function (resolve, reject) {
          var tx = db.transaction('files', 'readonly');
          var store = tx.objectStore('files');
          var names = store.getAllKeys();
          var contents = store.getAll();
          tx.oncomplete = function () { resolve({names: names.result, contents: contents.result}); };
          tx.onerror = tx.onabort = function () { reject(tx.error); };
        });
      });
    },
  },

  web_open__deps: ['$WebGame'],
  web_open: function () { WebGame.open(); },

  // rgba: 640 x 350 pixels, four bytes each.
  web_show_frame__deps: ['$WebGame'],
  web_show_frame: function (rgba) {
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 350 * 4), 640, 350);
    WebGame.context.putImageData(image, 0, 0);
    if (WebGame.framesShown++ === 0) {
      WebGame.firstFrameMs = performance.now();
      if (Module['firstFrame']) Module['firstFrame']();
    }
  },

  // The next queued key, or -1; for a pointer event kPointerFlag, with its
  // kind, x, y and notches written to pointer (four ints).
  web_take_key__deps: ['$WebGame'],
  web_take_key: function (pointer) {
    if (WebGame.keys.length === 0) return -1;
    WebGame.keysTaken++;
    var k = WebGame.keys.shift();
    if (typeof k === 'number') return k;
    HEAP32.set([k.pointer, k.x, k.y, k.wheel], pointer >> 2);
    return WebGame.kPointerFlag;
  },

  // An entry box open over the page area given, or none (left < 0): the
  // field leaves with it, and the device's keyboard too. For a box that
  // takes digits only the keyboard is the number pad.
  web_text_entry__deps: ['$WebGame'],
  web_text_entry: function (left, top, right, bottom, digitsOnly) {
    if (left >= 0) {
      WebGame.entry = {left: left, top: top, right: right, bottom: bottom, digitsOnly: digitsOnly !== 0};
      if (WebGame.field) WebGame.field.inputMode = digitsOnly ? 'numeric' : 'text';
      WebGame.showEntryHint();
      return;
    }
    WebGame.entry = null;
    WebGame.showEntryHint();
    var field = WebGame.field;
    if (field && document.activeElement === field) {
      field.blur();
      WebGame.canvas.focus({preventScroll: true});
    }
  },

  // Waits for a key, or for ms milliseconds when ms >= 0: one suspension.
  web_wait__deps: ['$WebGame', '$Asyncify'],
  web_wait: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      WebGame.waiting = ms < 0 ? 'key' : 'timed';
      WebGame.wake = function () {
        clearTimeout(WebGame.timer);
        WebGame.wake = null;
        WebGame.waiting = '';
        wakeUp(0);
      };
      if (ms >= 0) WebGame.timer = setTimeout(WebGame.wake, ms);
    });
  },

  web_keys_emptied__deps: ['$WebGame'],
  web_keys_emptied: function () { WebGame.heldBefore = new Set(WebGame.held); },

  web_sound__deps: ['$WebGame'],
  web_sound: function (hz) {
    var audio = WebGame.audio;
    if (!audio) return;
    try {
      WebGame.stopTone();
      clearTimeout(WebGame.quietTimer);
      audio.resume();
      var osc = audio.createOscillator();
      var gain = audio.createGain();
      osc.type = 'square';
      osc.frequency.value = hz;
      gain.gain.value = 0.15;
      osc.connect(gain).connect(audio.destination);
      osc.start();
      WebGame.tone = osc;
      WebGame.tones++;
      WebGame.toneStart = audio.currentTime;
    } catch (e) {
      WebGame.tone = null;
    }
  },

  web_no_sound__deps: ['$WebGame'],
  web_no_sound: function () { WebGame.stopTone(); },

  // Writes every file kept in the browser into dir; nothing when storage
  // cannot be had.
  web_restore_files__deps: ['$WebGame', '$Asyncify'],
  web_restore_files: function (dir) {
    var path = UTF8ToString(dir);
    return Asyncify.handleSleep(function (wakeUp) {
      WebGame.allFiles().then(function (all) {
        all.names.forEach(function (name, i) { FS.writeFile(path + '/' + name, new Uint8Array(all.contents[i])); });
        wakeUp(0);
      }, function (e) {
        err('The saved game cannot be read from the browser\'s storage: ' + e);
        wakeUp(0);
      });
    });
  },

  // Keeps a file's bytes under its name; 1 once the write has reached
  // IndexedDB, 0 when the browser refused it (quota, private mode).
  web_keep_file__deps: ['$WebGame', '$Asyncify'],
  web_keep_file: function (name, data, size) {
    var key = UTF8ToString(name);
    var bytes = HEAPU8.slice(data, data + size);
    return Asyncify.handleSleep(function (wakeUp) {
      WebGame.storeFile(key, bytes).then(function () { wakeUp(1); }, function (e) {
        err('The saved game could not be kept in the browser\'s storage: ' + e);
        wakeUp(0);
      });
    });
  },

  // The seed the game plays with, in decimal, and whether it is the one the
  // page asked for (a seed it passed that is none leaves the clock's).
  web_seed: function (decimal, fromAddress) {
    if (Module['seedInUse']) Module['seedInUse'](UTF8ToString(decimal), fromAddress !== 0);
  },

  web_program_ended__deps: ['$WebGame'],
  web_program_ended: function (code) {
    WebGame.ended = true;
    WebGame.waiting = '';
    WebGame.stopTone();
    if (Module['programEnded']) Module['programEnded'](code);
  },
});
