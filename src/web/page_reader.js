// The game for a screen reader, built into turfdash.js after page.js. WebBackend (web_backend.cpp)
// hands the page each line the game writes, once, as the game writes it, and the words it tells
// of what the screen shows only as a picture (a race as it runs): a polite live region hears both
// in the order they come. A question names the hidden input that takes the keys for as long as it
// is being answered; the answer typed so far (F8) and the last line (F9, or the button beside the
// screen) are said again on demand. The screen's rows are read from a copy of their words, one
// block a row: the drawn screen, its blank rows and its pictures are left out of the tree.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  // Lines kept in the live region: older ones are taken out as new ones come.
  const KEPT_LINES = 30;
  const ANSWER_KEY = 'F8';
  const LAST_LINE_KEY = 'F9';

  const spoken = document.getElementById('spoken');
  const saidAgain = document.getElementById('said-again');
  const keyboard = document.getElementById('keyboard');
  const screenText = document.getElementById('screen-text');
  const KEYBOARD_LABEL = keyboard.getAttribute('aria-label');

  const hasWords = (text) => /[A-Za-z0-9]/.test(text);
  // A line as it is read: without its runs of a border's glyph (the title's asterisks, rules,
  // box lines and blocks), and with one blank between words however far apart the screen sets them.
  const readable = (text) => text.replace(/([*=_~#\-\u2500-\u259f])\1{3,}/g, ' ').replace(/\s+/g, ' ').trim();

  let lastLine = '';
  let question = null;  // the question being answered, while it is
  let typed = '';

  function say(text) {
    const line = readable(text);
    if (!hasWords(line)) return;
    const item = document.createElement('p');
    item.textContent = line;
    spoken.appendChild(item);
    while (spoken.childElementCount > KEPT_LINES) spoken.firstElementChild.remove();
    lastLine = line;
  }

  // A piece of what the game writes: a whole line (a text wrapped over rows comes as one); or a
  // prompt (`endsLine` false) and then the echo of its answer, `rubbedOut` characters taken back
  // before `text`, until the line ends.
  function hear(text, rubbedOut, endsLine) {
    if (question !== null) {
      typed = typed.slice(0, Math.max(0, typed.length - rubbedOut)) + text;
      if (endsLine) answered();
    } else if (!endsLine) {
      // A prompt with no words of its own ("? ") asks what the line before it says.
      const prompt = readable(text);
      say(text);
      ask(hasWords(prompt) ? prompt : lastLine);
    } else {
      say(text);
    }
  }

  function ask(text) {
    question = text;
    typed = '';
    keyboard.setAttribute('aria-label', text ? KEYBOARD_LABEL + ': ' + text : KEYBOARD_LABEL);
  }

  function answered() {
    question = null;
    typed = '';
    keyboard.setAttribute('aria-label', KEYBOARD_LABEL);
  }

  // Said at once, apart from the game's lines; a fresh node each time, so the same words twice
  // are heard twice.
  function sayAgain(text) {
    const item = document.createElement('p');
    item.textContent = text;
    saidAgain.replaceChildren(item);
  }

  function sayAnswer() {
    if (question === null) {
      sayAgain('No question is waiting for an answer.');
    } else {
      sayAgain(typed.trim() === '' ? question + ' Nothing typed yet.' : question + ' ' + typed);
    }
  }

  function sayLastLine() {
    sayAgain(lastLine || 'Nothing has been said yet.');
  }

  // Ahead of the game's own handler (page_keys.js): these keys are the page's.
  function onKeyDown(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const saying = event.key === ANSWER_KEY ? sayAnswer : event.key === LAST_LINE_KEY ? sayLastLine : null;
    if (!saying) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    saying();
  }

  // --- The screen's words, a block a row; a row with no letter or digit is not in the tree -----
  const rowBlocks = [];
  for (let r = 0; r < page.ROWS; ++r) {
    const block = document.createElement('p');
    block.hidden = true;
    rowBlocks.push(block);
  }
  screenText.replaceChildren(...rowBlocks);

  function showRows(rows) {
    for (const r of rows) {
      const text = readable(page.rowText(r));
      const block = rowBlocks[r];
      if (block.textContent !== text) block.textContent = text;
      block.hidden = !hasWords(text);
    }
  }

  page.watch('rowsWritten', showRows);
  window.addEventListener('keydown', onKeyDown, true);
  document.getElementById('last-line').addEventListener('click', sayLastLine);

  return { hear, tell: say };
});
