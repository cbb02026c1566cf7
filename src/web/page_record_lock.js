// The records' lock, built into turfdash.js after page_shared_lock.js: every change of the record
// folder, the records' (PageRecordFolder in page_record_folder.cpp), the saved game's
// (page_saved_game.js) and a load of record files (page_record_files.js) alike, holds the lock
// every tab of the site shares from its beginning to its end. It begins with the files as the
// storage holds them and ends with the files it changed stored, all in one transaction, so that
// two tabs ending their games together each keep the other's results, and a tab that closes or
// crashes meanwhile leaves the records and the saved game both as they were or both changed. The
// lock is let go only once the store is known to have landed or failed.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  const RECORDS_LOCK = 'turfdash-records';
  // How long a change waits for another tab to finish its own.
  const LOCK_PATIENCE_MS = 10000;
  const WAIT_NOTICE_MS = 500;
  const BUSY = 'another game kept the records busy for too long';

  const recordsLock = page.sharedLock(RECORDS_LOCK);
  // The change under way: what its end needs.
  let change = null;
  // The page's changes go one at a time, each after the one before has ended.
  let turn = Promise.resolve();

  // True once the lock is held, false when another tab kept it too long; it throws where there
  // are no locks for lack of storage.
  async function takeRecordsLock() {
    const notice = setTimeout(() => {
      change.unsay = page.sayFor('Another tab is saving the records: this one waits for it, 10 s at most.');
    }, WAIT_NOTICE_MS);
    try {
      return await recordsLock.take(LOCK_PATIENCE_MS);
    } finally {
      clearTimeout(notice);
      if (change.unsay) change.unsay();
    }
  }

  // The beginning of a change: "" once it may be made, else why not, and then nothing is held and
  // there is nothing to end. Storage that fails here still lets the files change in memory, to be
  // downloaded; nothing of them is stored then.
  async function beginChange() {
    const before = turn;
    let endTurn;
    turn = new Promise((resolve) => { endTurn = resolve; });
    await before;
    change = { notKept: '', latest: 0, unsay: null, endTurn };
    try {
      if (!(await takeRecordsLock())) {
        change = null;
        endTurn();
        return BUSY;
      }
      change.latest = await page.bringIn(true);
    } catch (error) {
      change.notKept = page.storageWords(error);
    }
    return '';
  }

  // The end of a change: "" once the files it changed are stored, else why not.
  async function endChange() {
    const ending = change;
    change = null;
    let problem = ending.notKept;
    if (!problem) {
      try {
        await page.storeChanges(ending.latest, recordsLock.confirm);
      } catch (error) {
        problem = page.storageWords(error);
      }
    }
    recordsLock.release();
    ending.endTurn();
    page.notify('changeEnded');
    return problem;
  }

  function recordsAtRisk() {
    return `The records could not be kept in this browser: download ${page.files.hall} and ${page.files.roll} ` +
        'with the buttons, or they are lost when the page closes.';
  }

  function resultsKept() {
    return page.savedGameStored() ?
        ' This game is saved in this browser: the next start offers to carry it on and save its results.' :
        '';
  }

  // The game's save of its records: it tells the player on a screen of its own what became of
  // them, and the page says beside it what that means for the files here.
  async function beginRecordSave() {
    const refused = await beginChange();
    if (refused) {
      page.warn(
          `The records were not saved: ${refused}. The records stored in this browser are as they were.` +
          resultsKept());
    }
    return refused;
  }

  async function endRecordSave() {
    const problem = await endChange();
    if (problem) page.warn(recordsAtRisk() + resultsKept());
    return problem;
  }

  // The files as the storage holds them when the page starts, read under the lock where it may
  // be had (and as they are where another tab keeps it too long): "" once read, else why not.
  let readAtStart = null;

  function recordsAtStart() {
    if (readAtStart) return readAtStart;
    page.mountRecords();
    readAtStart = (async () => {
      let problem = await beginChange();
      if (problem) {
        try {
          await page.bringIn(false);
          problem = '';
        } catch (error) {
          problem = page.storageWords(error);
        }
      } else {
        problem = await endChange();
      }
      if (problem === page.OTHER_VERSION) {
        page.tellStorage(
            'nothing',
            'The browser\'s storage for this page belongs to another version of TurfDash: this one keeps ' +
                'nothing there, and its records are lost when the page closes (download them at the end of a game).');
      } else if (problem) {
        page.tellStorage(
            'nothing',
            'This browser keeps nothing for this page: the records and the sound setting are lost when it ' +
                'closes (download the records at the end of a game).');
      }
      return problem;
    })();
    return readAtStart;
  }

  Module.preRun = (Module.preRun || []).concat(() => {
    addRunDependency('records');
    recordsAtStart().finally(() => removeRunDependency('records'));
  });

  return { beginChange, endChange, beginRecordSave, endRecordSave, recordsAtStart };
});
