// The saved game, built into turfdash.js after page_storage.js: one per browser, held by the tab
// that plays it, and stored for main.cpp's PageSavedGameStore after each change. The game saves
// itself beside the record files only while this tab holds the lock; another tab started
// meanwhile plays without saving. The browser lets go of the lock when the tab closes or
// crashes, so the next tab to start offers the game saved there.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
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

  // Whether this tab's game keeps the saved game: 1, or 0 when another tab holds it.
  function holdsSavedGame() {
    return savedGameHeld ? 1 : 0;
  }

  // The game's writes of its saved game store only its own files (the saved game and the files
  // named after it), under the lock the records are saved under, never the whole folder: records
  // another tab stored meanwhile stay as they are.
  function beginGameSave() {
    page.saveUnderWay('saved game', true);
  }

  async function storeSavedGame() {
    const saved = page.files.savedGame;
    const names = FS.readdir(page.RECORDS).filter((name) => name.startsWith(saved));
    await page.storeOnly(names, names.includes(saved) ? [] : [saved]);
  }

  // "" once the saved game's files are stored, else why not.
  async function endGameSave() {
    page.saveUnderWay('saved game', false);
    try {
      if (navigator.locks) {
        await navigator.locks.request(page.RECORDS_LOCK, () => page.withPatience(storeSavedGame()));
      } else {
        await page.withPatience(storeSavedGame());
      }
      return '';
    } catch (error) {
      return page.storageWords(error);
    }
  }

  Module.preRun = (Module.preRun || []).concat(holdSavedGame);

  return { holdsSavedGame, beginGameSave, endGameSave };
});
