// The record lock, built into turfdash.js after page_storage.js: what WebRecordLock
// (page_record_folder.cpp) takes around each save of the record files. A save holds the lock every
// tab of the site shares, starts from the files as the last tab stored them and ends with the
// folder stored, so that two tabs ending their games together each keep the other's results.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  // How long a game waits for another tab to finish saving its records.
  const LOCK_PATIENCE_MS = 10000;

  let releaseRecordsLock = null;
  let recordsNotKept = '';

  // "" once this tab holds the lock (or the browser has no such locks), else why not.
  async function takeRecordsLock() {
    if (!navigator.locks) return '';
    const held = new Promise((resolve) => { releaseRecordsLock = resolve; });
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), LOCK_PATIENCE_MS);
    try {
      await new Promise((resolve, reject) => {
        navigator.locks
            .request(
                page.RECORDS_LOCK, { signal: abort.signal },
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
    page.saveUnderWay('records', true);
    try {
      await page.syncNow(true);
    } catch (error) {
      recordsNotKept = page.storageWords(error);
    }
    return '';
  }

  // "" once the record files are stored, else why not.
  async function endRecordSave() {
    page.saveUnderWay('records', false);
    let problem = recordsNotKept;
    if (!problem) {
      try {
        await page.syncNow(false);
      } catch (error) {
        problem = page.storageWords(error);
      }
    }
    if (releaseRecordsLock) releaseRecordsLock();
    releaseRecordsLock = null;
    if (problem) page.warn(recordsAtRisk());
    return problem;
  }

  function recordsAtRisk() {
    return `The records could not be kept in this browser: download ${page.files.hall} and ${page.files.roll} ` +
        'with the buttons, or they are lost when the page closes.';
  }

  return { beginRecordSave, endRecordSave };
});
