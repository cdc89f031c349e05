// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's sheets in Kibo's page: each sheet the program's printer gives
// (its ink, one byte a pixel) becomes a picture in #printout, shown only
// when the page is printed, and at the end of a job the page asks the
// browser to print, so that the family's printer or "Save as PDF" takes it.
'use strict';

const kiboPrintout = (() => {
  const page = {printed: 0};
  let sheets = [];
  let printUrls = [];
  page.sheet = (ink, width, height, dpi, a4, inkRgb) => {
    const INK = [inkRgb >> 16, (inkRgb >> 8) & 0xFF, inkRgb & 0xFF];
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    const cx = c.getContext('2d', {alpha: false});
    const img = cx.createImageData(width, height);
    const d = img.data;
    for (let i = 0, j = 0; i < ink.length; ++i, j += 4) {
      const a = ink[i];
      d[j] = 255 - ((255 - INK[0]) * a) / 255;
      d[j + 1] = 255 - ((255 - INK[1]) * a) / 255;
      d[j + 2] = 255 - ((255 - INK[2]) * a) / 255;
      d[j + 3] = 255;
    }
    cx.putImageData(img, 0, 0);
    const size = {width: width / dpi + 'in', height: height / dpi + 'in', a4};
    sheets.push(new Promise((resolve) => c.toBlob((blob) => resolve({blob, size}), 'image/png')));
  };
  page.jobDone = async (count) => {
    const job = sheets;
    sheets = [];
    if (count === 0) return;
    const made = await Promise.all(job);
    const printout = document.getElementById('printout');
    for (const url of printUrls) URL.revokeObjectURL(url);
    printUrls = [];
    printout.replaceChildren();
    const loads = [];
    for (const {blob, size} of made) {
      const img = document.createElement('img');
      img.alt = '';
      img.style.width = size.width;
      img.style.height = size.height;
      const url = URL.createObjectURL(blob);
      printUrls.push(url);
      img.src = url;
      loads.push(img.decode().catch(() => {}));
      printout.appendChild(img);
    }
    document.getElementById('paper').textContent = '@page { size: ' + (made[0].size.a4 ? 'A4' : 'letter') + '; margin: 0; }';
    await Promise.all(loads);
    ++page.printed;
    window.print();
  };
  return page;
})();
