// The record folder in the browser's storage, built into turfdash.js after page.js: the files
// the game writes live in the page's memory, in the folder mounted as the game's current
// directory, and are stored in IndexedDB as Emscripten's IDBFS stores them (a database named
// after the folder, one entry per file with its time, mode and bytes). The page moves them itself
// rather than through IDBFS's own code, whose failures are never reported: every read and write
// of the storage here ends within STORAGE_PATIENCE_MS, in success or with a reason the game tells
// the player in plain words. The record lock (page_record_lock.js) and the saved game's store
// (page_saved_game.js) store the files through this.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  const RECORDS = '/records';
  // The lock every tab of the site shares while it stores record files.
  const RECORDS_LOCK = 'turfdash-records';
  const STORAGE_PATIENCE_MS = 5000;
  const DB_VERSION = 21;
  const DB_STORE = 'FILE_DATA';
  const NO_STORAGE = 'this browser keeps no storage for this page';
  const STORAGE_CLEARED = 'the browser\'s storage was cleared';

  let database = null;
  // Why the storage can no longer be used, once the browser has taken it away.
  let storageGone = null;
  // While the game saves, the syncs its writes ask for wait for the store at the end of the save:
  // the saves under way, by name.
  const savesUnderWay = new Set();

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
    if (savesUnderWay.size > 0 && !populate) {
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

  // Marks the save `name` as begun or ended: while any is under way the syncs its writes ask for
  // are left to the store at its end.
  function saveUnderWay(name, underWay) {
    if (underWay)
      savesUnderWay.add(name);
    else
      savesUnderWay.delete(name);
  }

  // Stores the folder's files named in `names` as they are in memory, removes the stored `gone`
  // ones, and leaves every other stored file as it is: one store, done whole or not at all.
  async function storeOnly(names, gone) {
    const db = await openDatabase(RECORDS);
    const transaction = db.transaction([DB_STORE], 'readwrite');
    const done = transactionDone(transaction);
    const files = transaction.objectStore(DB_STORE);
    for (const name of gone) files.delete(RECORDS + '/' + name);
    for (const name of names) {
      IDBFS.loadLocalEntry(RECORDS + '/' + name, (error, entry) => {
        if (error) throw error;
        files.put(entry, RECORDS + '/' + name);
      });
    }
    await done;
  }

  function mountRecords() {
    FS.mkdir(RECORDS);
    FS.mount(IDBFS, {}, RECORDS);
    IDBFS.syncfs = syncThroughPage;
    addRunDependency('records');
    syncNow(true)
        .catch(() => {
          page.say(
              'This browser keeps nothing for this page: the records and the sound setting are lost when it ' +
              'closes (download the records at the end of a game).');
        })
        .finally(() => removeRunDependency('records'));
  }

  Module.preRun = (Module.preRun || []).concat(mountRecords);

  // Where the game finds its record folder.
  function recordsPath() {
    return RECORDS;
  }

  return { RECORDS, RECORDS_LOCK, recordsPath, withPatience, storageWords, syncNow, saveUnderWay, storeOnly };
});
