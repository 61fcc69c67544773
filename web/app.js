// The page around the game: the one-copy rule, the early fonts, the back gesture, the service
// worker, then the game's module (tamblor.js).
'use strict';
(function () {
  var statusBox = document.getElementById('status');
  var message = document.getElementById('message');
  var bar = document.querySelector('#bar > div');
  var canvas = document.getElementById('canvas');
  var params = new URLSearchParams(location.search);
  // Set by the page for its tests and tools: 'loading', 'running', 'refused', 'ended', 'failed'.
  window.tamblorState = 'loading';

  function say(text, showBar) {
    message.textContent = text;
    bar.parentNode.style.display = showBar ? '' : 'none';
    statusBox.classList.remove('gone');
  }

  // A language's CJK faces, fetched before start when the last language used (or the browser's)
  // needs them; other languages fetch theirs in play, when chosen.
  var FACES = {
    zh: ['/fonts/NotoSansSC-Regular.otf', '/fonts/NotoSansSC-Bold.otf'],
    ja: ['/fonts/NotoSansJP-Regular.otf', '/fonts/NotoSansJP-Bold.otf'],
  };
  function startLanguage() {
    var stored = null;
    try { stored = localStorage.getItem('tamblor.lang'); } catch (e) {}
    var code = stored || (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    return code.toLowerCase().split(/[-_]/)[0];
  }
  function earlyFonts() {
    var paths = FACES[startLanguage()] || [];
    return Promise.all(paths.map(function (path) {
      return fetch(path.substring(1)).then(function (r) {
        if (!r.ok) throw new Error(r.status);
        return r.arrayBuffer();
      }).then(function (b) { return { path: path, bytes: new Uint8Array(b) }; })
        .catch(function () { return null; });  // the game asks again when it needs the face
    })).then(function (list) { return list.filter(Boolean); });
  }

  // Android's back gesture and the browser's back button are the game's back key (Escape).
  function catchBack() {
    history.pushState({ tamblor: true }, '');
    window.addEventListener('popstate', function () {
      var init = { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true };
      window.dispatchEvent(new KeyboardEvent('keydown', init));
      window.dispatchEvent(new KeyboardEvent('keyup', init));
      history.pushState({ tamblor: true }, '');
    });
  }

  var warnedStorage = false;
  function startGame(fonts) {
    // Ask the browser not to evict the saves under storage pressure (it may say no; nothing changes).
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    var args = ['--data-dir', '/save', '--assets', '/assets'];
    // Tests fix the random draws (?seed=N) and the language (?lang=CODE) as on the desktop.
    if (/^\d+$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
    if (/^[A-Za-z-]+$/.test(params.get('lang') || '')) args.push('--lang', params.get('lang'));
    window.Module = {
      canvas: canvas,
      arguments: args,
      tamblorEarlyFonts: fonts,
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      setStatus: function (t) {
        var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(t || '');
        if (m) bar.style.width = (100 * m[1] / m[2]) + '%';
      },
      preRun: [function () {
        // Tools and tests ask for the buttons file (names and places of the clickable buttons).
        if (params.has('uidump')) ENV.TAMBLOR_UI_DUMP = '/tmp/ui.json';
      }],
      onRuntimeInitialized: function () {
        statusBox.classList.add('gone');
        window.tamblorState = 'running';
        canvas.focus();
      },
      tamblorEnded: function (status) {
        window.tamblorState = status === 0 ? 'ended' : 'failed';
        Module.tamblorSaveFolder();
        say(status === 0 ? 'Tamblor has ended. Reload the page to play again.'
                         : 'Tamblor could not start (' + status + '). Reload the page to try again.');
      },
      tamblorStorageFailed: function () {
        if (warnedStorage) return;
        warnedStorage = true;
        var note = document.createElement('div');
        note.id = 'storage-note';
        note.textContent = 'The browser has no room left for Tamblor\'s saves: this tab plays on, but progress is kept only while it stays open.';
        note.style.cssText = 'position:fixed;left:8px;right:8px;bottom:8px;padding:10px;border-radius:8px;' +
          'background:#5a2330;color:#fff;font:14px/1.4 sans-serif;text-align:center;pointer-events:none;';
        document.body.appendChild(note);
        setTimeout(function () { note.remove(); }, 8000);
      },
      onAbort: function (what) {
        window.tamblorState = 'failed';
        say('Tamblor stopped: ' + what + '. Reload the page to go on from the last save.');
      },
    };
    var script = document.createElement('script');
    script.src = 'tamblor.js';
    script.onerror = function () { window.tamblorState = 'failed'; say('Tamblor could not be loaded.'); };
    document.body.appendChild(script);
  }

  function start() {
    say('Loading Tamblor…', true);
    catchBack();
    earlyFonts().then(startGame);
  }

  if ('serviceWorker' in navigator && !params.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
  }

  // One copy per browser: two tabs on one data folder would overwrite each other's saves. The lock
  // is held as long as this tab lives; a tab that finds it taken says so and starts by itself once
  // the other one closes (a reload, whose old page lets go a moment later, is such a case).
  function holdLock(lock) {
    start();
    return new Promise(function () {});
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('tamblor-data-folder', { ifAvailable: true }, function (lock) {
      if (lock) return holdLock(lock);
      window.tamblorState = 'refused';
      say('Tamblor is already open in another tab or window. Close it there to play here.');
      navigator.locks.request('tamblor-data-folder', holdLock);
      return undefined;
    });
  } else {
    start();
  }
})();
