// The key bar of a touch screen, built into turfdash.js after page.js (page.js types its keys):
// its last button brings up the phone's keyboard, for names.
var TurfDashKeyBar = (function() {
  const keyboard = document.getElementById('keyboard');
  const button = document.getElementById('show-keyboard');
  button.addEventListener('pointerdown', (event) => event.preventDefault());
  button.addEventListener('click', () => {
    // A phone shows its keyboard for an input focused in answer to a tap; one already focused
    // is focused afresh.
    keyboard.blur();
    TurfDashPage.focusKeyboard();
  });
})();
