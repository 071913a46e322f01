// The page around the game: the screen's size, fullscreen, the picture
// download, the end of the program, and ?seed=N handed to the program.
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
    onAbort: function (what) { showEnd('The game stopped: ' + what); },
  };
})();
