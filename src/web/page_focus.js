// The page's controls by keyboard, built into turfdash.js after page.js. Every key but F6 is the
// game's while it has the keys (Tab included, as the terminal gives it): F6 takes the keys to the
// controls beside the screen, where Tab moves between them, and F6 or Esc gives them back.
var TurfDashFocus = (function() {
  const SWITCH_KEY = 'F6';
  const keyboard = document.getElementById('keyboard');
  const controls = document.getElementById('controls');

  function firstControl() {
    return [...controls.querySelectorAll('button, summary, a[href]')].find(
        (control) => !control.hidden && control.getClientRects().length > 0);
  }

  function inControls(element) {
    return element instanceof Element && controls.contains(element);
  }

  // Ahead of page_keys.js's own handler, which would hand the key to the game.
  function onKeyDown(event) {
    const switching = event.key === SWITCH_KEY && !event.ctrlKey && !event.altKey && !event.metaKey;
    const leaving = event.key === 'Escape' && inControls(event.target);
    if (!switching && !leaving) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (switching && !inControls(document.activeElement)) {
      const control = firstControl();
      if (control) control.focus();
    } else {
      TurfDashPage.focusKeyboard();
    }
  }

  window.addEventListener('keydown', onKeyDown, true);
  keyboard.setAttribute('aria-describedby', 'page-keys');
})();
