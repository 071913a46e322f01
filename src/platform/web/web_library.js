// The browser's side of the page backend (web_platform.cpp): the canvas, the
// keyboard, pointing at the canvas, the on-screen keys, the device's keyboard
// for an entry box, the waits, the speaker, the files kept in IndexedDB and
// the page's questions to the player.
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
    connected: false,
    // Each kept file as this page last read it from the storage or wrote it
    // there (null: none), and as a write that found it changed found it.
    known: {},
    found: {},
    kStorageMs: 5000,
    recording: null,   // the key script of the game so far, once it is recorded
    asking: false,     // a question of the page is up: the keys are its own
    locks: {},         // name: true while asked for, then the function that lets it go
    warnOnLeave: false,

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
      WebGame.openPanel(document.getElementById('panel'));
      // Leaving a game that is not saved asks first, in the browser's words.
      window.addEventListener('beforeunload', function (ev) {
        if (!WebGame.warnOnLeave || WebGame.ended) return;
        ev.preventDefault();
        ev.returnValue = '';
      });
      // The recording, for the page's Save recording.
      Module['recording'] = function () { return WebGame.recording; };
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

    // The panel's choices hand over the keys they stand for, unless keys are
    // still waiting: the choice was reckoned from the cursor as it is now.
    // Its keys for the speech (F6 to F9) are those of the strip.
    openPanel: function (panel) {
      if (!panel) return;
      WebPanel.open(panel, function (keys) {
        if (WebGame.ended || WebGame.asking || WebGame.keys.length > 0) return false;
        WebGame.startAudio();
        keys.forEach(function (k) { WebGame.keys.push(k); });
        if (WebGame.wake) WebGame.wake();
        return true;
      });
      // Clicked, as a screen reader presses a button, not only pressed.
      panel.querySelectorAll('#panel-speech button').forEach(function (b) {
        b.addEventListener('click', function () {
          WebGame.queue(0 | Number(b.dataset.scan) << 8 | 1 << 16);
        });
      });
      Module['panelShown'] = WebPanel.shown;
    },

    // Keys pressed in the panel are the panel's where a browser needs them:
    // everything in its field; Tab, Enter and Space on its buttons and the
    // board; the rest stay the game's.
    keyForPanel: function (ev) {
      var t = ev.target;
      if (!t || !t.closest || !t.closest('#panel')) return false;
      if (t.tagName === 'INPUT') return true;
      return ev.key === 'Tab' || ev.key === 'Enter' || ev.key === ' ';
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
        if (WebGame.ended || WebGame.asking) return;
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
          if (WebGame.ended || WebGame.asking || ev.button !== 0) return;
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
      if (WebGame.ended || WebGame.asking || WebGame.keyForPanel(ev)) return;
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

    // The storage: one connection, opened at the first use. A failed open,
    // or one that has not answered in time, is tried anew at the next use.
    openDb: function () {
      if (!WebGame.db) {
        var db = WebGame.db = new Promise(function (resolve, reject) {
          var request = indexedDB.open('valmorada', 1);
          request.onupgradeneeded = function () { request.result.createObjectStore('files'); };
          request.onsuccess = function () {
            WebGame.connected = true;
            resolve(request.result);
          };
          request.onerror = function () { reject(request.error); };
          request.onblocked = function () { reject(new Error('the storage is held by another page')); };
        });
        db.catch(function () { if (WebGame.db === db) WebGame.db = null; });
      }
      return WebGame.db;
    },

    // One transaction of the files: work(store, done, fail) makes its
    // requests and says its result with done; resolves with it once the
    // transaction has completed, or fails once the storage has taken longer
    // than kStorageMs: a storage that never answers must hold up neither
    // the start nor a save.
    transaction: function (mode, work) {
      return new Promise(function (resolve, reject) {
        var timer = setTimeout(function () {
          if (!WebGame.connected) WebGame.db = null;
          reject(new Error('no answer in ' + WebGame.kStorageMs / 1000 + ' s'));
        }, WebGame.kStorageMs);
        function finish(error, result) {
          clearTimeout(timer);
          if (error) reject(error); else resolve(result);
        }
        WebGame.openDb().then(function (db) {
          var tx = db.transaction('files', mode, {durability: 'strict'});
          var result, failure = null;
          tx.oncomplete = function () { finish(null, result); };
          tx.onerror = tx.onabort = function () { finish(failure || tx.error || new Error('the transaction was aborted')); };
          function fail(e) {
            failure = e;
            try {
              tx.abort();
            } catch (ignored) {
            }
          }
          try {
            work(tx.objectStore('files'), function (value) { result = value; }, fail);
          } catch (e) {
            fail(e);
          }
        }).catch(function (e) { finish(e); });
      });
    },

    // The bytes a kept file's value holds, or null: nothing, or what the
    // page never writes (a store damaged or written by something else).
    bytesOf: function (value) {
      if (value instanceof Uint8Array) return value;
      if (value instanceof ArrayBuffer) return new Uint8Array(value);
      return null;
    },

    sameBytes: function (a, b) {
      if (!a || !b) return !a && !b;
      if (a.length !== b.length) return false;
      for (var i = 0; i < a.length; ++i) {
        if (a[i] !== b[i]) return false;
      }
      return true;
    },

    // The files named, as {name: bytes or null}; each is then what this
    // page knows the storage to hold.
    readFiles: function (names) {
      return WebGame.transaction('readonly', function (store, done) {
        var files = {};
        names.forEach(function (name) {
          var get = store.get(name);
          get.onsuccess = function () { files[name] = WebGame.bytesOf(get.result); };
        });
        done(files);
      }).then(function (files) {
        names.forEach(function (name) { WebGame.known[name] = files[name]; });
        return files;
      });
    },

    // Puts a file where the program reads it, or none there: one that
    // cannot be written counts as missing.
    placeFile: function (path, bytes) {
      try {
        if (bytes) {
          FS.writeFile(path, bytes);
          return;
        }
      } catch (e) {
        err('The file ' + path + ' cannot be written: ' + e);
      }
      try {
        FS.unlink(path);
      } catch (none) {
      }
    },

    // Writes a file's bytes; resolves 'kept'. ifUnchanged: only while the
    // storage holds what this page last knew it to hold (another tab of the
    // page may have written since); otherwise nothing is written, what was
    // found is kept in found, and the answer is 'changed'.
    keepFile: function (name, bytes, ifUnchanged) {
      return WebGame.transaction('readwrite', function (store, done, fail) {
        if (!ifUnchanged) {
          store.put(bytes, name);
          done('kept');
          return;
        }
        var get = store.get(name);
        get.onsuccess = function () {
          var now = WebGame.bytesOf(get.result);
          if (!WebGame.sameBytes(now, WebGame.known[name])) {
            WebGame.found[name] = now;
            done('changed');
            return;
          }
          try {
            store.put(bytes, name);
            done('kept');
          } catch (e) {
            fail(e);
          }
        };
      }).then(function (result) {
        if (result === 'kept') WebGame.known[name] = bytes;
        return result;
      });
    },

    forgetFile: function (name) {
      return WebGame.transaction('readwrite', function (store) { store.delete(name); }).then(function () {
        WebGame.known[name] = null;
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

  // Writes the files named ('\n' between them) as the browser keeps them
  // into dir, each checked: one the storage holds no bytes for is missing.
  // 0, with dir as it was, when the storage cannot be read.
  web_restore_files__deps: ['$WebGame', '$Asyncify'],
  web_restore_files: function (dir, names) {
    var path = UTF8ToString(dir);
    var list = UTF8ToString(names).split('\n');
    return Asyncify.handleSleep(function (wakeUp) {
      WebGame.readFiles(list).then(function (files) {
        list.forEach(function (name) { WebGame.placeFile(path + '/' + name, files[name]); });
        return 1;
      }).catch(function (e) {
        err('The browser\'s storage cannot be read: ' + e);
        return 0;
      }).then(wakeUp);
    });
  },

  // The file at path made what the storage keeps under name now; as it was
  // when the storage cannot be read.
  web_read_file__deps: ['$WebGame', '$Asyncify'],
  web_read_file: function (name, path) {
    var key = UTF8ToString(name);
    var file = UTF8ToString(path);
    return Asyncify.handleSleep(function (wakeUp) {
      WebGame.readFiles([key]).then(function (files) {
        WebGame.placeFile(file, files[key]);
      }).catch(function (e) {
        err('The browser\'s storage cannot be read; ' + file + ' stays as the page read it: ' + e);
      }).then(function () { wakeUp(0); });
    });
  },

  // Keeps a file's bytes under its name: 1 once the write has reached
  // IndexedDB, 0 when the browser refused it (quota) or did not answer;
  // with ifUnchanged, 2 when another tab changed it since this page last
  // read or wrote it (nothing written).
  web_keep_file__deps: ['$WebGame', '$Asyncify'],
  web_keep_file: function (name, data, size, ifUnchanged) {
    var key = UTF8ToString(name);
    var bytes = HEAPU8.slice(data, data + size);
    return Asyncify.handleSleep(function (wakeUp) {
      WebGame.keepFile(key, bytes, ifUnchanged !== 0).then(function (result) {
        return result === 'kept' ? 1 : 2;
      }, function (e) {
        err('The file ' + key + ' could not be kept in the browser\'s storage: ' + e);
        return 0;
      }).then(wakeUp);
    });
  },

  // The player chose to replace what web_keep_file found: it counts as
  // what this page knows the storage to hold.
  web_accept_found__deps: ['$WebGame'],
  web_accept_found: function (name) {
    var key = UTF8ToString(name);
    WebGame.known[key] = WebGame.found[key];
  },

  // As web_keep_file, without waiting for the storage.
  web_keep_file_soon__deps: ['$WebGame'],
  web_keep_file_soon: function (name, data, size) {
    var key = UTF8ToString(name);
    WebGame.keepFile(key, HEAPU8.slice(data, data + size), false).catch(function (e) {
      err('The file ' + key + ' could not be kept in the browser\'s storage: ' + e);
    });
  },

  web_forget_file__deps: ['$WebGame'],
  web_forget_file: function (name) {
    var key = UTF8ToString(name);
    WebGame.forgetFile(key).catch(function (e) {
      err('The file ' + key + ' could not be taken from the browser\'s storage: ' + e);
    });
  },

  // A question on the page (answers: '\n' between them); the index of the
  // answer chosen, -1 for none. Meanwhile the keys are the question's.
  web_ask__deps: ['$WebGame', '$Asyncify'],
  web_ask: function (question, answers) {
    var text = UTF8ToString(question);
    var list = UTF8ToString(answers).split('\n');
    return Asyncify.handleSleep(function (wakeUp) {
      WebGame.asking = true;
      Promise.resolve().then(function () {
        return Module['ask'] ? Module['ask'](text, list) : -1;
      }).catch(function () { return -1; }).then(function (answer) {
        WebGame.asking = false;
        wakeUp(answer);
      });
    });
  },

  // Holds the lock of that name while on (the browser lets it go when the
  // tab closes), if no other tab holds it; without Web Locks, none.
  web_hold__deps: ['$WebGame'],
  web_hold: function (name, on) {
    var key = UTF8ToString(name);
    var locks = WebGame.locks;
    if (!on) {
      if (typeof locks[key] === 'function') locks[key]();
      delete locks[key];
      return;
    }
    if (locks[key] || !navigator.locks) return;
    locks[key] = true;
    navigator.locks.request(key, {ifAvailable: true}, function (lock) {
      // Let go meanwhile, or another tab's.
      if (!lock || locks[key] !== true) {
        if (locks[key] === true) delete locks[key];
        return undefined;
      }
      return new Promise(function (release) { locks[key] = release; });
    }).catch(function () { delete locks[key]; });
  },

  // 1 when another tab holds the lock of that name.
  web_held_elsewhere__deps: ['$WebGame', '$Asyncify'],
  web_held_elsewhere: function (name) {
    var key = UTF8ToString(name);
    return Asyncify.handleSleep(function (wakeUp) {
      Promise.resolve().then(function () {
        return navigator.locks ? navigator.locks.query() : {held: []};
      }).then(function (state) {
        return state.held.some(function (lock) { return lock.name === key; }) ? 1 : 0;
      }).catch(function () { return 0; }).then(wakeUp);
    });
  },

  // The seed the game plays with, in decimal, and whether it is the one the
  // page asked for (a seed it passed that is none leaves the clock's).
  web_seed: function (decimal, fromAddress) {
    if (Module['seedInUse']) Module['seedInUse'](UTF8ToString(decimal), fromAddress !== 0);
  },

  // The recording grows as the game takes keys (key_recorder.h), or takes
  // back a few characters; the page offers it once it has begun.
  web_record_add__deps: ['$WebGame'],
  web_record_add: function (text) {
    var first = WebGame.recording === null;
    WebGame.recording = (WebGame.recording || '') + UTF8ToString(text);
    if (first && Module['recordingStarted']) Module['recordingStarted']();
  },

  web_record_take_back__deps: ['$WebGame'],
  web_record_take_back: function (count) {
    var text = WebGame.recording || '';
    WebGame.recording = text.slice(0, Math.max(0, text.length - count));
  },

  web_note__deps: ['$WebGame'],
  web_note: function (text) {
    if (Module['note']) Module['note'](UTF8ToString(text));
  },

  web_warn_on_leave__deps: ['$WebGame'],
  web_warn_on_leave: function (on) { WebGame.warnOnLeave = on !== 0; },

  web_show_dialog__deps: ['$WebGame'],
  web_show_dialog: function (json) { WebPanel.show(JSON.parse(UTF8ToString(json))); },

  web_say__deps: ['$WebGame'],
  web_say: function (text) { WebPanel.say(UTF8ToString(text)); },

  web_program_ended__deps: ['$WebGame'],
  web_program_ended: function (code) {
    WebGame.ended = true;
    WebGame.waiting = '';
    WebGame.stopTone();
    if (Module['programEnded']) Module['programEnded'](code);
  },
});
