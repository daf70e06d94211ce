// saves.js -- the game's saves in the browser's persistent storage. The folder /saves lives
// in IndexedDB (emscripten's IDBFS): it is read back before the game starts, and written
// through after every save. The game finds it as its data home (XDG_DATA_HOME), so the saves
// sit at the same paths below it as on the desktop.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  ENV['XDG_DATA_HOME'] = '/saves';
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('The saved games cannot be read from the browser: ' + error);
    removeRunDependency('saves');
  });
  // A save is written to a temporary file and renamed into place: the rename is the moment
  // the save is whole, and the moment it goes to IndexedDB, as a desktop save is synced then.
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (to.indexOf('/saves/') === 0) storeSaves();
  };
});

// One store at a time; saves made meanwhile go with one more store after it.
var savesStoring = false, savesWaiting = false;
function storeSaves() {
  if (savesStoring) {
    savesWaiting = true;
    return;
  }
  savesStoring = true;
  FS.syncfs(false, function (error) {
    savesStoring = false;
    if (error) console.warn('A save did not reach the browser\'s storage: ' + error);
    if (savesWaiting) {
      savesWaiting = false;
      storeSaves();
    }
  });
}
