// The page's controls by keyboard, built into turfdash.js after page.js. Every key but F6 is the
// game's while it has the keys (Tab included, as the terminal gives it): F6 takes the keys to the
// controls beside the screen, where Tab moves between them (from the last back to the first), and
// F6 or Esc gives them back. The keys never rest on the page itself.
var TurfDashFocus = (function() {
  const SWITCH_KEY = 'F6';
  const keyboard = document.getElementById('keyboard');
  const controls = document.getElementById('controls');

  // Those shown: not hidden, nor in About while it is closed.
  function shownControls() {
    return [...controls.querySelectorAll('button, summary, a[href], [tabindex="0"]')].filter(
        (control) => !control.hidden && control.getClientRects().length > 0 &&
            !control.closest('details:not([open]) > :not(summary)'));
  }

  // Tab past the last control comes round to the first, Shift+Tab before the first to the last.
  function wrapTab(event) {
    const shown = shownControls();
    const at = shown.indexOf(event.target);
    const next =
        event.shiftKey ? (at === 0 ? shown[shown.length - 1] : null) : (at === shown.length - 1 ? shown[0] : null);
    if (!next) return;
    event.preventDefault();
    next.focus();
  }

  function inControls(element) {
    return element instanceof Element && controls.contains(element);
  }

  // Ahead of page_keys.js's own handler, which would hand the key to the game.
  function onKeyDown(event) {
    if (document.activeElement === document.body) TurfDashPage.focusKeyboard();
    const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
    if (event.key === 'Tab' && plain && inControls(event.target)) wrapTab(event);
    const switching = event.key === SWITCH_KEY && plain;
    const leaving = event.key === 'Escape' && inControls(event.target);
    if (!switching && !leaving) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (switching && !inControls(document.activeElement)) {
      const control = shownControls()[0];
      if (control) control.focus();
    } else {
      TurfDashPage.focusKeyboard();
    }
  }

  window.addEventListener('keydown', onKeyDown, true);
  keyboard.setAttribute('aria-describedby', 'page-keys');
})();
