// The page around the game: the screen's size, fullscreen, the on-screen
// keys shown or not, the mouse pointer hidden during keyboard play, the
// picture and recording downloads, the end of the program, ?seed=N and ?view=V handed to the program
// and the seed in use shown, the bar that shows the loading, the page's
// questions and notes, the storage the browser may clear, and the page in
// the player's language (the browser's, or ?lang=CODE), handed to the program.
'use strict';

var Module = (function () {
  // The page's words in the language's file of the game's translations
  // (lang/CODE.txt: msgid the English, msgstr the translation); English,
  // the page as written, where it has none.
  var language = (new URLSearchParams(location.search).get('lang') || navigator.language || 'en')
    .toLowerCase().split('-')[0];
  if (!/^[a-z]{1,8}$/.test(language)) language = 'en';
  var texts = {};
  function tr(english) { return texts[english] || english; }
  function readTexts(file) {
    var english = null;
    file.split(/\r?\n/).forEach(function (line) {
      var m = /^\s*(msgid|msgstr)\s+"((?:[^"\\]|\\.)*)"\s*$/.exec(line);
      if (!m) return;
      var text = m[2].replace(/\\(.)/g, '$1');
      if (m[1] === 'msgid') english = text;
      else if (english !== null && text) texts[english] = text;
    });
  }
  function translatePage() {
    document.documentElement.lang = language;
    document.querySelectorAll('*').forEach(function (el) {
      ['aria-label', 'title'].forEach(function (name) {
        var v = el.getAttribute(name);
        if (v && texts[v]) el.setAttribute(name, texts[v]);
      });
      if (el.children.length === 0 && el.tagName !== 'SCRIPT' && el.tagName !== 'STYLE') {
        var words = el.textContent.trim().replace(/\s+/g, ' ');
        if (texts[words]) el.textContent = texts[words];
      }
    });
  }
  var translated = language === 'en' ? Promise.resolve() :
    fetch('lang/' + language + '.txt').then(function (r) { return r.ok ? r.text() : ''; })
      .then(readTexts, function () {}).then(translatePage);

  var canvas = document.getElementById('screen');
  var area = document.getElementById('area');
  var stage = document.getElementById('stage');
  var status = document.getElementById('status');

  // The largest 4:3 box that fits: 640 x 350 is shown as a 4:3 monitor
  // showed it.
  function fit() {
    var w = area.clientWidth, h = area.clientHeight;
    var width = Math.min(w, Math.floor(h * 4 / 3));
    canvas.style.width = width + 'px';
    canvas.style.height = Math.floor(width * 3 / 4) + 'px';
  }
  new ResizeObserver(fit).observe(area);
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
  }

  var fullscreen = document.getElementById('fullscreen');
  fullscreen.addEventListener('click', function () {
    toggleFullscreen();
    // The keyboard is the game's: Space or Enter must not press the button.
    fullscreen.blur();
  });
  // In fullscreen the same button, shown pressed, is the way out.
  fullscreen.setAttribute('aria-pressed', 'false');
  document.addEventListener('fullscreenchange', function () {
    fullscreen.setAttribute('aria-pressed', String(document.fullscreenElement !== null));
  });

  // The canvas as it is now, as a PNG of 640 x 350.
  var picture = document.getElementById('picture');
  picture.addEventListener('click', function () {
    picture.href = canvas.toDataURL('image/png');
    setTimeout(function () { picture.blur(); });
  });

  // The game's recording so far, a key script that valmorada-headless plays
  // again, named by its seed; offered once the game is recorded (a game
  // continued from a turn the page kept is not).
  var recording = document.getElementById('recording');
  var seedShown = '';
  recording.addEventListener('click', function () {
    recording.href = 'data:text/plain;charset=utf-8,' + encodeURIComponent(Module.recording() || '');
    recording.download = 'valmorada-' + (seedShown || 'game') + '.keys';
    setTimeout(function () { recording.blur(); });
  });

  // Loading takes seconds on a phone's network: a bar of the bytes of the
  // program and its packed files that have come, out of what they weigh
  // (Module.loadSizes, which the build adds to this file; without it the bar
  // only says that something is coming). The program is fetched from here,
  // at once, rather than once its loader has come.
  var loading = document.getElementById('loading');
  var wasmLoaded = 0;
  function showProgress() {
    var sizes = Module.loadSizes;
    if (!sizes || loading.hidden) return;
    var loaded = wasmLoaded, files = Module.dataFileDownloads || {};
    for (var name in files) loaded += files[name].loaded;
    loading.value = Math.min(1, loaded / (sizes.wasm + sizes.data));
  }
  // The response's body as it comes, counted.
  function counted(response) {
    var reader = response.body.getReader();
    return new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) return controller.close();
          wasmLoaded += part.value.length;
          showProgress();
          controller.enqueue(part.value);
        });
      },
      cancel: function (why) { return reader.cancel(why); },
    });
  }
  var wasm = fetch('valmorada.wasm', {credentials: 'same-origin'});
  function instantiateWasm(imports, receive) {
    wasm.then(function (response) {
      if (!response.ok) throw new Error('valmorada.wasm: ' + response.status + ' ' + response.statusText);
      var body = counted(response);
      // Compiled while it loads where the server names its type, as browsers
      // insist.
      if (WebAssembly.instantiateStreaming && /^application\/wasm\b/.test(response.headers.get('Content-Type'))) {
        return WebAssembly.instantiateStreaming(new Response(body, {headers: {'Content-Type': 'application/wasm'}}),
          imports);
      }
      return new Response(body).arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) { receive(result.instance); }, function (e) { showEnd(tr('The game stopped: %1').replace('%1', e)); });
    return {};
  }

  // The last screen stays; Play again (Enter, as it has the focus) starts
  // from the introduction.
  var again = document.getElementById('again');
  again.addEventListener('click', function () { location.reload(); });
  function showEnd(text) {
    loading.hidden = true;
    status.hidden = !text;
    status.textContent = text || '';
    stage.classList.add('ended');
    again.hidden = false;
    again.focus();
  }

  // A fault the program cannot report itself (the page's memory, a bug of
  // the page) still ends it with its last screen and Play again.
  window.addEventListener('error', function (e) { showEnd(tr('The game stopped: %1').replace('%1', e.message)); });

  // The on-screen keys, shown at first where there is a touch screen; the
  // player's choice is kept.
  var showKeys = document.getElementById('show-keys');
  function keysShown(shown) {
    stage.classList.toggle('keys-shown', shown);
    showKeys.setAttribute('aria-pressed', String(shown));
    fit();
  }
  var kept = null;
  try {
    kept = localStorage.getItem('valmorada.keys');
  } catch (e) {
  }
  keysShown(kept !== null ? kept === 'shown' : matchMedia('(any-pointer: coarse)').matches);
  showKeys.addEventListener('click', function () {
    var shown = !stage.classList.contains('keys-shown');
    keysShown(shown);
    try {
      localStorage.setItem('valmorada.keys', shown ? 'shown' : 'hidden');
    } catch (e) {
    }
    showKeys.blur();
  });

  // The mouse pointer goes after a few seconds of keyboard play and comes
  // back when the mouse moves.
  var hideTimer = 0;
  window.addEventListener('keydown', function () {
    clearTimeout(hideTimer);
    hideTimer = setTimeout(function () { canvas.classList.add('keyboard-play'); }, 3000);
  });
  canvas.addEventListener('pointermove', function () {
    clearTimeout(hideTimer);
    canvas.classList.remove('keyboard-play');
  });

  // A question of the page over the screen while the program waits for
  // it: resolves with the index of the answer chosen. The first answer has
  // the focus (Enter), Esc chooses the last.
  var asking = document.getElementById('ask');
  function ask(question, answers) {
    return new Promise(function (resolve) {
      var box = document.getElementById('ask-answers');
      document.getElementById('ask-text').textContent = question;
      box.textContent = '';
      function done(i) {
        asking.hidden = true;
        asking.removeEventListener('keydown', escape);
        canvas.focus();
        resolve(i);
      }
      function escape(ev) {
        if (ev.key === 'Escape') done(answers.length - 1);
      }
      answers.forEach(function (text, i) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = text;
        button.addEventListener('click', function () { done(i); });
        box.appendChild(button);
      });
      asking.addEventListener('keydown', escape);
      status.hidden = true;
      asking.hidden = false;
      box.firstChild.focus();
    });
  }

  // What the player should know of the page, under the screen in the help's
  // place.
  var notes = document.getElementById('note');
  function note(text) {
    notes.textContent = notes.textContent ? notes.textContent + ' ' + text : text;
    // Whole, where the row cuts it short.
    notes.title = notes.textContent;
    notes.hidden = false;
    document.getElementById('help').hidden = true;
  }

  // The saved game lives in the browser's storage, which the browser may
  // clear (a private window does when it closes) unless it promises not to.
  var storage = navigator.storage;
  var promise = storage && storage.persist ? storage.persisted().then(function (p) { return p || storage.persist(); })
    : Promise.resolve(false);
  Promise.all([promise.catch(function () { return false; }), translated]).then(function (done) {
    if (!done[0]) note(tr('This browser may clear the saved game (a private window does when it closes).'));
  });

  var args = [];
  var seed = new URLSearchParams(location.search).get('seed');
  if (seed !== null) args.push('--seed', seed);
  args.push('--lang', language);
  // ?view=classic for the screen as the game always had it, ?view=modern
  // back; the program keeps the choice.
  var view = new URLSearchParams(location.search).get('view');
  if (view !== null) args.push('--view', view);

  // The seed in use, as a link that plays the same game again (to share it,
  // or a bug); a seed in the address that is none is said to be, as the
  // clock then chose another.
  function seedInUse(inUse, fromAddress) {
    seedShown = inUse;
    var link = document.getElementById('seed');
    var url = new URL(location.href);
    url.searchParams.set('seed', inUse);
    url.hash = '';
    link.href = url.href;
    var refused = document.getElementById('seed-refused');
    translated.then(function () {
      link.textContent = tr('Seed %1').replace('%1', inUse);
      link.hidden = false;
      refused.hidden = seed === null || fromAddress;
      refused.textContent = refused.hidden ? '' :
        tr('"%1" is not a seed (0 to 18446744073709551615); the clock chose').replace('%1', seed);
    });
  }

  return {
    canvas: canvas,
    arguments: args,
    toggleFullscreen: toggleFullscreen,
    seedInUse: seedInUse,
    instantiateWasm: instantiateWasm,
    // The packed files' loader tells of their progress here.
    setStatus: showProgress,
    firstFrame: function () {
      status.hidden = true;
      loading.hidden = true;
      canvas.focus();
    },
    programEnded: function () { showEnd(''); },
    recordingStarted: function () { recording.hidden = false; },
    ask: ask,
    note: note,
    onAbort: function (what) { showEnd(tr('The game stopped: %1').replace('%1', what)); },
    // The panel's words (panel.js) in the page's language too.
    tr: tr,
  };
})();
