// The page around the game: the screen's size, fullscreen, the on-screen
// keys shown or not, the mouse pointer hidden during keyboard play, the
// picture download, the end of the program, ?seed=N handed to the program,
// the page's questions and notes, and the storage the browser may clear.
'use strict';

var Module = (function () {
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

  // The canvas as it is now, as a PNG of 640 x 350.
  var picture = document.getElementById('picture');
  picture.addEventListener('click', function () {
    picture.href = canvas.toDataURL('image/png');
    setTimeout(function () { picture.blur(); });
  });

  // The last screen stays; Play again (Enter, as it has the focus) starts
  // from the introduction.
  var again = document.getElementById('again');
  again.addEventListener('click', function () { location.reload(); });
  function showEnd(text) {
    status.hidden = !text;
    status.textContent = text || '';
    stage.classList.add('ended');
    again.hidden = false;
    again.focus();
  }

  // A fault the program cannot report itself (the page's memory, a bug of
  // the page) still ends it with its last screen and Play again.
  window.addEventListener('error', function (e) { showEnd('The game stopped: ' + e.message); });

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
    notes.hidden = false;
    document.getElementById('help').hidden = true;
  }

  // The saved game lives in the browser's storage, which the browser may
  // clear (a private window does when it closes) unless it promises not to.
  var storage = navigator.storage;
  var promise = storage && storage.persist ? storage.persisted().then(function (p) { return p || storage.persist(); })
    : Promise.resolve(false);
  promise.catch(function () { return false; }).then(function (promised) {
    if (!promised) note('This browser may clear the saved game (a private window does when it closes).');
  });

  var args = [];
  var seed = new URLSearchParams(location.search).get('seed');
  if (seed !== null) args.push('--seed', seed);

  return {
    canvas: canvas,
    arguments: args,
    toggleFullscreen: toggleFullscreen,
    firstFrame: function () {
      status.hidden = true;
      canvas.focus();
    },
    programEnded: function () { showEnd(''); },
    ask: ask,
    note: note,
    onAbort: function (what) { showEnd('The game stopped: ' + what); },
  };
})();
