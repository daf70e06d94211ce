// page.js -- the page around the game: one tab at a time, the data package's loading bar,
// the game's arguments from the page's address, its log on the console, and the canvas
// letterboxed into the window.
'use strict';

var canvas = document.getElementById('canvas');
var loading = document.getElementById('loading');

function say(text) {
  loading.style.display = 'none';
  var message = document.getElementById('message');
  message.textContent = text;
  message.style.display = 'block';
}

// The address's query as the game's command line: ?level=69 starts in level 69, ?lang=de
// speaks German, ?developer switches the developer keys on. A page always opens in the page:
// full screen waits for the player to ask (the browser allows it only then).
function gameArguments(query) {
  var args = ['--windowed'];
  if (query.has('level')) args.push('--level', query.get('level'));
  if (query.has('lang')) args.push('--lang', query.get('lang'));
  if (query.has('developer')) args.push('--developer');
  return args;
}

// The canvas holds the game's own picture; the page shows it as large as the window allows
// at the game's aspect, in whole device pixels. At a whole number of device pixels to a
// picture pixel it is shown with square pixels, else smoothly.
function fit() {
  var ratio = window.devicePixelRatio || 1;
  var scale = Math.min(window.innerWidth * ratio / canvas.width,
                       window.innerHeight * ratio / canvas.height);
  canvas.style.width = Math.floor(canvas.width * scale) / ratio + 'px';
  canvas.style.height = Math.floor(canvas.height * scale) / ratio + 'px';
  canvas.style.imageRendering = Number.isInteger(scale) ? 'pixelated' : 'auto';
}

// The data package tells its progress as "Downloading data... (done/total)".
function showStatus(text) {
  var parts = /\((\d+)\/(\d+)\)/.exec(text);
  if (parts) document.getElementById('done').style.width = 100 * parts[1] / parts[2] + '%';
}

function loadScript(src) {
  return new Promise(function (resolve, reject) {
    var script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = function () { reject(new Error('cannot load ' + src)); };
    document.body.appendChild(script);
  });
}

var Module = {
  canvas: canvas,
  arguments: gameArguments(new URLSearchParams(window.location.search)),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  setStatus: showStatus,
  preRun: [function () {
    // ?stats logs the frame rate and the screens on the console, as TOLVANOR_STATS does.
    if (new URLSearchParams(window.location.search).has('stats')) Module.ENV.TOLVANOR_STATS = '1';
  }],
  // The game's first picture: the loading bar gives way to the canvas.
  pageResized: function () {
    loading.style.display = 'none';
    canvas.style.visibility = 'visible';
    fit();
  },
  gameEnded: function () {
    canvas.style.visibility = 'hidden';
    say('Tolvanor has ended. Reload the page to play again.');
  },
};

function start() {
  canvas.style.visibility = 'hidden';
  window.addEventListener('resize', function () { if (canvas.style.width) fit(); });
  // The right button swaps stones; the page's own menu must not open over the game.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  loadScript('tolvanor-data.js').then(function () { return loadScript('tolvanor.js'); })
    .catch(function (error) { say('Tolvanor cannot load: ' + error.message); });
}

// One copy of the game at a time, as on the desktop: the first tab holds the lock for as
// long as it is open, and a second one says so instead of starting. A page served where the
// browser offers no locks (not from localhost or https) starts without.
if (navigator.locks) {
  navigator.locks.request('tolvanor', {ifAvailable: true}, function (lock) {
    if (!lock) {
      say('Tolvanor is already open in another tab.');
      return;
    }
    start();
    return new Promise(function () {});
  });
} else {
  start();
}
