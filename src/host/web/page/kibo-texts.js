// SPDX-License-Identifier: GPL-3.0-or-later
// What Kibo's page says, in each language of the page (the program's own
// words are the language set's): its buttons, its notices, and what an
// import or export gives.
'use strict';

const kiboTexts = {
  en: {
    fullscreen: 'Full screen', export: 'Export stories', import: 'Import stories',
    otherTab: 'Kibo is open in another tab. Use that one, or close it and reload this page.',
    noWasm: 'This browser cannot run Kibo (it has no WebAssembly). The stories kept here can still be exported.',
    noLibrary: 'This browser keeps no stories for Kibo here (IndexedDB is not available, as in some private windows), so Kibo cannot start.',
    ended: 'Kibo has ended.', stopped: 'Kibo stopped: ', restart: 'Start Kibo again',
    exported: (n) => (n === 1 ? '1 story exported.' : n + ' stories exported.'),
    imported: (n) => (n === 0 ? 'Those stories are in the library already.' : n === 1 ? '1 story imported.' : n + ' stories imported.'),
    notSaved: 'The stories could not be stored; nothing was imported.',
    loading: 'Kibo is starting...',
    fault: {
      name: (f) => f + ' is not a story: a story is a file called TITLE.KBO. Nothing was imported.',
      path: (f) => f + ' is in a folder of the zip, not a story of its own. Nothing was imported.',
      size: (f) => f + ' is too big to be a story. Nothing was imported.',
      zip: (f) => f + ' is not a zip file. Nothing was imported.',
      taken: (f) => 'There is another story called ' + f + ' in the library already. Nothing was imported.',
      full: () => 'The library holds 50 stories, and these would make more. Nothing was imported.',
      empty: () => 'There were no stories in what was chosen. Nothing was imported.',
    },
  },
  es: {
    fullscreen: 'Pantalla completa', export: 'Exportar cuentos', import: 'Importar cuentos',
    otherTab: 'Kibo está abierto en otra pestaña. Usa esa, o ciérrala y vuelve a cargar esta página.',
    noWasm: 'Este navegador no puede usar Kibo (no tiene WebAssembly). Los cuentos guardados aquí se pueden exportar.',
    noLibrary: 'Este navegador no guarda cuentos de Kibo aquí (no tiene IndexedDB, como algunas ventanas privadas), así que Kibo no puede empezar.',
    ended: 'Kibo ha terminado.', stopped: 'Kibo se ha parado: ', restart: 'Volver a empezar Kibo',
    exported: (n) => (n === 1 ? '1 cuento exportado.' : n + ' cuentos exportados.'),
    imported: (n) => (n === 0 ? 'Esos cuentos ya están en la biblioteca.' : n === 1 ? '1 cuento importado.' : n + ' cuentos importados.'),
    notSaved: 'No se pudieron guardar los cuentos; no se ha importado nada.',
    loading: 'Kibo está empezando...',
    fault: {
      name: (f) => f + ' no es un cuento: un cuento es un archivo TITULO.KBO. No se ha importado nada.',
      path: (f) => f + ' está en una carpeta del zip, no es un cuento. No se ha importado nada.',
      size: (f) => f + ' es demasiado grande para ser un cuento. No se ha importado nada.',
      zip: (f) => f + ' no es un archivo zip. No se ha importado nada.',
      taken: (f) => 'Ya hay otro cuento llamado ' + f + ' en la biblioteca. No se ha importado nada.',
      full: () => 'La biblioteca tiene sitio para 50 cuentos, y con estos serían más. No se ha importado nada.',
      empty: () => 'No había cuentos en lo elegido. No se ha importado nada.',
    },
  },
};
