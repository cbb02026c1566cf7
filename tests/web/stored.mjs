// The records' database as the browser keeps it for the site (IndexedDB "/records", its store
// FILE_DATA), read and written straight from a page of the site, as another program or an older
// page would: for the browser tests to set up the storage and to see what the page stored.

export const FILE_MODE = 0o100666;
export const FOLDER_MODE = 0o40777;

// A page of the site that is not the game, with no clock of its own, in the browser of `game`,
// opened behind the game's (a hidden game draws nothing).
export async function sitePage(game) {
  const page = await game.browser.newPage();
  await page.goto(`${game.server.url}unifont-LICENSE.txt`);
  if (!game.page.isClosed()) await game.page.bringToFront();
  return page;
}

// Every entry by its key: a file's as { time, mode, text } (its bytes as Latin-1), an entry the
// page set aside as { setAside: the key it had, entry }, a lease as it is.
export async function storedEntries(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/records');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const entries = {};
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(entries);
        return;
      }
      const described = (value) => {
        if (!value || typeof value !== 'object') return value;
        if ('key' in value && 'entry' in value) return { setAside: value.key, entry: described(value.entry) };
        const time = value.timestamp instanceof Date ? value.timestamp.getTime() : value.timestamp;
        const file = { time, mode: value.mode };
        if (value.contents) {
          const bytes = new Uint8Array(value.contents.buffer ?? value.contents, value.contents.byteOffset ?? 0, value.contents.byteLength);
          file.text = '';
          for (let at = 0; at < bytes.length; at += 8192) file.text += String.fromCharCode(...bytes.subarray(at, at + 8192));
        }
        return 'holder' in value ? value : file;
      };
      const cursor = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          resolve(entries);
          return;
        }
        entries[at.key] = described(at.value);
        at.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    };
  }));
}

// Puts `entries` ({ key, time, mode, text }, each part left out where the entry lacks it; a time
// that is a number is a date, any other is kept as it is) in the database, made at `version` and
// with the files' store only where `withStore`.
export async function putEntries(page, entries, { version = 21, withStore = true } = {}) {
  await page.evaluate((entries, version, withStore) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/records', version);
    open.onupgradeneeded = () => {
      const db = open.result;
      if (withStore && !db.objectStoreNames.contains('FILE_DATA')) {
        db.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      }
      if (!withStore && !db.objectStoreNames.contains('OTHER')) db.createObjectStore('OTHER');
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (entries.length === 0) {
        db.close();
        resolve();
        return;
      }
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      for (const { key, time, mode, text } of entries) {
        const value = {};
        if (time !== undefined) value.timestamp = typeof time === 'number' ? new Date(time) : time;
        if (mode !== undefined) value.mode = mode;
        if (text !== undefined) value.contents = Uint8Array.from(text, (c) => c.charCodeAt(0));
        store.put(value, key);
      }
      transaction.oncomplete = () => {
        db.close();
        resolve();
      };
      transaction.onabort = () => reject(transaction.error);
    };
  }), entries, version, withStore);
}

// The record files the game writes, in the game's own format.
const numberLine = (n) => ` ${n} \r\n`;

export function rollOf(count, name = (k) => `CHAMP ${k}`) {
  let bytes = numberLine(count);
  for (let k = 1; k <= count; ++k) bytes += `${name(k)}\r\n${numberLine(40000 + k)}${numberLine(1 + (k % 10))}${numberLine(2000 + k)}`;
  return bytes;
}

export function hallOf(name = (k) => `FAME ${k}`) {
  let bytes = '';
  for (let k = 1; k <= 20; ++k) bytes += `${name(k)}\r\n${numberLine(30000 - 1000 * k)}${numberLine(2000 + k)}`;
  return bytes;
}

// How often `name` stands in a hall of fame or a roll of honour (as itself or as a winner).
export function timesNamed(text, name) {
  return text.split('\r\n').filter((line) => line === name || line === `${name} (winner)`).length;
}

// The prizes of a hall of fame, in its order.
export function hallPrizes(text) {
  const lines = text.split('\r\n');
  const prizes = [];
  for (let k = 1; k < lines.length; k += 3) prizes.push(Number(lines[k].trim()));
  return prizes;
}
