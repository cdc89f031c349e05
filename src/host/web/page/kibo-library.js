// SPDX-License-Identifier: GPL-3.0-or-later
// Kibo's library in the browser: the stories in IndexedDB, each under its
// file's name (TITLE.KBO) with its file's bytes, shared by every language of
// the page as the native programs share one folder; and export and import
// of them as a zip of TITLE.KBO files (fflate, loaded when first needed).
'use strict';

const kiboLibrary = (() => {
  const DB_NAME = 'kibo';
  const DB_VERSION = 1;
  // The story folder, and the recovery folder for stories that could not be saved.
  const STORES = ['stories', 'recovered'];

  // What the program takes for a story: a DOS name with the extension KBO
  // (1 to 8 of the characters DOS takes in a name) of fewer bytes than its
  // story buffer (7000h) holds, since a file that fills the buffer is too big
  // to open; and the library holds 50 of them (more, and NEW says it is full).
  const STORY_NAME = /^[A-Z0-9!#$%&'()\-@^_`{}~]{1,8}\.KBO$/;
  const MOST_STORIES = 50;
  const STORY_BUFFER_BYTES = 0x7000;
  const ZIP_NAME = 'kibo-stories.zip';

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function done(tx) {
    return new Promise((resolve, reject) => {
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error || new Error('aborted'));
    });
  }

  function open() {
    if (!self.indexedDB) return Promise.reject(new Error('no IndexedDB'));
    const r = indexedDB.open(DB_NAME, DB_VERSION);
    r.onupgradeneeded = () => {
      for (const s of STORES) if (!r.result.objectStoreNames.contains(s)) r.result.createObjectStore(s);
    };
    return request(r);
  }

  // Every file of a store as [name, bytes], in name order.
  async function all(db, store) {
    const tx = db.transaction(store, 'readonly');
    const os = tx.objectStore(store);
    const [names, values] = await Promise.all([request(os.getAllKeys()), request(os.getAll())]);
    return names.map((name, i) => [name, new Uint8Array(values[i])]);
  }

  // A change to a store; returns once it is in IndexedDB (the transaction
  // has committed).
  async function change(db, store, act) {
    const tx = db.transaction(store, 'readwrite', {durability: 'strict'});
    act(tx.objectStore(store));
    if (tx.commit) tx.commit();
    await done(tx);
  }
  const put = (db, store, name, bytes) => change(db, store, (os) => os.put(bytes, name));
  const remove = (db, store, name) => change(db, store, (os) => os.delete(name));

  let zipLibrary = null;
  function zip() {
    if (!zipLibrary) {
      zipLibrary = new Promise((resolve, reject) => {
        const s = document.createElement('script');
        s.src = document.documentElement.dataset.root + 'fflate.js';
        s.onload = () => resolve(self.fflate);
        s.onerror = () => reject(new Error('the zip library did not load'));
        document.head.appendChild(s);
      });
    }
    return zipLibrary;
  }

  // The copies of stories that could not be saved go in a folder of the zip.
  const RECOVERED_FOLDER = 'recovered/';

  // A zip of every story (and of the recovery copies), offered as a download.
  async function exportAll(db) {
    const stories = await all(db, 'stories');
    const recovered = await all(db, 'recovered');
    const fflate = await zip();
    const files = {};
    for (const [name, bytes] of stories) files[name] = [bytes, {level: 9, mtime: new Date()}];
    for (const [name, bytes] of recovered) files[RECOVERED_FOLDER + name] = [bytes, {level: 9, mtime: new Date()}];
    const blob = new Blob([fflate.zipSync(files)], {type: 'application/zip'});
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = ZIP_NAME;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    return stories.length;
  }

  // Why a name cannot be a story, or null.
  function nameFault(name) {
    if (/[\\/]/.test(name) || name === '.' || name === '..') return 'path';
    if (!STORY_NAME.test(name.toUpperCase())) return 'name';
    return null;
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // The stories of the chosen files (.KBO files and zips of them), checked
  // before anything is stored: one fault and nothing is imported. A story
  // already in the library with the same bytes is left as it is; one of
  // the same name with other bytes is a fault, since it would replace a
  // story. Gives {stories: [[name, bytes]...]} or {fault, name}.
  async function read(db, fileList) {
    const found = [];
    for (const file of fileList) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (!/\.zip$/i.test(file.name)) {
        found.push([file.name, bytes]);
        continue;
      }
      const fflate = await zip();
      let entries;
      try {
        entries = fflate.unzipSync(bytes);
      } catch (e) {
        return {fault: 'zip', name: file.name};
      }
      for (const [name, content] of Object.entries(entries)) {
        if (name.endsWith('/') && content.length === 0) continue;  // a folder entry
        if (name.startsWith(RECOVERED_FOLDER) && !name.includes('..')) continue;  // an export's recovery copies
        found.push([name, content]);
      }
    }
    if (found.length === 0) return {fault: 'empty', name: ''};
    const stored = new Map(await all(db, 'stories'));
    const stories = new Map();
    for (const [given, bytes] of found) {
      const fault = nameFault(given);
      if (fault) return {fault, name: given};
      const name = given.toUpperCase();
      if (bytes.length >= STORY_BUFFER_BYTES) return {fault: 'size', name: given};
      const other = stories.get(name) || stored.get(name);
      if (other && !sameBytes(other, bytes)) return {fault: 'taken', name};
      if (!stored.has(name)) stories.set(name, bytes);
    }
    if (stored.size + stories.size > MOST_STORIES) return {fault: 'full', name: ''};
    return {stories: [...stories]};
  }

  return {open, all, put, remove, exportAll, read, STORES};
})();
