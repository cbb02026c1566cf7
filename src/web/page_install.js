// The page as an app, built into turfdash.js after page.js: the service worker that keeps the
// site for play without a network, storage the browser keeps for the records, and full screen.
var TurfDashInstall = (function() {
  const storageNote = document.getElementById('storage');
  const fullScreenButton = document.getElementById('full-screen');

  function keepSiteOffline() {
    // A sandboxed frame has no service worker: it throws at the very mention of one.
    if (!('serviceWorker' in navigator) || window.origin === 'null') return;
    // After the page has loaded, so that the worker's copies do not hold up the game's start.
    const register = () => navigator.serviceWorker.register('sw.js').catch(
        (error) => { console.info('TurfDash will need the network next time: ' + error.message); });
    if (document.readyState === 'complete')
      register();
    else
      window.addEventListener('load', register, { once: true });
  }

  // Without persistent storage the browser may clear the records when space runs short.
  function showStorage(kept) {
    TurfDashPage.tellStorage(
        'kept',
        kept ? 'Records: this browser keeps them for good.' :
               'Records: this browser may clear them when space runs short; download them to keep them.');
    storageNote.dataset.persisted = String(kept);
  }

  async function askToKeepRecords() {
    if (!navigator.storage || !navigator.storage.persist) {
      showStorage(false);
      return;
    }
    try {
      showStorage((await navigator.storage.persisted()) || (await navigator.storage.persist()));
    } catch (error) {
      showStorage(false);
    }
  }

  function showFullScreen() {
    const full = document.fullscreenElement !== null;
    fullScreenButton.textContent = full ? 'Leave full screen' : 'Full screen';
    fullScreenButton.setAttribute('aria-pressed', String(full));
  }

  function toggleFullScreen() {
    const done = document.fullscreenElement ? document.exitFullscreen() :
                                              document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    done.catch((error) => TurfDashPage.say('Full screen is not available here: ' + error.message));
  }

  keepSiteOffline();
  askToKeepRecords();
  if (document.fullscreenEnabled) {
    fullScreenButton.addEventListener('click', toggleFullScreen);
    document.addEventListener('fullscreenchange', showFullScreen);
    showFullScreen();
  } else {
    fullScreenButton.hidden = true;
  }

  return { askToKeepRecords };
})();
