// The record folder in the browser's storage, built into turfdash.js after page.js: the files
// the game writes live in the page's memory, in the folder mounted at /records, and are stored in
// IndexedDB as Emscripten's IDBFS stores them (a database named after the folder, one entry per
// file with its time, mode and bytes), so that what an earlier version of the page stored is read
// as it is. The page moves them itself: as a change of the folder begins (page_record_lock.js,
// under the lock every tab shares) the files come in from the storage as it stands, and as it
// ends the files the change altered are stored, all in one transaction. The syncs the game's
// careful writes ask for store nothing by themselves, so nothing reaches the storage but a whole
// change, under the lock.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  const RECORDS = '/records';
  const DB_VERSION = 21;
  const DB_STORE = 'FILE_DATA';
  // The page's own entries beside the files (entries set aside, the leases of page_shared_lock.js).
  const OWN_KEY = 'turfdash ';
  const SLOW_NOTICE_MS = 5000;
  const NO_STORAGE = 'this browser keeps no storage for this page';
  const STORAGE_CLEARED = 'the browser\'s storage was cleared';
  const OTHER_VERSION = 'the browser\'s storage here belongs to another version of TurfDash';

  // The database, once asked for: a promise of it.
  let database = null;
  // Why the storage can no longer be used, once the browser has taken it away.
  let storageGone = null;
  // Each file in memory as it last came from the storage or went there, by name.
  const synced = new Map();
  // The entries passed over as no file of the folder, each told once.
  const told = new Set();

  // What a storage failure means, in the words the game shows after "not saved in FILE: ".
  function storageWords(error) {
    if (storageGone) return storageGone;
    const name = error && error.name;
    if (name === 'QuotaExceededError') return 'the browser\'s storage is full';
    if (name === 'LockLost') return error.message;
    if (name === 'SecurityError' || name === 'UnknownError' || typeof indexedDB === 'undefined') return NO_STORAGE;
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
      transaction.onabort = () => reject(transaction.error || transaction.lockLost || new Error('aborted'));
      transaction.onerror = (event) => event.preventDefault();  // the abort that follows tells
    });
  }

  function openRequest(request) {
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains(DB_STORE) ? request.transaction.objectStore(DB_STORE) :
                                                             db.createObjectStore(DB_STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    return requestResult(request);
  }

  // The database, as this version of the page makes it or as a later one left it: one that keeps
  // the files in the same store is read and written as it is.
  async function openAnew() {
    let db;
    try {
      db = await openRequest(indexedDB.open(RECORDS, DB_VERSION));
    } catch (error) {
      if (!error || error.name !== 'VersionError') throw error;
      db = await requestResult(indexedDB.open(RECORDS));
      if (!db.objectStoreNames.contains(DB_STORE)) {
        db.close();
        storageGone = OTHER_VERSION;
        throw new Error(OTHER_VERSION);
      }
    }
    // Cleared by the player, taken by the browser or by another version: the files stay in memory.
    db.onclose = () => {
      database = null;
      storageGone = STORAGE_CLEARED;
    };
    db.onversionchange = (event) => {
      db.close();
      database = null;
      storageGone = event.newVersion === null ? STORAGE_CLEARED : OTHER_VERSION;
    };
    return db;
  }

  // The one connection every part of the page shares.
  function openDatabase() {
    if (storageGone) return Promise.reject(new Error(storageGone));
    if (!database) {
      database = openAnew().catch((error) => {
        database = null;
        throw error;
      });
    }
    return database;
  }

  // Waits for the storage however long it takes, saying so once it is slow.
  async function patiently(promise) {
    let unsay = null;
    const timer = setTimeout(
        () => { unsay = page.sayFor('The browser\'s storage is slow: the game goes on once it has kept the files.'); },
        SLOW_NOTICE_MS);
    try {
      return await promise;
    } finally {
      clearTimeout(timer);
      if (unsay) unsay();
    }
  }

  // --- The files in memory --------------------------------------------------------------------
  function pathOf(name) {
    return RECORDS + '/' + name;
  }

  // The folder's files in memory, by name. The folder's own list is the one to trust: the
  // in-memory file system keeps a file a rename replaced findable under its old name.
  function filesInMemory() {
    const files = new Map();
    const folder = FS.lookupPath(RECORDS).node.contents;
    for (const name of Object.keys(folder)) {
      if (FS.isFile(folder[name].mode)) files.set(name, folder[name]);
    }
    return files;
  }

  function snapshot(node) {
    return { node, contents: node.contents, size: node.usedBytes, time: node.timestamp };
  }

  function unchanged(known, node) {
    return known !== undefined && node !== undefined && known.node === node && known.contents === node.contents &&
        known.size === node.usedBytes && known.time === node.timestamp;
  }

  function removeFromMemory(name) {
    try {
      for (;;) FS.unlink(pathOf(name));
    } catch (error) {
      // gone under every name it had
    }
  }

  // --- The entries in the storage -------------------------------------------------------------
  // The name of the folder's file an entry's key stands for, or null.
  function fileName(key) {
    if (typeof key !== 'string' || !key.startsWith(RECORDS + '/')) return null;
    const name = key.slice(RECORDS.length + 1);
    return name !== '' && name !== '.' && name !== '..' && !name.includes('/') ? name : null;
  }

  function timeOf(stamp) {
    const time = stamp instanceof Date ? stamp.getTime() : stamp;
    return typeof time === 'number' && Number.isFinite(time) ? time : null;
  }

  // The bytes of a stored file, or null when the entry is no file the page can read.
  function storedBytes(entry) {
    if (!entry || timeOf(entry.timestamp) === null || typeof entry.mode !== 'number' || !FS.isFile(entry.mode))
      return null;
    const contents = entry.contents;
    if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
    if (ArrayBuffer.isView(contents)) return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
    return null;
  }

  // Every key the storage holds, each file's with its time where the store's index has one.
  async function storedKeys(db) {
    const transaction = db.transaction([DB_STORE], 'readonly');
    const done = transactionDone(transaction);
    const store = transaction.objectStore(DB_STORE);
    const keys = requestResult(store.getAllKeys());
    const times = new Map();
    if (store.indexNames.contains('timestamp')) {
      const cursor = store.index('timestamp').openKeyCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return;
        times.set(at.primaryKey, timeOf(at.key));
        at.continue();
      };
    }
    await done;
    return { keys: await keys, times, indexed: store.indexNames.contains('timestamp') };
  }

  function shownKey(key) {
    const text = String(key);
    return text.startsWith(RECORDS + '/') ? text.slice(RECORDS.length + 1) : text;
  }

  function tellPassedOver(keys) {
    const fresh = keys.map(shownKey).filter((key) => !told.has(key));
    if (fresh.length === 0) return;
    for (const key of fresh) told.add(key);
    page.say(
        'Set aside in the browser\'s storage: ' + fresh.join(', ') +
        ' (no record file the game can read). The rest of the records are read as they are.');
  }

  // Brings the folder into memory as the storage holds it: each file stored since this page last
  // saw it comes in, and a file the storage lacks goes. An entry that is no file of the folder
  // (no time, no mode, a folder, a key in a sub-folder) is passed over and, when `setAside`
  // (under the lock only), moved out of the files' way under a key of the page's own, kept whole.
  // Returns the latest time the storage holds.
  async function bringIn(setAside) {
    const db = await patiently(openDatabase());
    const stored = await patiently(storedKeys(db));
    const files = new Map();
    const passedOver = [];
    let latest = 0;
    for (const key of stored.keys) {
      if (typeof key === 'string' && key.startsWith(OWN_KEY)) continue;
      const name = fileName(key);
      const time = stored.times.get(key);
      if (name === null || (stored.indexed && (time === undefined || time === null))) {
        passedOver.push(key);
      } else {
        files.set(name, time);
        latest = Math.max(latest, time || 0);
      }
    }
    const inMemory = filesInMemory();
    const wanted = [...files.keys()].filter((name) => {
      const known = synced.get(name);
      return !(known && known.time === files.get(name) && unchanged(known, inMemory.get(name)));
    });
    const entries = new Map();
    if (wanted.length > 0 || (setAside && passedOver.length > 0)) {
      const transaction = db.transaction([DB_STORE], setAside ? 'readwrite' : 'readonly');
      const done = transactionDone(transaction);
      const store = transaction.objectStore(DB_STORE);
      const passOver = (key, entry) => {
        passedOver.push(key);
        if (!setAside) return;
        store.put({ key, entry }, OWN_KEY + 'set aside ' + Date.now() + ' ' + String(key));
        store.delete(key);
      };
      for (const key of passedOver.splice(0)) store.get(key).onsuccess = (event) => passOver(key, event.target.result);
      for (const name of wanted) {
        store.get(pathOf(name)).onsuccess = (event) => {
          const entry = event.target.result;
          if (storedBytes(entry) !== null) {
            entries.set(name, entry);
          } else {
            files.delete(name);
            passOver(pathOf(name), entry);
          }
        };
      }
      await patiently(done);
    }
    // (No destructuring in a for-of: the build's minifier loses it.)
    entries.forEach((entry, name) => {
      const time = timeOf(entry.timestamp);
      latest = Math.max(latest, time);
      // Written afresh: a name the folder lacks may still find a file a rename replaced.
      removeFromMemory(name);
      FS.writeFile(pathOf(name), storedBytes(entry), { canOwn: true });
      FS.chmod(pathOf(name), entry.mode);
      FS.utime(pathOf(name), time, time);
    });
    for (const name of inMemory.keys()) {
      if (!files.has(name)) removeFromMemory(name);
    }
    synced.clear();
    filesInMemory().forEach((node, name) => synced.set(name, snapshot(node)));
    tellPassedOver(passedOver);
    return latest;
  }

  // Stores every file the folder's change altered in memory, and removes the stored ones it
  // removed, in one transaction: done whole or not at all, whatever stops the page meanwhile.
  // Each file stored gets a time later than any the storage holds (`latest`), so that no two
  // stores of a file, from any tab, share one. `confirm` is the lock's last word inside the
  // transaction, where the lock needs one.
  async function storeChanges(latest, confirm) {
    const inMemory = filesInMemory();
    const changed = [...inMemory].filter(([name, node]) => !unchanged(synced.get(name), node));
    const gone = [...synced.keys()].filter((name) => !inMemory.has(name));
    if (changed.length + gone.length === 0) return;
    const db = await patiently(openDatabase());
    const transaction = db.transaction([DB_STORE], 'readwrite');
    const done = transactionDone(transaction);
    const store = transaction.objectStore(DB_STORE);
    if (confirm) confirm(transaction, store);
    let time = Math.max(Date.now(), latest + 1);
    const times = new Map();
    for (const file of changed) {
      const name = file[0];
      const node = file[1];
      times.set(name, time);
      const contents = node.contents ? node.contents.slice(0, node.usedBytes) : new Uint8Array(0);
      store.put({ timestamp: new Date(time), mode: node.mode, contents }, pathOf(name));
      time += 1;
    }
    for (const name of gone) store.delete(pathOf(name));
    await patiently(done);
    for (const file of changed) {
      file[1].timestamp = times.get(file[0]);
      synced.set(file[0], snapshot(file[1]));
    }
    for (const name of gone) synced.delete(name);
  }

  function hasFile(name) {
    return filesInMemory().has(name);
  }

  // Whether the storage holds the file `name`, as this page last saw it under the lock.
  function isStored(name) {
    return storageGone === null && synced.has(name);
  }

  function mountRecords() {
    if (FS.analyzePath(RECORDS).exists) return;
    FS.mkdir(RECORDS);
    // A folder in memory with no sync of its own: the syncs the careful writes ask for return at
    // once, and the end of each change stores what it changed.
    FS.mount(MEMFS, {}, RECORDS);
  }

  // Where the game finds its record folder.
  function recordsPath() {
    return RECORDS;
  }

  return {
    RECORDS,
    OWN_KEY,
    OTHER_VERSION,
    recordsPath,
    mountRecords,
    storageWords,
    openDatabase,
    transactionDone,
    requestResult,
    patiently,
    bringIn,
    storeChanges,
    hasFile,
    isStored
  };
});
