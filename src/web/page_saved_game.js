// The saved game, built into turfdash.js after page_record_lock.js: one per browser, held by the
// tab that plays it, for main.cpp's PageRecordFolder. A tab holds it while it has a saved game:
// from the start, when it finds one to offer, or from its first save point, until its game ends
// and the saved game goes. A tab at the credits, at its closing screen or at its game-over screen
// holds nothing, and another tab started meanwhile keeps its saves; a tab started while another
// holds it plays without saving. The browser lets go of the hold when the tab closes or crashes,
// so the next tab to start offers the game saved there.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  const SAVED_GAME_LOCK = 'turfdash-saved-game';
  const ANOTHER_TAB = 'another tab of this browser is playing the game saved there';
  const ANOTHER_GAME = 'the game saved there is another one, left for the next game to offer';
  const HELD = 1;
  const HELD_ELSEWHERE = 0;
  const NOBODY_CAN_TELL = 2;

  const hold = page.sharedLock(SAVED_GAME_LOCK);
  let answer = NOBODY_CAN_TELL;

  function savedGameThere() {
    return page.hasFile(page.files.savedGame);
  }

  // Without storage nothing can be saved, and the page has said so.
  async function holdAtStart(storageProblem) {
    if (storageProblem) return;
    try {
      answer = (await hold.take(hold.tellGoneMs)) ? HELD : HELD_ELSEWHERE;
      if (answer === HELD_ELSEWHERE)
        page.tellStorage('game', 'Another game is being played here: this one is not saved.');
    } catch (error) {
      answer = NOBODY_CAN_TELL;
    }
  }

  // Whether this tab's game keeps the saved game: asked as the game starts, once the files'
  // names are known. Where there is none to offer, the hold waits for the first save point.
  function holdsSavedGame() {
    if (hold.held && !savedGameThere()) hold.release();
    return answer;
  }

  // The beginning of a change of the saved game's files: "" once it may be made, else why not.
  // A tab that holds nothing takes the hold if nobody has it, but leaves a saved game it finds
  // there to the next start, which offers it.
  async function beginGameSave() {
    let takenNow = true;
    try {
      takenNow = !(await hold.check());
    } catch (error) {
      return page.storageWords(error);
    }
    if (takenNow) {
      try {
        if (!(await hold.take(0))) return ANOTHER_TAB;
      } catch (error) {
        return page.storageWords(error);
      }
    }
    const refused = await page.beginChange();
    if (refused) {
      if (takenNow) hold.release();
      return refused;
    }
    if (takenNow && savedGameThere()) {
      await page.endChange();
      hold.release();
      return ANOTHER_GAME;
    }
    return '';
  }

  // "" once the saved game's files are stored, else why not.
  function endGameSave() {
    return page.endChange();
  }

  // Whether this tab's game is saved in the storage, to be carried on at the next start.
  function savedGameStored() {
    return answer === HELD && page.isStored(page.files.savedGame);
  }

  page.watch('changeEnded', () => {
    if (hold.held && !savedGameThere()) hold.release();
  });
  page.watch('gameOver', () => hold.release());

  Module.preRun = (Module.preRun || []).concat(() => {
    addRunDependency('saved-game');
    page.recordsAtStart().then(holdAtStart).finally(() => removeRunDependency('saved-game'));
  });

  return { holdsSavedGame, beginGameSave, endGameSave, savedGameStored };
});
