// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's speaker in Kibo's page: one square wave whose frequency and gain
// follow the program's speaker (src/host/web/page.h, tone), scheduled on the
// audio clock. Browsers keep a page silent until a first key or tap: the
// audio is made then, and the tone sounding at that moment starts at once.
'use strict';

const kiboSound = (() => {
  const LEAD_S = 0.05;       // room for the audio thread's buffers
  const GAIN = 0.12;         // a speaker, not an alarm
  const REST_AFTER_MS = 3000;  // silent this long, the audio clock stops
  let ctx = null, osc = null, gain = null;
  let anchored = false, anchorAudio = 0, anchorHost = 0;
  let rest = 0, gestured = false, hz = 0;

  function make() {
    const Context = self.AudioContext || self.webkitAudioContext;
    if (!Context) return false;
    ctx = new Context();
    osc = ctx.createOscillator();
    osc.type = 'square';
    gain = ctx.createGain();
    gain.gain.value = 0;
    osc.connect(gain).connect(ctx.destination);
    osc.start();
    return true;
  }
  function wakeAudio() {
    if (ctx.state !== 'running' && gestured) {
      anchored = false;
      ctx.resume().catch(() => {});
    }
  }
  return {
    // A key or a tap: the browser lets the sound start from here on. The
    // audio is made only now (making it takes the browser tens of
    // milliseconds, and before a gesture it would stay silent anyway),
    // and the tone sounding now starts at once.
    gesture(muted) {
      if (gestured || muted) return;
      gestured = true;
      if (hz > 0) this.tone(hz, performance.now(), muted);
    },
    // Each change is heard as far after the one before as it was made, so
    // notes keep their lengths; where the clocks drift apart it moves
    // just enough to stay in step.
    tone(newHz, atMs, muted) {
      hz = newHz;
      if (muted || !gestured) return;
      if (!ctx && (newHz === 0 || !make())) return;
      clearTimeout(rest);
      if (newHz > 0) wakeAudio();
      const now = ctx.currentTime;
      let t = anchorAudio + (atMs - anchorHost) / 1000;
      if (!anchored) t = now + LEAD_S;
      t = Math.min(Math.max(t, now), now + 2 * LEAD_S);
      anchored = true;
      anchorAudio = t;
      anchorHost = atMs;
      if (newHz > 0) osc.frequency.setValueAtTime(newHz, t);
      gain.gain.setValueAtTime(newHz > 0 ? GAIN : 0, t);
      if (newHz === 0) {
        rest = setTimeout(() => {
          if (hz === 0 && ctx.state === 'running') ctx.suspend().catch(() => {});
        }, REST_AFTER_MS);
      }
    },
  };
})();
