// The web page in headless Chromium against the headless machine: the same pictures, the
// same tones, the keys and clicks a player gives.
//   CARDOVAN_PAGE    the folder with index.html, index.js and index.wasm
//   CARDOVAN_SCRIPT  the scripted-run tool (cardovan-script)
//   CARDOVAN_WEB_SHOTS  where pictures of a failed comparison go (default: a temporary folder)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import { PALETTE, canvasColours, launchBrowser, openPage, servePage, waitForGame } from './browser.mjs';
import { runHeadless } from './headless.mjs';
import { recordAudio, tonesFromLog } from './tones.mjs';

const pageDir = process.env.CARDOVAN_PAGE;
if (!pageDir) throw new Error('CARDOVAN_PAGE must name the folder of the built page');
const shotsDir = process.env.CARDOVAN_WEB_SHOTS || mkdtempSync(path.join(tmpdir(), 'cardovan-web-shots-'));

// Buttons on the 640 x 480 screen, inside their faces.
const SOUND_BUTTON = [187, 395];
const DEAL_BUTTON = [490, 185];

let server;
let browser;
let closeBrowser;

before(async () => {
  server = await servePage(pageDir);
  ({ browser, close: closeBrowser } = await launchBrowser());
});

after(async () => {
  await closeBrowser?.();
  server?.stop();
});

function savePicture(colours, file) {
  const png = new PNG({ width: 640, height: 480 });
  for (let i = 0; i < colours.length; i++) {
    const rgb = PALETTE[colours[i]];
    png.data[i * 4] = rgb >> 16;
    png.data[i * 4 + 1] = (rgb >> 8) & 0xff;
    png.data[i * 4 + 2] = rgb & 0xff;
    png.data[i * 4 + 3] = 0xff;
  }
  mkdirSync(shotsDir, { recursive: true });
  writeFileSync(file, PNG.sync.write(png));
}

function assertSamePicture(actual, expected, name) {
  let differing = 0;
  let first = null;
  for (let i = 0; i < expected.length; i++) {
    if (actual[i] !== expected[i]) {
      if (first === null) first = i;
      differing++;
    }
  }
  if (differing === 0) return;
  savePicture(actual, path.join(shotsDir, `${name}-page.png`));
  savePicture(expected, path.join(shotsDir, `${name}-headless.png`));
  const x = first % 640;
  const y = Math.floor(first / 640);
  assert.fail(`${name}: ${differing} pixels differ, the first at ${x},${y} (page ${actual[first]}, ` +
              `headless ${expected[first]}); pictures in ${shotsDir}`);
}

async function press(page, key) {
  await page.keyboard.press(key);
  await waitForGame(page);
}

// A point of the 640 x 480 screen in page coordinates, at the middle of its pixel.
async function pageSpot(page, [x, y]) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = rect.width / 640;
  return { x: rect.left + (x + 0.5) * scale, y: rect.top + (y + 0.5) * scale, scale, rect };
}

test('at start-up the canvas holds the headless picture, and nothing comes from elsewhere', async () => {
  const expected = runHeadless(['shot']).pictures[0];
  const { page, requests, errors } = await openPage(browser, `${server.url}index.html`);
  try {
    assertSamePicture(await canvasColours(page), expected, 'startup');
    assert.deepEqual(errors, []);
    const origin = new URL(server.url).origin;
    // data: addresses are the page's own contents (its WebAssembly), fetched from itself.
    const fetched = requests.filter((url) => !url.startsWith('data:'));
    for (const url of fetched) assert.equal(new URL(url).origin, origin, `asked for ${url}`);
    assert.deepEqual(fetched, [`${server.url}index.html`]);
  } finally {
    await page.close();
  }
});

test('the page plays from its own file, without a server', async () => {
  const expected = runHeadless(['key Enter', 'shot']).pictures[0];
  const { page, errors } = await openPage(browser, pathToFileURL(path.join(pageDir, 'index.html')).href);
  try {
    await press(page, 'Enter');
    assertSamePicture(await canvasColours(page), expected, 'from-file');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('Enter closes the About window as on the headless machine; Alt+Enter is no Enter', async () => {
  const { pictures } = runHeadless(['shot', 'key Enter', 'shot']);
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await waitForGame(page);
    assertSamePicture(await canvasColours(page), pictures[0], 'alt-enter');
    await press(page, 'Enter');
    assertSamePicture(await canvasColours(page), pictures[1], 'after-enter');
  } finally {
    await page.close();
  }
});

test('a page smaller than the screen shows it at 1x, never shrunk', async () => {
  const { page } = await openPage(browser, `${server.url}index.html`, { width: 500, height: 400 });
  try {
    const spot = await pageSpot(page, SOUND_BUTTON);
    assert.equal(spot.scale, 1, 'the screen keeps its own size');
    assert.equal(spot.rect.left, 0);
    assert.equal(spot.rect.top, 0);
  } finally {
    await page.close();
  }
});

test('a click on a button at 2x page scale runs its command with one 30 ms click', async () => {
  const headless = runHeadless(['key Enter', 'tones', `click ${SOUND_BUTTON.join(' ')}`, 'shot', 'tones']);
  const expectedTones = headless.lines.at(-1);
  assert.equal(expectedTones, '200/30');
  const { page } = await openPage(browser, `${server.url}index.html`,
                                  { width: 1400, height: 1000, beforeLoad: recordAudio });
  try {
    const contexts = () => page.evaluate(() => window.cardovanAudioLog.filter((e) => e.what === 'context').length);
    assert.equal(await contexts(), 0, 'no sound before the first key or click');
    await press(page, 'Enter');
    assert.equal(await contexts(), 1, 'the first key starts the sound');
    const spot = await pageSpot(page, SOUND_BUTTON);
    assert.equal(spot.scale, 2, 'the page shows the screen at 2x');
    assert.equal(spot.rect.left, 60);
    const mark = await page.evaluate(() => window.cardovanAudioLog.length);
    await page.mouse.click(spot.x, spot.y);
    await waitForGame(page);
    assertSamePicture(await canvasColours(page), headless.pictures[0], 'click-2x');
    const log = await page.evaluate(() => window.cardovanAudioLog);
    assert.equal(tonesFromLog(log, mark), expectedTones);
  } finally {
    await page.close();
  }
});

test('a click at 2x reaches the mouse driver at its own pixel, whichever part of it is hit', async () => {
  // /DEBUG writes every click's coordinates on the table.
  const spots = [[300, 200], [301, 201], [639, 479], [0, 0]];
  const expected = runHeadless(['key Enter', ...spots.map(([x, y]) => `click ${x} ${y}`), 'shot'], ['/DEBUG']).pictures[0];
  const { page } = await openPage(browser, `${server.url}index.html?/DEBUG`, { width: 1400, height: 1000 });
  try {
    await press(page, 'Enter');
    // The first of each pair of page pixels for the first spots, the second for the others.
    for (const [i, spot] of spots.entries()) {
      const { rect, scale } = await pageSpot(page, spot);
      const within = i % 2 === 0 ? 0.25 : scale - 0.25;
      await page.mouse.click(rect.left + spot[0] * scale + within, rect.top + spot[1] * scale + within);
      await waitForGame(page);
    }
    assertSamePicture(await canvasColours(page), expected, 'debug-clicks-2x');
  } finally {
    await page.close();
  }
});

test('without WebAudio the game runs silent', async () => {
  const expected = runHeadless(['key Enter', `click ${SOUND_BUTTON.join(' ')}`, 'shot']).pictures[0];
  const { page, errors } = await openPage(browser, `${server.url}index.html`, {
    beforeLoad: () => { delete window.AudioContext; delete window.webkitAudioContext; },
  });
  try {
    await press(page, 'Enter');
    const spot = await pageSpot(page, SOUND_BUTTON);
    await page.mouse.click(spot.x, spot.y);
    await waitForGame(page);
    assertSamePicture(await canvasColours(page), expected, 'no-webaudio');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('a right click runs no command and opens no menu', async () => {
  const expected = runHeadless(['key Enter', `rclick ${DEAL_BUTTON.join(' ')}`, 'shot']).pictures[0];
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    await press(page, 'Enter');
    await page.evaluate(() => {
      window.menus = [];
      document.addEventListener('contextmenu', (event) => window.menus.push(event.defaultPrevented));
    });
    const spot = await pageSpot(page, DEAL_BUTTON);
    await page.mouse.click(spot.x, spot.y, { button: 'right' });
    await waitForGame(page);
    assertSamePicture(await canvasColours(page), expected, 'right-click');
    assert.deepEqual(await page.evaluate(() => window.menus), [true], 'the menu is held back');
  } finally {
    await page.close();
  }
});

test('a /CHEAT deal of chosen cards, then the push tune with its silences', async () => {
  const cards = ['1', '1', '9', '9'];
  const script = ['key Enter', 'key d', ...cards.map((card) => `key ${card}`), 'shot', 'tones', 'key y', 'shot', 'tones'];
  const headless = runHeadless(script, ['/CHEAT']);
  const expectedTones = headless.lines.at(-1);
  assert.match(expectedTones, /^200\/30 -\/500 200\/30 210\/200 .* -\/800 .*240\/200$/);
  const { page } = await openPage(browser, `${server.url}index.html?/CHEAT`, { beforeLoad: recordAudio });
  try {
    const pointer = () => page.evaluate(() => document.getElementById('screen').style.cursor);
    await press(page, 'Enter');
    assert.equal(await pointer(), 'default', 'the pointer shows at the table');
    await press(page, 'd');
    assert.equal(await pointer(), 'none', 'the card window waits with the pointer hidden');
    for (const key of cards) await press(page, key);
    assertSamePicture(await canvasColours(page), headless.pictures[0], 'cheat-deal');
    const mark = await page.evaluate(() => window.cardovanAudioLog.length);
    await page.keyboard.press('y');
    await waitForGame(page, 20000);
    assertSamePicture(await canvasColours(page), headless.pictures[1], 'cheat-push');
    const log = await page.evaluate(() => window.cardovanAudioLog);
    assert.equal(tonesFromLog(log, mark), expectedTones);
  } finally {
    await page.close();
  }
});

test('the game\'s keys stay off the page; the browser keeps its own shortcuts', async () => {
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    await press(page, 'Enter');
    await page.evaluate(() => {
      window.keys = {};
      window.addEventListener('keydown', (event) => { window.keys[event.key] = event.defaultPrevented; });
    });
    for (const key of ['ArrowDown', 'PageDown', 'Space', 'Tab', 'Backspace', 'F3', 'x']) await press(page, key);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyL');
    await page.keyboard.up('Control');
    const keys = await page.evaluate(() => window.keys);
    assert.deepEqual(keys, {
      ArrowDown: true, PageDown: true, ' ': true, Tab: true, Backspace: true, F3: true, x: true,
      Control: false, l: false,
    });
  } finally {
    await page.close();
  }
});

test('a held key leaves no backlog beyond the keyboard buffer', async () => {
  // One press and its repeats while the first command runs: the buffer keeps 15 of them.
  const raise = (times) => Array(times).fill('key +');
  const headless = runHeadless(['key Enter', ...raise(15), 'shot', 'key +', 'shot']);
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    await press(page, 'Enter');
    await page.keyboard.down('+');
    for (let i = 0; i < 39; i++) await page.keyboard.down('+');  // auto-repeats
    await page.keyboard.up('+');
    await waitForGame(page, 30000);
    const picture = await canvasColours(page);
    const same = (expected) => expected.every((colour, i) => picture[i] === colour);
    if (!same(headless.pictures[0]) && !same(headless.pictures[1])) {
      assertSamePicture(picture, headless.pictures[1], 'held-key');
    }
  } finally {
    await page.close();
  }
});

test('after OK in the exit confirmation the page shows the text screen and how to play again', async () => {
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    await press(page, 'Enter');
    await press(page, 'q');
    await page.keyboard.press('k');
    await page.waitForFunction(() => window.cardovan.ended, { timeout: 10000 });
    const shown = await page.evaluate(() => ({
      canvasHidden: document.getElementById('screen').hidden,
      text: document.getElementById('ended').innerText,
      colour: getComputedStyle(document.querySelector('#text-screen span')).color,
    }));
    assert.equal(shown.canvasHidden, true);
    assert.match(shown.text, /Reload the page to play again\./);
    assert.equal(shown.colour, 'rgb(255, 255, 255)');
  } finally {
    await page.close();
  }
});
