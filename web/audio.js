// The page's sound (web/WebAudioOutput.h; emscripten's --pre-js): one AudioContext and a
// ScriptProcessorNode pulling the engine's mix from wasm, resumed on the first user gesture.
// What the page's tests read: window.brontailAudio (the context's state, the pulls and the
// loudest sample pulled).
var Module = typeof Module !== 'undefined' ? Module : {};

Module.audioOut = (function () {
  var context = null;
  var processor = null;
  var unlocked = false;   // a user gesture came: the browser lets the context run
  var away = false;       // the game paused the stream (the page in the background)
  var status = window.brontailAudio = {state: 'none', pulls: 0, loudest: 0};

  function follow() { status.state = context ? context.state : 'none'; }
  // Brings the context to what it should be: running once a gesture came, unless the game is
  // away. A resume or suspend in flight when that changes is followed by the other.
  function run() {
    if (!context) return;
    var wanted = unlocked && !away;
    var change = null;
    if (wanted && context.state === 'suspended') change = context.resume();
    else if (!wanted && context.state === 'running') change = context.suspend();
    if (change) change.then(run, follow);
    follow();
  }
  function unlock() {
    unlocked = true;
    run();
    if (context && context.state !== 'suspended') {
      ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
        window.removeEventListener(type, unlock, true);
      });
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlock, true);
  });

  return {
    // The context's sample rate, 0 without Web Audio.
    open: function (channels) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return 0;
      try { context = new Context(); } catch (e) { console.warn('brontail: no audio context:', e); return 0; }
      context.onstatechange = follow;
      follow();
      return context.sampleRate;
    },
    start: function (frames, channels) {
      if (!context) return false;
      processor = context.createScriptProcessor(frames, 0, channels);
      processor.onaudioprocess = function (event) {
        var out = event.outputBuffer;
        var n = out.length;
        var at = Module._brontail_audio_pull(n);
        status.pulls += 1;
        for (var c = 0; c < out.numberOfChannels; c++) {
          var channel = out.getChannelData(c);
          if (!at) { channel.fill(0); continue; }
          // HEAPF32 is emscripten's view of the heap, renewed whenever the heap grows.
          var first = (at >> 2) + c;
          var loudest = status.loudest;
          for (var i = 0; i < n; i++) {
            var sample = HEAPF32[first + i * channels];
            channel[i] = sample;
            if (sample > loudest) loudest = sample; else if (-sample > loudest) loudest = -sample;
          }
          status.loudest = loudest;
        }
      };
      processor.connect(context.destination);
      away = false;
      run();
      return true;
    },
    pause: function () {
      away = true;
      run();
    },
    resume: function () {
      away = false;
      run();
      return !!context;
    },
    close: function () {
      if (processor) processor.disconnect();
      processor = null;
      if (context) context.close().then(follow, follow);
      context = null;
      status.state = 'closed';
    },
    lost: function () { return !!context && context.state === 'closed'; },
  };
})();
