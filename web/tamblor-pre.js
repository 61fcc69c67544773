// Runs inside the game's module before main (linked with --pre-js). The page (app.js) has set
// Module up; this part needs the module's own FS.
(function () {
  // The data folder is /save, kept in IndexedDB: read in before main starts, written out after
  // every store write (Module.tamblorSaveFolder, called by the game) and when the page is hidden.
  var SAVE = '/save';
  var syncing = false;
  var again = false;
  var waiters = [];
  Module.tamblorSaves = 0;  // finished copies to IndexedDB, for the page and its tests

  function finishSave(err) {
    syncing = false;
    // A full disk is the site's storage quota here: the game plays on from memory, as on a full
    // disk, and the page says so once; the next write that fits stores everything again.
    if (err) {
      console.error('tamblor: the data folder could not be stored: ' + err);
      if (Module.tamblorStorageFailed) Module.tamblorStorageFailed(err);
    } else {
      Module.tamblorSaves++;
    }
    if (again) {
      again = false;
      Module.tamblorSaveFolder();
      return;
    }
    var done = waiters;
    waiters = [];
    done.forEach(function (w) { w(!err); });
  }

  // One copy at a time; changes made during a copy start one more after it.
  Module.tamblorSaveFolder = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, finishSave);
  };
  // Resolves once everything written so far is in IndexedDB.
  Module.tamblorFolderSaved = function () {
    return new Promise(function (resolve) {
      if (!syncing) Module.tamblorSaveFolder();
      waiters.push(resolve);
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVE);
    FS.mount(IDBFS, {}, SAVE);
    addRunDependency('tamblor-save-folder');
    FS.syncfs(true, function (err) {
      if (err) console.error('tamblor: the stored data folder could not be read: ' + err);
      removeRunDependency('tamblor-save-folder');
    });
    // Faces the page fetched before start (the language in use) go where the font table looks.
    (Module.tamblorEarlyFonts || []).forEach(function (f) { putFont(f.path, f.bytes); });
  });

  function putFont(path, bytes) {
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes);
  }

  // The game asks for a face it lacks (a language chosen in play): fetch it, then tell the game.
  var asked = {};
  Module.tamblorFetchFont = function (path) {
    if (asked[path] || FS.analyzePath(path).exists) return;
    asked[path] = true;
    fetch(path.substring(1)).then(function (r) {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.arrayBuffer();
    }).then(function (buffer) {
      putFont(path, new Uint8Array(buffer));
      Module._tamblor_fonts_arrived();
      Module.tamblorFontsArrived = (Module.tamblorFontsArrived || 0) + 1;
    }).catch(function (e) {
      asked[path] = false;
      console.error('tamblor: font ' + path + ' could not be fetched: ' + e);
    });
  };

  function hidden() {
    if (!Module.calledRun) return;
    Module._tamblor_page_hidden();
    Module.tamblorSaveFolder();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else if (Module.calledRun) Module._tamblor_page_shown();
  });
  window.addEventListener('pagehide', hidden);
})();
