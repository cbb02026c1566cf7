// The page's side of TurfDash in the browser, built into turfdash.js ahead of the game: the text
// screen, the keyboard with its type-ahead queue, the clock, the sound, and the record files in
// the browser's storage with their download and load controls. The game's own rules are all in
// the game; this file only carries things between it and the page, and what the page shows of
// the game (its colours, its version, its record files' names) the game hands it at start.
var TurfDashPage = (function() {
  'use strict';

  const RECORDS = '/records';
  const ROWS = 25;
  const COLUMNS = 80;
  const SOUND_SETTING = 'turfdash-sound';
  const LOADED_NOTE = 'turfdash-loaded';
  // Keys the browser keeps: reload, full screen, its developer tools.
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
  // Keys that begin a character still to come, or that the browser cannot name.
  const UNFINISHED_KEYS = new Set(['Dead', 'Process', 'Unidentified']);
  // What the touch keyboard's input holds between keys, so that Backspace has something to take.
  const KEYBOARD_FILLER = '  ';
  // A cleared screen: every cell a blank in light grey, as the game's screen starts.
  const BLANK = 0x20;
  const CLEARED_COLOUR = 7;
  // The square waves' loudness, and how long a download's link outlives its click.
  const VOLUME = 0.12;
  const DOWNLOAD_LINK_MS = 10000;

  const screen = document.getElementById('screen');
  const keyboard = document.getElementById('keyboard');
  const message = document.getElementById('message');
  const soundButton = document.getElementById('sound');
  const cursorMark = document.getElementById('cursor');

  // --- What the page's other parts follow: drawings, the cursor, keys, the end of the game ------
  // The key bar, the cursor's blink, the spoken screen and the page's controls live in files of
  // their own beside this one and follow the game through these.
  const watchers = { draw: [], cursor: [], key: [], gameOver: [] };

  function watch(event, watcher) {
    watchers[event].push(watcher);
  }

  function notify(event, ...details) {
    for (const watcher of watchers[event]) watcher(...details);
  }

  // --- The screen: 25 rows of 80 characters, each row spans of one colour ---------------------
  // Every cell's glyph and colour are kept here; a drawing redraws only the rows whose cells
  // changed. A span per cell would cost the browser three times as much at every step of a race,
  // and building a row's spans afresh a fifth more than changing the texts of the spans it has.
  const cells = new Uint8Array(ROWS * COLUMNS * 2);
  const rows = [];
  // What each row shows: its runs' colours, texts and spans. A horse that moves along its row
  // keeps the row's colours in the same order, so only the texts of its runs change.
  const shownRuns = [];
  const glyphCodes = new Uint16Array(256);
  let cursor = -1;
  let firstDrawAt = null;

  function buildScreen() {
    for (let at = 0; at < ROWS * COLUMNS; ++at) {
      cells[2 * at] = BLANK;
      cells[2 * at + 1] = CLEARED_COLOUR;
    }
    const screenRows = document.createDocumentFragment();
    for (let r = 0; r < ROWS; ++r) {
      const row = document.createElement('div');
      row.className = 'row';
      rows.push(row);
      shownRuns.push(null);
      showRuns(r, [CLEARED_COLOUR], [' '.repeat(COLUMNS)]);
      screenRows.appendChild(row);
    }
    screen.replaceChildren(screenRows);
  }

  function colourRun(text, colour) {
    const run = document.createElement('span');
    run.className = 'c' + colour;
    run.textContent = text;
    return run;
  }

  function showRuns(r, colours, texts) {
    const spans = colours.map((colour, n) => colourRun(texts[n], colour));
    rows[r].replaceChildren(...spans);
    shownRuns[r] = { colours, texts, spans };
  }

  const sameColours = (a, b) => a.length === b.length && a.every((colour, n) => colour === b[n]);

  // A row's text as UTF-16 code units, filled cell by cell and cut into runs of one colour.
  const rowCodes = new Uint16Array(COLUMNS);

  function drawRow(r) {
    const colours = [];
    const texts = [];
    const first = r * COLUMNS;
    let runStart = 0;
    let colour = cells[2 * first + 1];
    for (let column = 0; column < COLUMNS; ++column) {
      const at = first + column;
      if (cells[2 * at + 1] !== colour) {
        colours.push(colour);
        texts.push(String.fromCharCode.apply(null, rowCodes.subarray(runStart, column)));
        runStart = column;
        colour = cells[2 * at + 1];
      }
      rowCodes[column] = glyphCodes[cells[2 * at]];
    }
    colours.push(colour);
    texts.push(String.fromCharCode.apply(null, rowCodes.subarray(runStart, COLUMNS)));
    const shown = shownRuns[r];
    if (!sameColours(shown.colours, colours)) {
      showRuns(r, colours, texts);
      return;
    }
    // No run is ever empty, so each span keeps its one text node.
    for (let n = 0; n < texts.length; ++n) {
      if (texts[n] !== shown.texts[n]) shown.spans[n].firstChild.nodeValue = texts[n];
    }
    shown.texts = texts;
  }

  // Every glyph the game draws is one UTF-16 code unit.
  function setGlyphs(text) {
    text.split('\n').forEach((glyph, byte) => { glyphCodes[byte] = glyph.charCodeAt(0); });
  }

  // The game's sixteen colours, one CSS colour a line: colour n is class cn, and --colour-n.
  function setColours(text) {
    const colours = text.split('\n');
    const cells = colours.map((colour, n) => `.c${n} { color: ${colour}; }`);
    const names = colours.map((colour, n) => `--colour-${n}: ${colour};`);
    const sheet = document.createElement('style');
    sheet.textContent = cells.join('\n') + '\n:root { ' + names.join(' ') + ' }';
    document.head.appendChild(sheet);
  }

  // What the page says of the game: its version, and the names of its record files.
  const recordFiles = {};
  function describeGame(version, hallOfFame, rollOfHonour) {
    for (const mark of document.querySelectorAll('.game-version')) mark.textContent = version;
    recordFiles.hall = hallOfFame;
    recordFiles.roll = rollOfHonour;
    for (const button of document.querySelectorAll('[data-record]')) {
      button.querySelector('.file-name').textContent = recordFiles[button.dataset.record];
    }
  }

  // A hidden page keeps the cells and draws their rows when it is shown again.
  const rowsToDraw = new Set();
  let cursorToPlace = null;

  // `changes` holds four bytes a changed cell: index (low, high), glyph, colour.
  function draw(changes, newCursor, cursorMoved) {
    for (let i = 0; i < changes.length; i += 4) {
      const at = changes[i] | (changes[i + 1] << 8);
      cells[2 * at] = changes[i + 2];
      cells[2 * at + 1] = changes[i + 3];
      rowsToDraw.add(Math.floor(at / COLUMNS));
    }
    if (cursorMoved) cursorToPlace = newCursor;
    if (!document.hidden) drawWaiting();
    if (firstDrawAt === null && changes.length > 0) firstDrawAt = performance.now();
  }

  function drawWaiting() {
    const drawn = [...rowsToDraw];
    for (const r of drawn) drawRow(r);
    rowsToDraw.clear();
    if (cursorToPlace !== null) placeCursor(cursorToPlace);
    cursorToPlace = null;
    if (drawn.length > 0) notify('draw', drawn);
  }

  // What row `r` shows, glyph for glyph.
  function rowText(r) {
    return shownRuns[r].texts.join('');
  }

  function cursorAt() {
    return cursor;
  }

  function placeCursor(at) {
    cursor = at;
    cursorMark.hidden = at < 0;
    if (at >= 0) {
      cursorMark.style.left = (at % COLUMNS) / 2 + 'em';
      cursorMark.style.top = Math.floor(at / COLUMNS) + 'em';
    }
    notify('cursor', at);
  }

  // --- Keys: names as KeyboardEvent.key gives them, waiting until the game takes them ----------
  // The type-ahead buffer holds 15 keys, as a PC keyboard's does: keys typed into a full buffer
  // are dropped, so a long paste or a held key never piles up ahead of the game.
  const TYPE_AHEAD_LIMIT = 15;
  let typed = [];
  let typedTaken = 0;
  let keyWaiter = null;

  const keysWaiting = () => typed.length - typedTaken;

  let keysTyped = 0;

  function type(name) {
    if (keysWaiting() >= TYPE_AHEAD_LIMIT) return;
    typed.push(name);
    keysTyped += 1;
    notify('key', name);
    if (keyWaiter) keyWaiter();
  }

  function typeText(text) {
    // A line end of any kind is one Enter, so a pasted CR LF does not answer two questions.
    for (let at = 0; at < text.length && keysWaiting() < TYPE_AHEAD_LIMIT;) {
      const character = String.fromCodePoint(text.codePointAt(at));
      at += character.length;
      if (character === '\r' && text[at] === '\n') ++at;
      type(character === '\r' || character === '\n' ? 'Enter' : character);
    }
  }

  function nextKey() {
    if (keysWaiting() === 0) return null;
    const key = typed[typedTaken++];
    if (typedTaken === typed.length) {
      typed = [];
      typedTaken = 0;
    }
    return key;
  }

  function sleep(milliseconds, untilKey) {
    return new Promise((resolve) => {
      if (untilKey && keysWaiting() > 0) {
        resolve();
        return;
      }
      const wake = () => {
        clearTimeout(timer);
        keyWaiter = null;
        resolve();
      };
      // A negative time: no timer, only a key ends the sleep.
      const timer = milliseconds < 0 ? undefined : setTimeout(wake, milliseconds);
      if (untilKey) keyWaiter = wake;
    });
  }

  // Whether a key press is the game's. The browser keeps its own shortcuts (anything with Ctrl or
  // the command key, Alt with a named key such as Alt+Left for back) and the keys it leaves the
  // page for (reload, full screen); AltGr and the Mac's Option still type their characters.
  function isGameKey(event) {
    if (event.isComposing || UNFINISHED_KEYS.has(event.key) || BROWSER_KEYS.has(event.key)) return false;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.metaKey) && !altGraph) return false;
    const character = [...event.key].length === 1;
    if (event.altKey && !altGraph && !character) return false;
    // Keys pressed on the page's own controls work those controls.
    const target = event.target;
    return !(target instanceof HTMLElement) || target === keyboard || !target.closest('#controls');
  }

  function onKeyDown(event) {
    startSound();
    if (!isGameKey(event)) return;
    event.preventDefault();
    type(event.key);
  }

  // The touch keyboard types into a hidden input: what it adds is typed, what it takes is a
  // Backspace each.
  function onKeyboardInput(event) {
    if (event.isComposing) return;
    takeKeyboardText();
  }

  function takeKeyboardText() {
    const value = keyboard.value;
    if (value.length < KEYBOARD_FILLER.length) {
      for (let n = value.length; n < KEYBOARD_FILLER.length; ++n) type('Backspace');
    } else {
      typeText(value.slice(KEYBOARD_FILLER.length));
    }
    resetKeyboard();
  }

  function resetKeyboard() {
    keyboard.value = KEYBOARD_FILLER;
    keyboard.setSelectionRange(KEYBOARD_FILLER.length, KEYBOARD_FILLER.length);
  }

  function onPaste(event) {
    const text = event.clipboardData && event.clipboardData.getData('text');
    if (!text) return;
    event.preventDefault();
    typeText(text);
  }

  function focusKeyboard() {
    keyboard.focus({ preventScroll: true });
  }

  // A click or tap on the screen brings the keyboard back, unless it selected text to copy.
  function onScreenClick() {
    const selection = window.getSelection();
    if (selection && !selection.isCollapsed) return;
    focusKeyboard();
  }

  // --- The clock: the browser's time, moved on by its monotonic clock -------------------------
  function now() {
    return performance.timeOrigin + performance.now();
  }

  // --- Sound: square waves through Web Audio, one after another -------------------------------
  // The audio context runs only while a note is due: a running one costs the browser's audio
  // service a few points of a core even in silence, so it is suspended once the last note has
  // sounded and resumed for the next.
  const AUDIO_REST_MS = 250;
  let audio = null;
  let volume = null;
  let nextStart = 0;
  let restTimer = null;
  let soundOn = storedSetting('localStorage', SOUND_SETTING) !== 'off';

  // Browsers let a page make sound only after the player has pressed a key or touched it.
  function startSound() {
    if (!soundOn || audio !== null) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    volume = audio.createGain();
    volume.gain.value = VOLUME;
    volume.connect(audio.destination);
    restAudioWhenSilent();
  }

  // Suspends the audio once every note handed to it has sounded; checks again if one is still due.
  function restAudioWhenSilent() {
    clearTimeout(restTimer);
    const left = Math.max(0, nextStart - audio.currentTime);
    restTimer = setTimeout(() => {
      restTimer = null;
      if (audio.state !== 'running') return;
      if (audio.currentTime < nextStart) {
        restAudioWhenSilent();
      } else {
        audio.suspend();
      }
    }, left * 1000 + AUDIO_REST_MS);
  }

  function playNote(frequency, seconds, soundingSeconds) {
    if (!soundOn || audio === null || document.hidden) return;
    // Once awake, it is put to sleep again after the notes due by then.
    if (audio.state === 'suspended') audio.resume().then(restAudioWhenSilent, () => {});
    const start = Math.max(audio.currentTime, nextStart);
    nextStart = start + seconds;
    restAudioWhenSilent();
    if (frequency <= 0 || soundingSeconds <= 0) return;
    const tone = audio.createOscillator();
    tone.type = 'square';
    tone.frequency.value = frequency;
    tone.connect(volume);
    tone.start(start);
    tone.stop(start + soundingSeconds);
  }

  // A hidden page makes no sound and draws nothing; it catches up when it is shown again.
  function onVisibilityChange() {
    if (document.hidden) {
      if (audio !== null && audio.state === 'running') audio.suspend();
      nextStart = 0;
    } else {
      drawWaiting();
    }
  }

  function showSoundSetting() {
    soundButton.textContent = soundOn ? 'Sound: on' : 'Sound: off';
    soundButton.setAttribute('aria-pressed', String(soundOn));
  }

  function toggleSound() {
    soundOn = !soundOn;
    storeSetting('localStorage', SOUND_SETTING, soundOn ? 'on' : 'off');
    showSoundSetting();
    if (soundOn) {
      startSound();
    } else if (audio !== null) {
      clearTimeout(restTimer);
      audio.suspend();
      nextStart = 0;
    }
  }

  // --- Record files: in IndexedDB, mounted as the game's current directory --------------------
  // The files live in the page's memory and are stored in IndexedDB as Emscripten's IDBFS stores
  // them (a database named after the folder, one entry per file with its time, mode and bytes).
  // The page moves them itself rather than through IDBFS's own code, whose failures are never
  // reported: every read and write of the storage here ends within STORAGE_PATIENCE_MS, in
  // success or with a reason the game tells the player in plain words.
  const STORAGE_PATIENCE_MS = 5000;
  // How long a game waits for another tab to finish saving its records.
  const LOCK_PATIENCE_MS = 10000;
  const RECORDS_LOCK = 'turfdash-records';
  const DB_VERSION = 21;
  const DB_STORE = 'FILE_DATA';
  const NO_STORAGE = 'this browser keeps no storage for this page';
  const STORAGE_CLEARED = 'the browser\'s storage was cleared';

  let database = null;
  // Why the storage can no longer be used, once the browser has taken it away.
  let storageGone = null;
  // While the game saves, the syncs its writes ask for wait for the one at the end of the save.
  let savingRecords = false;
  let releaseRecordsLock = null;
  let recordsNotKept = '';

  function say(text) {
    message.textContent = text;
  }

  // Settings kept in the browser, where it lets the page keep any: a browser that blocks the
  // site's storage throws at the very mention of it.
  function storedSetting(storage, key) {
    try {
      return window[storage].getItem(key);
    } catch (error) {
      return null;
    }
  }

  function storeSetting(storage, key, value) {
    try {
      if (value === null)
        window[storage].removeItem(key);
      else
        window[storage].setItem(key, value);
    } catch (error) {
      // not kept: the page said so when it started
    }
  }

  function withPatience(promise) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('the browser\'s storage did not answer')), STORAGE_PATIENCE_MS);
      promise.then(
          (value) => {
            clearTimeout(timer);
            resolve(value);
          },
          (error) => {
            clearTimeout(timer);
            reject(error);
          });
    });
  }

  // What a storage failure means, in the words the game shows after "not saved in FILE: ".
  function storageWords(error) {
    if (storageGone) return storageGone;
    const name = error && error.name;
    if (name === 'QuotaExceededError') return 'the browser\'s storage is full';
    if (name === 'SecurityError' || name === 'UnknownError') return NO_STORAGE;
    if (error && /did not answer/.test(error.message)) return error.message;
    return 'the browser\'s storage failed';
  }

  function requestResult(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = (event) => {
        event.preventDefault();
        reject(request.error);
      };
    });
  }

  function transactionDone(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error || new Error('the browser\'s storage failed'));
      transaction.onerror = (event) => event.preventDefault();  // the abort that follows tells
    });
  }

  function openDatabase(name) {
    if (storageGone) return Promise.reject(new Error(storageGone));
    if (database) return Promise.resolve(database);
    return new Promise((resolve, reject) => {
      let request;
      try {
        request = indexedDB.open(name, DB_VERSION);
      } catch (error) {
        reject(error);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        const store = db.objectStoreNames.contains(DB_STORE) ? request.transaction.objectStore(DB_STORE) :
                                                               db.createObjectStore(DB_STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onblocked = () => reject(new Error('the browser\'s storage did not answer'));
      requestResult(request).then((db) => {
        // Cleared by the player or taken by the browser: the files stay in memory only.
        db.onclose = () => {
          database = null;
          storageGone = STORAGE_CLEARED;
        };
        db.onversionchange = () => {
          db.close();
          database = null;
          storageGone = STORAGE_CLEARED;
        };
        database = db;
        resolve(db);
      }, reject);
    });
  }

  async function storedEntries(db) {
    const transaction = db.transaction([DB_STORE], 'readonly');
    const done = transactionDone(transaction);
    const entries = {};
    const cursor = transaction.objectStore(DB_STORE).index('timestamp').openKeyCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) return;
      entries[at.primaryKey] = { timestamp: at.key };
      at.continue();
    };
    await done;
    return entries;
  }

  function entriesInMemory(mount) {
    let entries = null;
    IDBFS.getLocalSet(mount, (error, local) => {
      if (error) throw error;
      entries = local.entries;
    });
    return entries;
  }

  // Brings the stored files into memory (`populate`) or stores the files in memory, each way
  // copying what differs and removing what the other side lacks.
  async function syncRecords(mount, populate) {
    const db = await openDatabase(mount.mountpoint);
    const stored = await storedEntries(db);
    const inMemory = entriesInMemory(mount);
    const source = populate ? stored : inMemory;
    const target = populate ? inMemory : stored;
    const changed =
        Object.keys(source)
            .filter((path) => !target[path] || source[path].timestamp.getTime() !== target[path].timestamp.getTime())
            .sort();
    const gone = Object.keys(target).filter((path) => !source[path]).sort().reverse();
    if (changed.length + gone.length === 0) return;
    const failures = [];
    const noteFailure = (error) => {
      if (error) failures.push(error);
    };
    const transaction = db.transaction([DB_STORE], populate ? 'readonly' : 'readwrite');
    const done = transactionDone(transaction);
    const store = transaction.objectStore(DB_STORE);
    if (populate) {
      for (const path of changed) {
        const read = store.get(path);
        read.onsuccess = () => IDBFS.storeLocalEntry(path, read.result, noteFailure);
      }
      await done;
      for (const path of gone) IDBFS.removeLocalEntry(path, noteFailure);
    } else {
      for (const path of changed) {
        IDBFS.loadLocalEntry(path, (error, entry) => (error ? noteFailure(error) : store.put(entry, path)));
      }
      for (const path of gone) store.delete(path);
      await done;
    }
    if (failures.length > 0) throw failures[0];
  }

  // Takes the place of IDBFS's own syncs, for the game's writes and the page's alike.
  function syncThroughPage(mount, populate, callback) {
    if ((savingRecords || savingGame) && !populate) {
      callback(null);
      return;
    }
    withPatience(syncRecords(mount, populate)).then(() => callback(null), (error) => callback(error));
  }

  function recordsMount() {
    return FS.lookupPath(RECORDS).node.mount;
  }

  function syncNow(populate) {
    return new Promise(
        (resolve,
         reject) => { syncThroughPage(recordsMount(), populate, (error) => (error ? reject(error) : resolve())); });
  }

  // The lock every tab of the site shares; "" once this tab holds it (or the browser has no such
  // locks), else why not.
  async function takeRecordsLock() {
    if (!navigator.locks) return '';
    const held = new Promise((resolve) => { releaseRecordsLock = resolve; });
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), LOCK_PATIENCE_MS);
    try {
      await new Promise((resolve, reject) => {
        navigator.locks
            .request(
                RECORDS_LOCK, { signal: abort.signal },
                () => {
                  resolve();
                  return held;
                })
            .catch(reject);
      });
      return '';
    } catch (error) {
      releaseRecordsLock = null;
      return error && error.name === 'AbortError' ? 'another game kept the records busy for too long' : '';
    } finally {
      clearTimeout(timer);
    }
  }

  // The start of the game's save: the lock, then the files as the last tab stored them. Storage
  // that fails here still lets the game write its files in memory, to be downloaded.
  async function beginRecordSave() {
    recordsNotKept = '';
    const busy = await takeRecordsLock();
    if (busy) return busy;
    savingRecords = true;
    try {
      await syncNow(true);
    } catch (error) {
      recordsNotKept = storageWords(error);
    }
    return '';
  }

  async function endRecordSave() {
    savingRecords = false;
    let problem = recordsNotKept;
    if (!problem) {
      try {
        await syncNow(false);
      } catch (error) {
        problem = storageWords(error);
      }
    }
    if (releaseRecordsLock) releaseRecordsLock();
    releaseRecordsLock = null;
    if (problem) {
      recordsAtRisk = true;
      say(AT_RISK);
    }
    return problem;
  }

  let recordsAtRisk = false;
  const AT_RISK = 'The records could not be kept in this browser: download HOOFBEAT.txt and HOOFBEAT.ROL ' +
      'with the buttons, or they are lost when the page closes.';

  function mountRecords() {
    FS.mkdir(RECORDS);
    FS.mount(IDBFS, {}, RECORDS);
    IDBFS.syncfs = syncThroughPage;
    addRunDependency('records');
    syncNow(true)
        .catch(() => {
          say('This browser keeps nothing for this page: the records and the sound setting are lost when it closes ' +
              '(download the records at the end of a game).');
        })
        .finally(() => removeRunDependency('records'));
  }

  function download(name) {
    let bytes;
    try {
      bytes = FS.readFile(RECORDS + '/' + name);
    } catch (error) {
      say('There is no ' + name + ' yet: the game writes it at the end of the first game.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), DOWNLOAD_LINK_MS);
  }

  // Asks the game which record file the file at `file` is. The game sleeps in a wait meanwhile,
  // so its function is called straight, not through ccall (which would take it for the wait).
  function recordFileFor(file) {
    const stack = stackSave();
    try {
      return UTF8ToString(_turfdash_record_file_for(allocateUTF8OnStack(file)));
    } finally {
      stackRestore(stack);
    }
  }

  // Each file goes where its contents say it belongs; a file that is neither record file as the
  // game writes it is refused, and the records stored here stay as they were. Loaded records
  // take effect at start-up, so the page starts a new game with them.
  async function loadFiles(files) {
    const loaded = [];
    const refused = [];
    for (const file of files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const upload = '/tmp/upload';
      FS.writeFile(upload, bytes);
      const name = recordFileFor(upload);
      FS.unlink(upload);
      if (name) {
        FS.writeFile(RECORDS + '/' + name, bytes);
        loaded.push(file.name + ' as ' + name);
      } else {
        refused.push(file.name);
      }
    }
    if (refused.length > 0) {
      say('Not loaded: ' + refused.join(', ') + ' (not a TurfDash hall of fame or roll of honour). ' +
          'The records stored here are kept.');
    }
    if (loaded.length === 0) return;
    FS.syncfs(false, (error) => {
      if (error) {
        say('The loaded records could not be stored: ' + storageWords(error) + '.');
        return;
      }
      storeSetting(
          'sessionStorage', LOADED_NOTE,
          'Loaded ' + loaded.join(', ') + '. A new game starts with them.' +
              (refused.length > 0 ? ' Not loaded: ' + refused.join(', ') + '.' : ''));
      location.reload();
    });
  }

  let over = false;

  function gameOver() {
    over = true;
    placeCursor(-1);
    say((recordsAtRisk ? AT_RISK + ' ' : '') + 'The game is over. Press Return or "New game" to play again.');
    document.getElementById('new-game').hidden = false;
    // Return starts the next game, as the screen now says.
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && isGameKey(event)) location.reload();
    });
    notify('gameOver');
  }

  function onAbort(what) {
    say('TurfDash has stopped: ' + what);
  }

  // --- The saved game: one per browser, held by the tab that plays it ------------------------
  // The game saves itself beside the record files only while this tab holds the lock; another
  // tab started meanwhile plays without saving. The browser lets go of the lock when the tab
  // closes or crashes, so the next tab to start offers the game saved there.
  const SAVED_GAME_LOCK = 'turfdash-saved-game';
  let savedGameHeld = null;

  function holdSavedGame() {
    if (!navigator.locks) {
      // Without the Web Locks API nothing can tell two tabs apart: this one keeps its saves.
      savedGameHeld = true;
      return;
    }
    addRunDependency('saved-game');
    navigator.locks
        .request(
            SAVED_GAME_LOCK, { ifAvailable: true },
            (lock) => {
              savedGameHeld = lock !== null;
              removeRunDependency('saved-game');
              // Held until the tab goes.
              return lock === null ? undefined : new Promise(() => {});
            })
        .catch(() => {
          savedGameHeld = false;
          removeRunDependency('saved-game');
        });
  }

  // The game's writes of its saved game store only its own files, under the lock the records are
  // saved under, never the whole folder: records another tab stored meanwhile stay as they are.
  let savingGame = false;

  function beginGameSave() {
    savingGame = true;
  }

  async function storeSavedGame() {
    const db = await openDatabase(RECORDS);
    const transaction = db.transaction([DB_STORE], 'readwrite');
    const done = transactionDone(transaction);
    const files = transaction.objectStore(DB_STORE);
    const saved = RECORDS + '/HOOFBEAT.SAV';
    const names = FS.readdir(RECORDS).filter((name) => name.startsWith('HOOFBEAT.SAV'));
    if (!names.includes('HOOFBEAT.SAV')) files.delete(saved);
    for (const name of names) {
      IDBFS.loadLocalEntry(RECORDS + '/' + name, (error, entry) => {
        if (error) throw error;
        files.put(entry, RECORDS + '/' + name);
      });
    }
    await done;
  }

  // "" once the saved game's files are stored, else why not.
  async function endGameSave() {
    savingGame = false;
    try {
      if (navigator.locks) {
        await navigator.locks.request(RECORDS_LOCK, () => withPatience(storeSavedGame()));
      } else {
        await withPatience(storeSavedGame());
      }
      return '';
    } catch (error) {
      return storageWords(error);
    }
  }

  // Whether this tab's game keeps the saved game: 1, or 0 when another tab holds it.
  function holdsSavedGame() {
    return savedGameHeld ? 1 : 0;
  }

  // --- Setting up the page ---------------------------------------------------------------------
  function setUp() {
    buildScreen();
    showSoundSetting();
    const note = storedSetting('sessionStorage', LOADED_NOTE);
    if (note) {
      storeSetting('sessionStorage', LOADED_NOTE, null);
      say(note);
    }
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('paste', onPaste);
    window.addEventListener('pointerdown', startSound);
    document.addEventListener('visibilitychange', onVisibilityChange);
    keyboard.addEventListener('input', onKeyboardInput);
    keyboard.addEventListener('compositionend', takeKeyboardText);
    resetKeyboard();
    screen.addEventListener('click', onScreenClick);
    soundButton.addEventListener('click', toggleSound);
    for (const button of document.querySelectorAll('[data-record]')) {
      button.addEventListener('click', () => download(recordFiles[button.dataset.record]));
    }
    const picker = document.getElementById('load');
    document.getElementById('load-button').addEventListener('click', () => {
      if (inGame() && !confirm('Loading record files starts a new game: the game under way will be lost. Load them?'))
        return;
      picker.click();
    });
    picker.addEventListener('change', () => {
      loadFiles([...picker.files]).catch((error) => say('The files could not be read: ' + error));
      picker.value = '';
    });
    document.getElementById('new-game').addEventListener('click', () => location.reload());
    // The touch screen's missing keys; pressing them keeps the keyboard where it is.
    for (const button of document.querySelectorAll('#touch-keys button[data-key]')) {
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      button.addEventListener('click', () => type(button.dataset.key));
    }
    // After a control has been used, the keys are the game's again.
    document.getElementById('controls').addEventListener('click', (event) => {
      if (event.target.closest('button, summary')) focusKeyboard();
    });
    focusKeyboard();
  }

  // What the tests and benchmarks look at: whether the game sleeps waiting for a key with none
  // typed, and when the first screen was drawn.
  function status() {
    return {
      waitingForKey: keyWaiter !== null && keysWaiting() === 0,
      firstDrawAt,
      audio: audio === null ? null : audio.state
    };
  }

  // Whether a game is under way: the player has typed to it and it has not ended.
  function inGame() {
    return keysTyped > 0 && !over;
  }

  setUp();
  return {
    setGlyphs,
    setColours,
    describeGame,
    draw,
    nextKey,
    sleep,
    now,
    playNote,
    gameOver,
    mountRecords,
    holdSavedGame,
    recordsPath: () => RECORDS,
    holdsSavedGame,
    beginGameSave,
    endGameSave,
    beginRecordSave,
    endRecordSave,
    onAbort,
    status,
    // For the page's other parts.
    watch,
    type,
    rowText,
    cursorAt,
    focusKeyboard,
    inGame,
    say,
    ROWS,
    COLUMNS
  };
})();

Module.preRun = (Module.preRun || []).concat(TurfDashPage.mountRecords, TurfDashPage.holdSavedGame);
Module.onAbort = TurfDashPage.onAbort;
