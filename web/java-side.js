// The page's side of the Java side (web/WebJavaSide.h; emscripten's --pre-js): the panels and
// notes shown over the canvas in the look of the game's popups, the video stand-in's
// countdown, the leaderboard (the player's best) and achievements kept in localStorage, and shares.
var Module = typeof Module !== 'undefined' ? Module : {};

Module.javaSide = (function () {
  var SCORES_KEY = 'brontail.leaderboard';
  var ACHIEVEMENTS_KEY = 'brontail.achievements';
  var PLAYER_NAME = 'You';  // the page's one player
  var NOTE_MS = 2500;
  var NOTE_TEXT_LIMIT = 40;

  var frame = document.getElementById('frame') || document.body;
  var panel = null;   // the panel showing: {element, onClose}
  var noteTimer = 0;

  // A list of whole numbers kept under `key`; anything else there is ignored with a log line,
  // and left as it is until the next write.
  function readList(key) {
    var text = null;
    try { text = window.localStorage.getItem(key); } catch (e) { return []; }
    if (text === null) return [];
    try {
      var list = JSON.parse(text);
      if (Array.isArray(list)) return list.filter(Number.isInteger);
    } catch (e) { /* reported below */ }
    console.warn('brontail: ' + key + ' in the browser\'s storage is unreadable, read as empty');
    return [];
  }
  function writeList(key, list) {
    try { window.localStorage.setItem(key, JSON.stringify(list)); } catch (e) {
      console.warn('brontail: ' + key + ' not saved:', e);
    }
  }

  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function shortened(text) {
    return text.length <= NOTE_TEXT_LIMIT ? text : text.slice(0, NOTE_TEXT_LIMIT - 3) + '...';
  }

  // Shows a panel (replacing the one showing, silently): a title, lines ("left\tright" is two
  // columns; a right column 'UNLOCKED' is drawn as done) and a close button.
  function show(title, lines, onClose) {
    dismiss();
    var backdrop = element('div', 'java-backdrop');
    backdrop.id = 'java-panel';
    var box = element('div', 'java-panel');
    box.appendChild(element('div', 'java-title', title));
    var body = element('div', 'java-lines');
    box.appendChild(body);
    var button = element('button', 'java-close', 'Close');
    button.id = 'java-close';
    button.addEventListener('click', close);
    box.appendChild(button);
    backdrop.appendChild(box);
    frame.appendChild(backdrop);
    panel = {element: backdrop, body: body, onClose: onClose};
    setLines(lines);
    return panel;
  }
  function setLines(lines) {
    panel.body.textContent = '';
    lines.forEach(function (line) {
      var parts = line.split('\t');
      var row = element('div', 'java-line');
      row.appendChild(element('span', '', parts[0]));
      if (parts.length > 1)
        row.appendChild(element('span', parts[1] === 'UNLOCKED' ? 'java-done' : 'java-locked', parts[1]));
      panel.body.appendChild(row);
    });
  }
  function dismiss() {
    if (!panel) return null;
    var closing = panel;
    panel = null;
    if (closing.timer) clearInterval(closing.timer);
    closing.element.remove();
    return closing;
  }
  function close() {
    var closed = dismiss();
    if (closed && closed.onClose) closed.onClose();
  }

  function note(text) {
    var line = document.getElementById('java-note');
    if (!line) {
      line = element('div', 'java-note');
      line.id = 'java-note';
      frame.appendChild(line);
    }
    line.textContent = text;
    line.style.display = 'block';
    clearTimeout(noteTimer);
    noteTimer = setTimeout(function () { line.style.display = 'none'; }, NOTE_MS);
  }

  // A panel takes the keys while it shows: Escape and Backspace close it, the game hears none.
  window.addEventListener('keydown', function (event) {
    if (!panel) return;
    event.stopImmediatePropagation();
    event.preventDefault();
    if ((event.key === 'Escape' || event.key === 'Backspace') && !event.repeat) close();
  }, true);

  function copy(text) {
    var copied = navigator.clipboard && window.isSecureContext
      ? navigator.clipboard.writeText(text) : Promise.reject(new Error('no clipboard'));
    return copied.then(function () { note('Copied: ' + shortened(text)); }, function () {
      // No clipboard for the page: the text is shown to copy by hand.
      show('Share', ['Copy this to share it:', text]);
    });
  }

  return {
    note: note,

    showVideo: function (seconds) {
      var left = seconds;
      var video = show('Video', ['A rewarded video plays here.', 'Watch it to the end for the reward.', String(left)],
                       function () { Module._brontail_video_closed(); });
      video.element.classList.add('java-video');
      video.timer = setInterval(function () {
        left -= 1;
        if (left > 0) {
          setLines(['A rewarded video plays here.', 'Watch it to the end for the reward.', String(left)]);
          return;
        }
        clearInterval(video.timer);
        video.timer = 0;
        // The reward comes while the panel still covers the game, as a phone's mediation
        // reports it before its screen is closed.
        Module._brontail_video_played();
        setLines(['Reward earned!']);
        window.brontailVideosWatched = (window.brontailVideosWatched || 0) + 1;
      }, 1000);
    },

    showNoVideo: function () {
      show('No video', ['No video is available right now.', 'Please try again later.']);
    },

    // The board keeps one best score per player, as a games service does: a submission replaces
    // the page's player's entry only when it is higher (the game sends a run's score more than
    // once: at the revive and at the game over).
    submitScore: function (score) {
      var best = readList(SCORES_KEY);
      if (best.length && best[0] >= score) return false;
      writeList(SCORES_KEY, [score]);
      return true;
    },
    bestScores: function () { return readList(SCORES_KEY).slice(0, 1); },
    showLeaderboard: function () {
      var best = this.bestScores();
      show('Leaderboard', best.length ? ['1.   ' + PLAYER_NAME + '   ' + best[0]]
                                      : ['No scores yet.', 'Play a run to set one.']);
    },

    unlock: function (id, name) {
      var unlocked = readList(ACHIEVEMENTS_KEY);
      if (unlocked.indexOf(id) >= 0) return;
      unlocked.push(id);
      unlocked.sort(function (a, b) { return a - b; });
      writeList(ACHIEVEMENTS_KEY, unlocked);
      note('Achievement unlocked: ' + name);
    },
    showAchievements: function (names) {
      var unlocked = readList(ACHIEVEMENTS_KEY);
      show('Achievements', names.split('\n').filter(Boolean).map(function (name, i) {
        return name + '\t' + (unlocked.indexOf(i + 1) >= 0 ? 'UNLOCKED' : 'LOCKED');
      }));
    },

    // The browser's share sheet where it has one (a cancel there is only noted), else the text
    // and the page's address copied.
    share: function (text) {
      var withAddress = text + ' ' + window.location.href;
      if (navigator.share) {
        return navigator.share({text: text, url: window.location.href})
          .then(function () { note('Shared'); }, function (error) {
            if (error && error.name === 'AbortError') note('Share cancelled');
            else return copy(withAddress);
          });
      }
      return copy(withAddress);
    },

    openAddress: function (url) {
      note('Opening ' + shortened(url));
      window.open(url, '_blank', 'noopener');
    },
  };
})();
