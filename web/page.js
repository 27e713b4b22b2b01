// The page's side of the program (emscripten's --pre-js): the data folder kept in the browser's
// storage, the loading bar, and what the page's tests read.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var DATA = '/data';
  var bar = document.getElementById('loading-bar');
  var loading = document.getElementById('loading');

  Module.canvas = document.getElementById('canvas');
  Module.preRun = (Module.preRun || []).concat([function () {
    // The settings store's folder, read back from IndexedDB before the game starts.
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('stored-data');
    FS.syncfs(true, function (error) {
      if (error) console.warn('brontail: stored data unreadable, starting fresh:', error);
      removeRunDependency('stored-data');
    });
  }]);

  // Writes in flight are chained, so two saves never interleave.
  var saving = Promise.resolve();
  Module.persistData = function () {
    saving = saving.then(function () {
      return new Promise(function (done) {
        FS.syncfs(false, function (error) {
          if (error) console.warn('brontail: data not saved:', error);
          window.brontailSaves = (window.brontailSaves || 0) + 1;
          done();
        });
      });
    });
  };

  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && bar) bar.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
  };
  Module.onRuntimeInitialized = function () {
    if (loading) loading.style.display = 'none';
    window.brontailState = function () {
      return JSON.parse(Module.UTF8ToString(Module._brontail_state()));
    };
    window.brontailReady = true;
  };
  Module.firstFrame = function () {
    window.brontailFirstFrameAt = performance.now();
  };
  Module.gameEnded = function () {
    var ended = document.getElementById('ended');
    if (ended) ended.style.display = 'flex';
  };
})();
