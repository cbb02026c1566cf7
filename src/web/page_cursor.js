// The text cursor's blink, built into turfdash.js after page.js. It blinks once a second while
// the player types, and rests, shown, a few seconds after the last key or move: a page waiting
// for the player then draws nothing at all.
var TurfDashCursor = (function() {
  const BLINK_MS = 1000;
  const REST_AFTER_MS = 5000;
  const mark = document.getElementById('cursor');
  let timer = null;
  let lastActive = 0;
  let blinks = 0;

  function stop() {
    clearTimeout(timer);
    timer = null;
    mark.classList.remove('off');
  }

  function blink() {
    if (mark.hidden || document.hidden || performance.now() - lastActive >= REST_AFTER_MS) {
      stop();
      return;
    }
    mark.classList.toggle('off');
    blinks += 1;
    timer = setTimeout(blink, BLINK_MS);
  }

  // A key or a move shows the cursor at once and starts its blink again.
  function wake() {
    lastActive = performance.now();
    stop();
    if (!mark.hidden && !document.hidden) timer = setTimeout(blink, BLINK_MS);
  }

  TurfDashPage.watch('cursor', wake);
  TurfDashPage.watch('key', wake);
  TurfDashPage.watch('gameOver', stop);
  document.addEventListener('visibilitychange', wake);

  // For the tests: whether a blink is due, and how many there have been.
  function status() {
    return { blinking: timer !== null, blinks, shown: !mark.hidden && !mark.classList.contains('off') };
  }

  return { status };
})();
