// The record files' controls beside the screen, built into turfdash.js after page_saved_game.js:
// each record file downloads as it is stored, and files the player loads go where the game
// (turfdash_record_file_for in main.cpp) says they belong, then a new game starts with them.
var TurfDashRecordFiles = (function() {
  'use strict';

  const page = TurfDashPage;
  // What a load has done, said again by the page that starts after it.
  const LOADED_NOTE = 'turfdash-loaded';
  // How long a download's link outlives its click.
  const DOWNLOAD_LINK_MS = 10000;

  function download(name) {
    let bytes;
    try {
      bytes = FS.readFile(page.RECORDS + '/' + name);
    } catch (error) {
      page.say('There is no ' + name + ' yet: the game writes it at the end of the first game.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), DOWNLOAD_LINK_MS);
  }

  // Asks the game which record file the file at `file` is. The game sleeps in a wait meanwhile,
  // so its function is called straight, not through ccall (which would take it for the wait).
  function recordFileFor(file) {
    const stack = stackSave();
    try {
      return UTF8ToString(_turfdash_record_file_for(allocateUTF8OnStack(file)));
    } finally {
      stackRestore(stack);
    }
  }

  // Each file goes where its contents say it belongs; a file that is neither record file as the
  // game writes it is refused, and the records stored here stay as they were. The loaded files
  // join the folder as the storage holds it now, under the records' lock, and only they are
  // stored: what other tabs stored meanwhile stays. Loaded records take effect at start-up, so
  // the page starts a new game with them.
  async function loadFiles(files) {
    const taken = [];
    const refused = [];
    for (const file of files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const upload = '/tmp/upload';
      FS.writeFile(upload, bytes);
      const name = recordFileFor(upload);
      FS.unlink(upload);
      if (name)
        taken.push({ file: file.name, name, bytes });
      else
        refused.push(file.name);
    }
    if (refused.length > 0) {
      page.say(
          'Not loaded: ' + refused.join(', ') + ' (not a TurfDash hall of fame or roll of honour). ' +
          'The records stored here are kept.');
    }
    if (taken.length === 0) return;
    const busy = await page.beginChange();
    if (busy) {
      page.say('The loaded records were not stored: ' + busy + '. The records stored here are kept.');
      return;
    }
    for (const file of taken) FS.writeFile(page.RECORDS + '/' + file.name, file.bytes);
    const problem = await page.endChange();
    if (problem) {
      page.say('The loaded records could not be stored: ' + problem + '.');
      return;
    }
    const loaded = taken.map(({ file, name }) => (file === name ? name : file + ' as ' + name));
    page.storeSetting(
        'sessionStorage', LOADED_NOTE,
        'Loaded ' + loaded.join(', ') + '. A new game starts with them.' +
            (refused.length > 0 ? ' Not loaded: ' + refused.join(', ') + '.' : ''));
    location.reload();
  }

  const note = page.storedSetting('sessionStorage', LOADED_NOTE);
  if (note) {
    page.storeSetting('sessionStorage', LOADED_NOTE, null);
    // Said until the player's first key to the new game.
    page.watch('key', page.sayFor(note));
  }
  for (const button of document.querySelectorAll('[data-record]')) {
    button.addEventListener('click', () => download(page.files[button.dataset.record]));
  }
  const picker = document.getElementById('load');
  document.getElementById('load-button').addEventListener('click', () => {
    if (page.inGame() &&
        !confirm('Loading record files starts a new game: the game under way will be lost. Load them?'))
      return;
    picker.click();
  });
  picker.addEventListener('change', () => {
    loadFiles([
      ...picker.files
    ]).catch(() => page.say('The files could not be read: the browser did not hand them over.'));
    picker.value = '';
  });
})();
