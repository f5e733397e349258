// The player's files (settings, session) in the browser's persistent storage: the user-data
// folder is an IndexedDB-backed folder, read in before the program starts and written back
// after every file the program puts there.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var base = '/userdata';
  ENV['XDG_DATA_HOME'] = base;
  FS.mkdir(base);
  FS.mount(IDBFS, {}, base);

  var syncing = false;
  var again = false;
  function persist() {
    // One write-back at a time; changes made meanwhile go in the next one.
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('No se pudieron guardar los datos locales: ' + err);
      if (again) { again = false; persist(); }
    });
  }
  // True once every change has been written back (the browser test waits on it before a reload).
  Module['userDataIdle'] = function () { return !syncing && !again; };
  function inside(path) { return typeof path === 'string' && path.indexOf(base + '/') === 0; }
  // Files are written to a temporary name and renamed over the old one; a rename or a
  // removal in the folder is what changes it, so each one is followed by a write-back.
  ['rename', 'unlink', 'rmdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (path, to) {
      var result = original.apply(FS, arguments);
      if (inside(path) || inside(to)) persist();
      return result;
    };
  });

  addRunDependency('userdata');
  FS.syncfs(true, function (err) {
    if (err) console.warn('No se pudieron leer los datos locales: ' + err);
    removeRunDependency('userdata');
  });
});
