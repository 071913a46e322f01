// The browser's side of the page backend (web_platform.cpp): the canvas, the
// keyboard, the waits, the speaker and the files kept in IndexedDB.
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
    // character as kTextFlag | its code point.
    keys: [],
    kTextFlag: 0x40000000,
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
      // What a test or a bug report may ask of the page.
      Module['gameState'] = function () {
        return {
          waiting: WebGame.waiting, queued: WebGame.keys.length, keysTaken: WebGame.keysTaken,
          framesShown: WebGame.framesShown, firstFrameMs: WebGame.firstFrameMs, ended: WebGame.ended,
          wasmBytes: HEAPU8.length, tones: WebGame.tones, audio: WebGame.audio ? WebGame.audio.state : 'none',
        };
      };
    },

    keyDown: function (ev) {
      if (WebGame.ended) return;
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

  // The next queued key, or -1.
  web_take_key__deps: ['$WebGame'],
  web_take_key: function () {
    if (WebGame.keys.length === 0) return -1;
    WebGame.keysTaken++;
    return WebGame.keys.shift();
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

  web_program_ended__deps: ['$WebGame'],
  web_program_ended: function (code) {
    WebGame.ended = true;
    WebGame.waiting = '';
    WebGame.stopTone();
    if (Module['programEnded']) Module['programEnded'](code);
  },
});
