// Runs inside the game's module before main (linked with --pre-js). The page (app.js) has set
// Module up; this part needs the module's own FS.
(function () {
  // The data folder is /save, kept in IndexedDB: read in before main starts, and written out
  // whole after every store write (Module.tamblorSaveFolder, called by the game) and when the page
  // is hidden. Each copy is taken in one go, between two statements of the game, and written in
  // one transaction, so IndexedDB always holds a folder as it was at one moment: the store's
  // database and its log never come from two different moments (which SQLite would take for a
  // damaged file). IndexedDB runs the transactions in the order they were made.
  var SAVE = '/save';
  var DB_NAME = 'tamblor';
  var STORE = 'files';
  var database = null;
  var pending = 0;
  var waiters = [];
  Module.tamblorSaves = 0;  // finished copies to IndexedDB, for the page and its tests

  function openDatabase(done) {
    if (database) return done(null, database);
    var request = indexedDB.open(DB_NAME, 1);
    request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
    request.onsuccess = function () {
      database = request.result;
      done(null, database);
    };
    request.onerror = function () { done(request.error || new Error('IndexedDB cannot be opened')); };
  }

  // Every folder and file under /save as {path: entry}, read now.
  function snapshot() {
    var entries = {};
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          entries[path] = { dir: true, mode: stat.mode };
          walk(path);
        } else if (FS.isFile(stat.mode)) {
          entries[path] = { mode: stat.mode, mtime: stat.mtime.getTime(), contents: FS.readFile(path) };
        }
      });
    })(SAVE);
    return entries;
  }

  function finishSave(err) {
    pending--;
    // A full disk is the site's storage quota here: the game plays on from memory, as on a full
    // disk, and the page says so once; the next copy that fits stores everything again.
    if (err) {
      console.error('tamblor: the data folder could not be stored: ' + err);
      if (Module.tamblorStorageFailed) Module.tamblorStorageFailed(err);
    } else {
      Module.tamblorSaves++;
    }
    if (pending > 0) return;
    var done = waiters;
    waiters = [];
    done.forEach(function (w) { w(!err); });
  }

  Module.tamblorSaveFolder = function () {
    var entries = snapshot();
    pending++;
    openDatabase(function (err, db) {
      if (err) return finishSave(err);
      var tx;
      try {
        tx = db.transaction(STORE, 'readwrite');
        var store = tx.objectStore(STORE);
        store.clear();
        Object.keys(entries).forEach(function (path) { store.put(entries[path], path); });
      } catch (e) {
        return finishSave(e);
      }
      var settled = false;
      tx.oncomplete = function () { if (!settled) { settled = true; finishSave(null); } };
      tx.onabort = tx.onerror = function () {
        if (!settled) { settled = true; finishSave(tx.error || new Error('the copy was abandoned')); }
      };
    });
  };
  // Resolves once everything written so far is in IndexedDB.
  Module.tamblorFolderSaved = function () {
    return new Promise(function (resolve) {
      waiters.push(resolve);
      Module.tamblorSaveFolder();
    });
  };

  function loadFolder(done) {
    openDatabase(function (err, db) {
      if (err) return done(err);
      var tx = db.transaction(STORE, 'readonly');
      var entries = {};
      var cursor = tx.objectStore(STORE).openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (c) {
          entries[c.key] = c.value;
          c.continue();
          return;
        }
        // Parents before children: a shorter path of the same folder sorts first.
        Object.keys(entries).sort().forEach(function (path) {
          if (path.indexOf(SAVE + '/') !== 0) return;
          var e = entries[path];
          if (e.dir) {
            FS.mkdirTree(path);
          } else {
            FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
            FS.writeFile(path, e.contents);
            FS.utime(path, e.mtime, e.mtime);
          }
        });
        done(null);
      };
      cursor.onerror = function () { done(cursor.error); };
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVE);
    addRunDependency('tamblor-save-folder');
    loadFolder(function (err) {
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
