// The sound, built into turfdash.js after page.js: the notes WebSound (web_sound.cpp) plays, as
// square waves through Web Audio one after another, and the switch beside the screen that turns
// them off, which the browser remembers.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  const SOUND_SETTING = 'turfdash-sound';
  // The square waves' loudness.
  const VOLUME = 0.12;
  // The audio context runs only while a note is due: a running one costs the browser's audio
  // service a few points of a core even in silence, so it is suspended once the last note has
  // sounded and resumed for the next.
  const AUDIO_REST_MS = 250;

  const soundButton = document.getElementById('sound');
  let audio = null;
  let volume = null;
  let nextStart = 0;
  let restTimer = null;
  let soundOn = page.storedSetting('localStorage', SOUND_SETTING) !== 'off';

  // Browsers let a page make sound only after the player has pressed a key or touched it.
  function startSound() {
    if (!soundOn || audio !== null) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    volume = audio.createGain();
    volume.gain.value = VOLUME;
    volume.connect(audio.destination);
    restAudioWhenSilent();
  }

  // Suspends the audio once every note handed to it has sounded; checks again if one is still due.
  function restAudioWhenSilent() {
    clearTimeout(restTimer);
    const left = Math.max(0, nextStart - audio.currentTime);
    restTimer = setTimeout(() => {
      restTimer = null;
      if (audio.state !== 'running') return;
      if (audio.currentTime < nextStart) {
        restAudioWhenSilent();
      } else {
        audio.suspend();
      }
    }, left * 1000 + AUDIO_REST_MS);
  }

  function playNote(frequency, seconds, soundingSeconds) {
    if (!soundOn || audio === null || document.hidden) return;
    // Once awake, it is put to sleep again after the notes due by then.
    if (audio.state === 'suspended') audio.resume().then(restAudioWhenSilent, () => {});
    const start = Math.max(audio.currentTime, nextStart);
    nextStart = start + seconds;
    restAudioWhenSilent();
    if (frequency <= 0 || soundingSeconds <= 0) return;
    const tone = audio.createOscillator();
    tone.type = 'square';
    tone.frequency.value = frequency;
    tone.connect(volume);
    tone.start(start);
    tone.stop(start + soundingSeconds);
  }

  // A hidden page makes no sound; it plays the notes that come after it is shown again.
  function onVisibilityChange() {
    if (!document.hidden) return;
    if (audio !== null && audio.state === 'running') audio.suspend();
    nextStart = 0;
  }

  function showSoundSetting() {
    soundButton.textContent = soundOn ? 'Sound: on' : 'Sound: off';
    soundButton.setAttribute('aria-pressed', String(soundOn));
  }

  function toggleSound() {
    soundOn = !soundOn;
    page.storeSetting('localStorage', SOUND_SETTING, soundOn ? 'on' : 'off');
    showSoundSetting();
    if (soundOn) {
      startSound();
    } else if (audio !== null) {
      clearTimeout(restTimer);
      audio.suspend();
      nextStart = 0;
    }
  }

  showSoundSetting();
  // Any key or touch on the page may be the one the browser waits for.
  window.addEventListener('keydown', startSound);
  window.addEventListener('pointerdown', startSound);
  document.addEventListener('visibilitychange', onVisibilityChange);
  soundButton.addEventListener('click', toggleSound);
  page.addStatus(() => ({ audio: audio === null ? null : audio.state }));

  return { playNote };
});
