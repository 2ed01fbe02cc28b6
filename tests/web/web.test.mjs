// The web page in headless Chromium against the headless machine: the same pictures, the
// same tones, the keys and clicks a player gives.
//   CARDOVAN_PAGE    the folder of the built page: index.html and what a server hands out
//                    beside it
//   CARDOVAN_SCRIPT  the scripted-run tool (cardovan-script)
//   CARDOVAN_PROBE   the folder of the frame probe's page (tests/web/frame_probe.cpp)
//   CARDOVAN_WEB_SHOTS  where pictures of a failed comparison go (default: a temporary folder)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { gunzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import { PALETTE, accessibleTable, canvasColours, launchBrowser, openPage, servePage, waitForGame } from './browser.mjs';
import { runHeadless } from './headless.mjs';
import { recordAudio, tonesFromLog } from './tones.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = process.env.CARDOVAN_PAGE;
if (!pageDir) throw new Error('CARDOVAN_PAGE must name the folder of the built page');
const shotsDir = process.env.CARDOVAN_WEB_SHOTS || mkdtempSync(path.join(tmpdir(), 'cardovan-web-shots-'));

// Buttons on the 640 x 480 screen, inside their faces.
const SOUND_BUTTON = [187, 395];
const DEAL_BUTTON = [410, 130];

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

// What a server hands out beside the page: the service worker, the manifest and its icons.
const PAGE_FILES = ['index.html', 'sw.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

test('at start-up the canvas holds the headless picture, and nothing comes from elsewhere', async () => {
  const expected = runHeadless(['shot']).pictures[0];
  const { page, requests, errors } = await openPage(browser, `${server.url}index.html`);
  try {
    assertSamePicture(await canvasColours(page), expected, 'startup');
    assert.deepEqual(errors, []);
    const origin = new URL(server.url).origin;
    // data: addresses are the page's own contents (its icon).
    const fetched = requests.filter((url) => !url.startsWith('data:'));
    for (const url of fetched) assert.equal(new URL(url).origin, origin, `asked for ${url}`);
    assert.equal(fetched[0], `${server.url}index.html`);
    for (const url of fetched) assert.ok(PAGE_FILES.includes(url.slice(server.url.length)), `asked for ${url}`);
  } finally {
    await page.close();
  }
});

// An older browser: no Uint8Array.fromBase64, and no large module compiled on the page's
// own thread. The page then decodes its WebAssembly itself and compiles it asynchronously.
test('without fromBase64 and a compile on the page\'s thread the page starts as well', async () => {
  const expected = runHeadless(['shot']).pictures[0];
  const { page, errors } = await openPage(browser, `${server.url}index.html`, {
    beforeLoad: () => {
      delete Uint8Array.fromBase64;
      WebAssembly.Module = function() { throw new RangeError('WebAssembly.Module(): buffer too large'); };
    },
  });
  try {
    assertSamePicture(await canvasColours(page), expected, 'older-browser');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// Whether the process pid has ended (a zombie has: only its parent's reaping is left).
function processEnded(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2).startsWith('Z');
  } catch {
    return true;
  }
}

async function waitUntil(condition, what, timeoutMs = 10000) {
  for (const started = Date.now(); !condition();) {
    if (Date.now() - started > timeoutMs) throw new Error(`still not ${what} after ${timeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

test('the page server ends on SIGTERM, and with the program that started it', async () => {
  const own = await servePage(pageDir);
  own.stop();
  assert.deepEqual(await own.ended, { code: 0, signal: null }, 'a clean end on SIGTERM');
  // A program killed outright cannot stop its server: the server sees its input end.
  const starter = spawnSync(process.execPath, ['--input-type=module', '-e', `
    const { servePage } = await import(${JSON.stringify(pathToFileURL(path.join(here, 'browser.mjs')).href)});
    const server = await servePage(${JSON.stringify(pageDir)});
    console.log(server.pid);
    process.kill(process.pid, 'SIGKILL');`], { encoding: 'utf8', timeout: 10000 });
  const pid = Number(starter.stdout.trim());
  assert.ok(pid > 0, `the starter printed its server's pid: ${starter.stdout} ${starter.stderr}`);
  await waitUntil(() => processEnded(pid), 'ended');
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
      ArrowDown: true, PageDown: true, ' ': true, Tab: false, Backspace: true, F3: true, x: true,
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

async function quitGame(page) {
  await press(page, 'Enter');
  await press(page, 'q');
  await page.keyboard.press('k');
  await page.waitForFunction(() => window.cardovan.ended, { timeout: 10000 });
}

test('after OK in the exit confirmation the end screen shows the text screen, idles, and plays again', async () => {
  // A landscape phone: the line and its button must be in sight without scrolling.
  const { page } = await openPage(browser, `${server.url}index.html`, VIEWPORTS[1]);
  try {
    await quitGame(page);
    const shown = await page.evaluate(() => {
      const line = document.getElementById('ended-line').getBoundingClientRect();
      return {
        canvasHidden: document.getElementById('screen').hidden,
        line: document.getElementById('ended-line').innerText,
        lineInSight: line.top >= 0 && line.bottom <= window.visualViewport.height,
        focused: document.activeElement.id,
        colour: getComputedStyle(document.querySelector('#text-screen span')).color,
        cursor: document.querySelectorAll('#text-screen .cursor').length,
        // Anything that runs by itself keeps a core busy; the end screen must be still.
        animations: document.getAnimations().length,
      };
    });
    assert.equal(shown.canvasHidden, true);
    assert.equal(shown.line, 'Cardovan has ended. Play again');
    assert.equal(shown.lineInSight, true);
    assert.equal(shown.focused, 'play-again');
    assert.equal(shown.colour, 'rgb(255, 255, 255)');
    assert.equal(shown.cursor, 1);
    assert.equal(shown.animations, 0);
    await page.screenshot({ path: path.join(mkdirShots(), 'end-screen-phone-landscape.png') });
    await page.tap('#play-again');
    await waitForGame(page);
    assert.equal(await page.evaluate(() => window.cardovan.ended), false, 'a new game');
  } finally {
    await page.close();
  }
});

test('while the page loads it says so; the first frame takes its place', async () => {
  // Without its script the page stays as it loads.
  const { page: loading } = await openPage(browser, `${server.url}index.html`, { javaScript: false });
  try {
    const text = await loading.evaluate(() => {
      const line = document.getElementById('loading');
      return line.checkVisibility() ? line.innerText : '';
    });
    assert.equal(text, 'Loading Cardovan\u2026');
    await loading.screenshot({ path: path.join(mkdirShots(), 'loading.png') });
  } finally {
    await loading.close();
  }
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    assert.deepEqual(await page.evaluate(() => [document.getElementById('loading').checkVisibility(),
      document.getElementById('screen').checkVisibility({ visibilityProperty: true })]), [false, true]);
  } finally {
    await page.close();
  }
});

test('the page carries a strict security policy, plays under it and breaks none of it', async () => {
  const { page, errors } = await openPage(browser, `${server.url}index.html?/CHEAT`);
  try {
    const policy = await page.evaluate(() =>
      document.querySelector('meta[http-equiv="Content-Security-Policy"]').content);
    const directives = new Map(policy.split(';').map((part) => part.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));
    assert.deepEqual(directives.get('default-src'), ["'none'"]);
    const scripts = directives.get('script-src');
    assert.ok(scripts.includes("'wasm-unsafe-eval'"));
    for (const source of scripts.filter((value) => value !== "'wasm-unsafe-eval'")) assert.match(source, /^'sha256-[A-Za-z0-9+/]+=*'$/);
    for (const source of directives.get('style-src')) assert.match(source, /^'sha256-[A-Za-z0-9+/]+=*'$/);
    // A deal, a refusal and the end screen: everything the page does.
    await press(page, 'Enter');
    await press(page, 'd');
    for (const key of ['q', '9', '7', 'k']) await press(page, key);
    await press(page, 'q');
    await page.keyboard.press('k');
    await page.waitForFunction(() => window.cardovan.ended, { timeout: 10000 });
    assert.equal(await page.evaluate(() => document.querySelectorAll('[style]:not(#screen)').length), 0,
                 'no inline style attributes');
    assert.deepEqual(await page.evaluate(() => window.cardovanViolations), []);
    assert.deepEqual(errors, []);
    // The policy is in force: a script the page did not bring is refused.
    await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.injected = true;';
      document.body.appendChild(script);
    });
    assert.equal(await page.evaluate(() => window.injected), undefined);
    await page.waitForFunction(() => window.cardovanViolations.length === 1, { timeout: 5000 });
  } finally {
    await page.close();
  }
});

test('the page\'s icon is the game\'s; the page installs, full screen in landscape', async () => {
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    const icon = await page.evaluate(() => document.querySelector('link[rel="icon"]').href);
    assert.match(icon, /^data:image\/png;base64,/);
    const png = PNG.sync.read(Buffer.from(icon.split(',')[1], 'base64'));
    assert.deepEqual([png.width, png.height], [48, 48]);
    // Chromium finds nothing in the way of installing the page.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { url: manifestUrl, errors: manifestErrors } = await session.send('Page.getAppManifest');
    await session.detach();
    assert.deepEqual(manifestErrors, []);
    const manifest = JSON.parse(readFileSync(path.join(pageDir, path.basename(new URL(manifestUrl).pathname)), 'utf8'));
    assert.equal(manifest.name, 'Cardovan');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    for (const { src, sizes } of manifest.icons) {
      const file = PNG.sync.read(readFileSync(path.join(pageDir, src)));
      assert.equal(`${file.width}x${file.height}`, sizes);
    }
    // Drawn from the same art: the 48-pixel icon scaled by 4 is the 192-pixel one.
    const large = PNG.sync.read(readFileSync(path.join(pageDir, 'icon-192.png')));
    for (let y = 0; y < 192; y++) {
      for (let x = 0; x < 192; x++) {
        const a = ((y >> 2) * 48 + (x >> 2)) * 4, b = (y * 192 + x) * 4;
        if (png.data[a + 3] === 0 && large.data[b + 3] === 0) continue;
        assert.deepEqual([...large.data.subarray(b, b + 4)], [...png.data.subarray(a, a + 4)], `pixel ${x},${y}`);
      }
    }
  } finally {
    await page.close();
  }
});

test('index.html.gz is the page, compressed reproducibly', () => {
  const page = readFileSync(path.join(pageDir, 'index.html'));
  const packed = readFileSync(path.join(pageDir, 'index.html.gz'));
  assert.deepEqual(gunzipSync(packed), page);
  assert.equal(packed.readUInt32LE(4), 0, 'no time stamp');
  assert.equal(packed[3] & 0x08, 0, 'no file name');
});

test('after one visit from a server the page plays offline', async () => {
  const own = await servePage(pageDir);
  let stopped = false;
  const { page } = await openPage(browser, `${own.url}index.html`);
  try {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    own.stop();
    stopped = true;
    await page.reload({ waitUntil: 'load' });
    await waitForGame(page);
    await press(page, 'Enter');
    const { lines } = await accessibleTable(page);
    assert.equal(tableLine(lines, 'Wager'), 'Wager: 10');
    assert.ok(await page.evaluate(() => window.cardovan.frames > 0));
  } finally {
    await page.close();
    if (!stopped) own.stop();
  }
});

// The page put together again, as make_page.py does for every build, from the same script
// and WebAssembly but a shell with one more element: a new page to serve.
function makeChangedPage(folder) {
  const webDir = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'game', 'platform', 'web');
  const emitDir = path.join(pageDir, '..', 'emit');
  const shell = readFileSync(path.join(webDir, 'shell.html'), 'utf8')
    .replace('<head>', '<head>\n<meta name="cardovan-test" content="second page">');
  const shellCopy = path.join(folder, 'shell.html');
  writeFileSync(shellCopy, shell);
  const made = spawnSync('python3', [path.join(webDir, 'make_page.py'), '--shell', shellCopy,
    '--script', path.join(emitDir, 'cardovan.js'), '--wasm', path.join(emitDir, 'cardovan.wasm'),
    '--icon', path.join(emitDir, 'icon-48.png'), '--worker', path.join(webDir, 'sw.js.in'),
    '--out-dir', folder], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  rmSync(shellCopy);
}

test('a new page on the server replaces the kept one: offline, the second visit\'s page plays', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'cardovan-update-'));
  for (const file of PAGE_FILES) cpSync(path.join(pageDir, file), path.join(folder, file));
  const own = await servePage(folder);
  let stopped = false;
  const { page } = await openPage(browser, `${own.url}index.html`);
  const marker = () => page.evaluate(() => document.querySelector('meta[name="cardovan-test"]')?.content ?? null);
  const kept = () => page.evaluate(() => caches.keys().then((names) => names.filter((name) => name.startsWith('cardovan-'))));
  try {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForFunction(() => caches.keys().then((names) => names.length > 0), { timeout: 10000 });
    const first = await kept();
    assert.equal(first.length, 1);
    // The server gets a new page; the second visit finds it and keeps it instead.
    makeChangedPage(folder);
    await page.reload({ waitUntil: 'load' });
    await waitForGame(page);
    assert.equal(await marker(), 'second page');
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    try {
      await page.waitForFunction((old) => caches.keys().then((names) => {
        const ours = names.filter((name) => name.startsWith('cardovan-'));
        return ours.length === 1 && ours[0] !== old;
      }), { timeout: 15000 }, first[0]);
    } catch {
      assert.fail(`the kept copy stays ${JSON.stringify(await kept())}: the worker did not change with the page`);
    }
    own.stop();
    stopped = true;
    await page.reload({ waitUntil: 'load' });
    await waitForGame(page);
    assert.equal(await marker(), 'second page', 'offline, the page kept is the new one');
  } finally {
    await page.close();
    if (!stopped) own.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});

// The visible area of every screen: the whole 640 x 480 screen inside it, whole scales from
// 1x up, a fraction below (a phone's layout viewport must not grow to the canvas).
const VIEWPORTS = [
  { name: 'phone-portrait', width: 390, height: 844, mobile: true, pixelRatio: 3, scale: 390 / 640 },
  { name: 'phone-landscape', width: 844, height: 390, mobile: true, pixelRatio: 3, scale: 390 / 480 },
  { name: 'small-window', width: 600, height: 400, scale: 400 / 480 },
  { name: 'desktop', width: 800, height: 600, scale: 1 },
  // A fit of 1.6: the whole scale below it, never the nearest one, which would cut the edges.
  { name: 'laptop', width: 1024, height: 768, scale: 1 },
  { name: 'wide-laptop', width: 1366, height: 768, scale: 1 },
  { name: 'large-desktop', width: 1940, height: 1460, scale: 3 },
];

// A tap on a touch screen, a click elsewhere.
async function tapOrClick(page, mobile, spot) {
  if (mobile) await page.touchscreen.tap(spot.x, spot.y);
  else await page.mouse.click(spot.x, spot.y);
  await waitForGame(page);
}

const tableLine = (lines, label) => lines.find((line) => line.startsWith(`${label}:`));

for (const view of VIEWPORTS) {
  test(`${view.name} (${view.width}x${view.height}): the whole screen fits at ${view.scale.toFixed(3)}x and a tap on Deal deals`, async () => {
    const { page, errors } = await openPage(browser, `${server.url}index.html`, view);
    try {
      const fit = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        const v = window.visualViewport;
        const root = document.documentElement;
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
                 viewWidth: v.width, viewHeight: v.height, zoom: v.scale, scale: window.cardovan.scale,
                 scrolls: root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight };
      });
      assert.ok(Math.abs(fit.scale - view.scale) < 1e-9, `scale ${fit.scale}`);
      assert.equal(fit.width, Math.floor(640 * view.scale));
      assert.equal(fit.zoom, 1, 'the browser keeps its own zoom');
      assert.equal(fit.viewWidth, view.width, 'the layout keeps the width of the screen');
      assert.ok(fit.left >= 0 && fit.top >= 0 && fit.right <= fit.viewWidth && fit.bottom <= fit.viewHeight,
                `the canvas ${JSON.stringify(fit)} lies inside the visible area`);
      assert.equal(fit.scrolls, false, 'nothing to scroll');
      await tapOrClick(page, view.mobile, await pageSpot(page, SOUND_BUTTON));  // closes the About window
      await tapOrClick(page, view.mobile, await pageSpot(page, DEAL_BUTTON));
      const { lines } = await accessibleTable(page);
      assert.match(tableLine(lines, 'Players Hand'), /^Players Hand: \w+ of \w+, \w+ of \w+\. Total \d+\.$/);
      assert.equal(tableLine(lines, 'Message to the Player'), 'Message to the Player: Play your hand .....');
      if (view.mobile) await page.screenshot({ path: path.join(mkdirShots(), `${view.name}.png`) });
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
}

function mkdirShots() {
  mkdirSync(shotsDir, { recursive: true });
  return shotsDir;
}

test('on a touch screen a drag or a pinch over a button runs no command', async () => {
  const { page } = await openPage(browser, `${server.url}index.html`, VIEWPORTS[1]);
  try {
    await tapOrClick(page, true, await pageSpot(page, SOUND_BUTTON));
    const deal = await pageSpot(page, DEAL_BUTTON);
    const session = await page.createCDPSession();
    const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: deal.x, y: deal.y }]);
    for (let step = 1; step <= 5; step++) await touch('touchMove', [{ x: deal.x - 12 * step, y: deal.y }]);
    await touch('touchEnd', []);
    await touch('touchStart', [{ x: deal.x, y: deal.y }, { x: deal.x + 20, y: deal.y + 20 }]);
    for (let step = 1; step <= 5; step++) {
      await touch('touchMove', [{ x: deal.x - 6 * step, y: deal.y - 6 * step }, { x: deal.x + 20 + 6 * step, y: deal.y + 20 + 6 * step }]);
    }
    await touch('touchEnd', []);
    await session.detach();
    // A key after them: once it has run, anything the gestures sent has run before it.
    await press(page, '>');
    const { lines } = await accessibleTable(page);
    assert.equal(tableLine(lines, 'Wager'), 'Wager: 20');
    assert.equal(tableLine(lines, 'Players Hand'), 'Players Hand: no cards.');
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'no zoom');
  } finally {
    await page.close();
  }
});

const CONTINUE = 'Press the Enter key, or the mouse to continue ...';
const TABLE_AT_START = [
  `Message to the Player: ${CONTINUE}`,
  'Players Hand: no cards.', 'House: no cards.', 'Wager: 10', 'Score: 0', 'Sound: on',
];
// The About window over the table, as it opens at start-up.
const NOW_DEAL = 'Now: Deal D, wager up 10 >, down 10 <, up 100 +, down 100 -';
const TABLE_BETWEEN_DEALS = [...TABLE_AT_START, NOW_DEAL];
const KEYS = 'Keys: Deal D, Take T, Stay Y, Double U, Split S, wager up 10 >, down 10 <, up 100 +, ' +
  'down 100 -, Sound O, Help H, Rules R, About B, Quit Q or Escape; in the exit question OK K, CANCEL E.';
const ABOUT_WINDOW = [
  'About window', 'Cardovan', 'Version 3.1', 'Created by', 'Brennick', 'An ace and a jack of spades.',
  CONTINUE,
];

test('screen readers: the canvas has a name, and a text view follows the deal, the house\'s hidden card and a refusal', async () => {
  const { page } = await openPage(browser, `${server.url}index.html?/CHEAT`);
  try {
    const start = await accessibleTable(page);
    // The keys go to an application, focused from the start, which names them.
    assert.deepEqual(start.canvas, { role: 'application', name: 'Cardovan card table', description: KEYS, focused: true });
    assert.deepEqual(start.lines, [...TABLE_AT_START, ...ABOUT_WINDOW]);
    await press(page, 'Enter');
    await press(page, 'o');
    // The cards in the order dealt: the player's, the house's, the player's, the hidden one.
    await press(page, 'd');
    for (const key of ['q', '9', '7', 'k']) await press(page, key);
    let { lines } = await accessibleTable(page);
    assert.deepEqual(lines, [
      'Message to the Player: Play your hand .....',
      'Players Hand: Queen of diamonds, Seven of diamonds. Total 17.',
      'House: Nine of diamonds, a face-down card. Total 9.',
      'Wager: 10', 'Score: 0', 'Sound: off', 'Now: Take T, Stay Y, Double U',
    ]);
    await press(page, 's');  // a refusal: no pair to split
    ({ lines } = await accessibleTable(page));
    assert.equal(lines[0], 'Message to the Player: You can not split cards that are different.');
    await page.keyboard.press('y');  // stay: the house shows its card, stands on 19 and wins
    await waitForGame(page, 20000);
    ({ lines } = await accessibleTable(page));
    assert.equal(tableLine(lines, 'House'), 'House: Nine of diamonds, King of diamonds. Total 19.');
    assert.equal(tableLine(lines, 'Score'), 'Score: -10');
    assert.equal(tableLine(lines, 'Players Hand result'), 'Players Hand result: Loser -10');
    assert.equal(tableLine(lines, 'Message to the Player'), 'Message to the Player: Press the Deal button for the next hand.');
    await press(page, 'q');
    ({ lines } = await accessibleTable(page));
    assert.equal(lines.at(-1), 'Do You Want To Exit? OK (key K) or CANCEL (key E)');
    await press(page, 'e');
    ({ lines } = await accessibleTable(page));
    assert.equal(lines.at(-1), NOW_DEAL);
    // The view is hidden from sight.
    const box = await page.evaluate(() => document.getElementById('table-text').getBoundingClientRect().width);
    assert.ok(box <= 1);
  } finally {
    await page.close();
  }
});

test('screen readers: the view carries the About window and each Help and Rules page while it is open', async () => {
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    // Before play begins the About window waits over the table.
    assert.deepEqual((await accessibleTable(page)).lines, [...TABLE_AT_START, ...ABOUT_WINDOW]);
    await press(page, 'b');  // closes the window and opens nothing again
    assert.deepEqual((await accessibleTable(page)).lines, TABLE_BETWEEN_DEALS);

    await press(page, 'h');
    let { lines } = await accessibleTable(page);
    assert.deepEqual(lines.slice(0, 6), TABLE_AT_START);
    assert.deepEqual(lines.slice(6, 9), ['Help window, Page 1 of Help', 'Welcome to Cardovan',
      'The object of the game is to get as close to 21 as possible']);
    assert.equal(lines.at(-2), '11 you would go over 21 and lose)');
    assert.equal(lines.at(-1), CONTINUE);
    await press(page, 'h');  // turns the page
    ({ lines } = await accessibleTable(page));
    assert.equal(lines[6], 'Help window, Page 2 of Help');
    assert.equal(lines[7], '5: A BlackJack is an ace and a face card in the first two');
    assert.equal(lines.at(-2), '10: BlackJacks are paid at 1.5 times the bet.');
    assert.ok(!lines.includes('Welcome to Cardovan'), 'page 1 is gone');
    await press(page, 'ArrowDown');
    ({ lines } = await accessibleTable(page));
    assert.equal(lines[6], 'Help window, Page 3 of Help');
    assert.equal(lines.at(-2), 'Good Luck!!!');
    await press(page, 'Enter');  // the third page closes the window
    assert.deepEqual((await accessibleTable(page)).lines, TABLE_BETWEEN_DEALS);

    // Rules: the same pages without the welcome; About on request.
    await press(page, 'r');
    ({ lines } = await accessibleTable(page));
    assert.deepEqual(lines.slice(6, 8), ['Rules window, Page 1 of Rules',
      'The object of the game is to get as close to 21 as possible']);
    for (const key of ['Enter', 'Enter', 'Enter']) await press(page, key);
    await press(page, 'b');
    assert.deepEqual((await accessibleTable(page)).lines, [...TABLE_AT_START, ...ABOUT_WINDOW]);
    await press(page, 'Enter');
    assert.deepEqual((await accessibleTable(page)).lines, TABLE_BETWEEN_DEALS);
  } finally {
    await page.close();
  }
});

test('screen readers: the view names the cheat card window\'s card and carries the six-card window', async () => {
  const { page } = await openPage(browser, `${server.url}index.html?/CHEAT`);
  try {
    await press(page, 'Enter');
    await press(page, 'o');
    await press(page, 'd');
    let { lines } = await accessibleTable(page);
    assert.match(lines.at(-3), /^Cheat card window: \w+ of \w+$/);
    assert.deepEqual(lines.slice(-2), [
      'Keys 2 to 9, 1 for a ten, A, J, Q or K change the card; c keeps it and ends cheat mode; any other key keeps it.',
      'Press any key to continue or change card ....',
    ]);
    // Four twos and a three for the player, between the house's ten and seven: six cards
    // and 13 after the takes.
    for (const key of ['2', '1', '2', '7']) await press(page, key);
    ({ lines } = await accessibleTable(page));
    assert.ok(!lines.some((line) => line.startsWith('Cheat card window')), 'no window once the deal is laid');
    for (const key of ['2', '2', '2', '3']) {
      await press(page, 't');
      ({ lines } = await accessibleTable(page));
      assert.match(lines.at(-3), /^Cheat card window: \w+ of \w+$/);
      await press(page, key);
    }
    ({ lines } = await accessibleTable(page));
    assert.equal(lines[1], 'Players Hand: Two of diamonds, Two of diamonds, Two of diamonds, Two of diamonds, ' +
                           'Two of diamonds, Three of diamonds. Total 13.');
    await press(page, 't');  // a seventh card: the window says the hand has won
    ({ lines } = await accessibleTable(page));
    assert.deepEqual(lines.slice(-3), ['Message window', 'Holding 6 cards under 21 is an automatic winner!!', CONTINUE]);
    await press(page, 'Enter');
    ({ lines } = await accessibleTable(page));
    assert.ok(!lines.includes('Message window'), 'the window is gone');
  } finally {
    await page.close();
  }
});

test('screen readers: a split hand\'s results with their amounts, a push among them', async () => {
  const { page } = await openPage(browser, `${server.url}index.html?/CHEAT`);
  try {
    await press(page, 'Enter');
    await press(page, 'o');
    await press(page, 'd');
    // A pair of eights against a nine and a seven.
    for (const key of ['8', '9', '8', '7']) await press(page, key);
    let { lines } = await accessibleTable(page);
    assert.equal(lines.at(-1), 'Now: Take T, Stay Y, Double U, Split S', 'a pair can be split');
    await page.keyboard.press('s');
    await waitForGame(page, 20000);
    await press(page, 'a');  // hand 1: eight and ace, 19
    ({ lines } = await accessibleTable(page));
    assert.equal(lines.at(-1), 'Now: Take T, Stay Y, Double U');
    await page.keyboard.press('y');
    await waitForGame(page, 20000);
    await press(page, '1');  // hand 2: eight and ten, 18
    await page.keyboard.press('y');
    await waitForGame(page, 20000);
    await press(page, '2');  // the house draws a two: 18
    await waitForGame(page, 20000);
    ({ lines } = await accessibleTable(page));
    assert.equal(tableLine(lines, 'Hand 1'), 'Hand 1: Eight of diamonds, Ace of diamonds. Total 19.');
    assert.equal(tableLine(lines, 'Hand 1 result'), 'Hand 1 result: Winner 10');
    assert.equal(tableLine(lines, 'Hand 2'), 'Hand 2: Eight of diamonds, Ten of diamonds. Total 18.');
    assert.equal(tableLine(lines, 'Hand 2 result'), 'Hand 2 result: Push');
    assert.equal(tableLine(lines, 'House'), 'House: Nine of diamonds, Seven of diamonds, Two of diamonds. Total 18.');
    assert.equal(tableLine(lines, 'Score'), 'Score: 10');
    assert.equal(lines.at(-1), NOW_DEAL);
  } finally {
    await page.close();
  }
});

test('the live region takes only the lines that changed; the others stay as they are', async () => {
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    await press(page, 'Enter');
    await page.evaluate(() => {
      const view = document.getElementById('table-text');
      window.lineNodes = [...view.children];
      window.lineChanges = [];
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) window.lineChanges.push(`+${node.textContent}`);
          for (const node of record.removedNodes) window.lineChanges.push(`-${node.textContent}`);
          if (record.type !== 'childList') window.lineChanges.push(`~${record.target.textContent}`);
        }
      }).observe(view, { childList: true, subtree: true, characterData: true });
    });
    await press(page, '>');
    const { changes, kept } = await page.evaluate(() => ({
      changes: window.lineChanges,
      kept: [...document.getElementById('table-text').children].map((node) => window.lineNodes.includes(node)),
    }));
    assert.deepEqual(changes.filter((change) => change.startsWith('+')), ['+Wager: 20']);
    assert.deepEqual(kept, [true, true, true, false, true, true, true], 'only the wager\'s line is new');
    // A deal that changes most lines still leaves the unchanged ones alone.
    await page.evaluate(() => { window.lineNodes = [...document.getElementById('table-text').children]; });
    await press(page, 'o');
    const after = await page.evaluate(() =>
      [...document.getElementById('table-text').children].map((node) => window.lineNodes.includes(node)));
    assert.equal(after.filter((same) => !same).length, 1, 'the sound switch alone');
  } finally {
    await page.close();
  }
});

test('the page describes itself; the end screen reads no blank lines', async () => {
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    const description = await page.evaluate(() => document.querySelector('meta[name="description"]')?.content);
    assert.match(description || '', /blackjack/i);
    // The element that takes the keys shows that it has them.
    const ring = await page.evaluate(() => {
      const style = getComputedStyle(document.getElementById('screen'));
      return { focused: document.activeElement.id, style: style.outlineStyle, width: parseFloat(style.outlineWidth) };
    });
    assert.equal(ring.focused, 'screen');
    assert.notEqual(ring.style, 'none');
    assert.ok(ring.width >= 2, `a ring of ${ring.width}px`);
    await quitGame(page);
    const rows = await page.evaluate(() => document.getElementById('text-screen').textContent.split('\n'));
    while (rows.length && rows.at(-1) === '') rows.pop();  // the end of the last row
    // The game clears the screen and leaves the cursor on its last row: one line, the cursor's.
    assert.deepEqual(rows, [' '], `${rows.length} rows`);
    assert.equal(await page.evaluate(() => document.querySelectorAll('#text-screen .cursor').length), 1);
  } finally {
    await page.close();
  }
});

test('Tab and Shift+Tab move the focus and reach the game not at all', async () => {
  const { page } = await openPage(browser, `${server.url}index.html`);
  try {
    await page.focus('#screen');
    await page.keyboard.press('Tab');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await waitForGame(page);
    const { lines } = await accessibleTable(page);
    // The About window waits for any key: a Tab that reached the game would have closed it.
    assert.equal(lines[0], 'Message to the Player: Press the Enter key, or the mouse to continue ...');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'Shift+Tab came back');
  } finally {
    await page.close();
  }
});

test('a frame held back by a short wait is shown by the long wait after it, and by a wait for a key',
  { skip: !process.env.CARDOVAN_PROBE && 'CARDOVAN_PROBE names no frame probe' }, async () => {
  const probe = await servePage(process.env.CARDOVAN_PROBE);
  // Every frame put on the canvas, by its colour: the probe fills the whole screen each time.
  const { page } = await openPage(browser, `${probe.url}index.html`, {
    wait: false,
    beforeLoad: () => {
      window.shownColours = [];
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
        const d = image.data;
        window.shownColours.push((d[0] << 16) | (d[1] << 8) | d[2]);
        return put.call(this, image, ...rest);
      };
    },
  });
  const [blue, green, red, yellow, white, cyan, magenta, black] =
    [1, 2, 4, 14, 15, 11, 13, 0].map((n) => PALETTE[n]);
  try {
    const shown = () => page.evaluate(() => window.shownColours);
    // Once the long wait is over, green must have been on the canvas through it.
    await page.waitForFunction((colours) => colours.some((colour) => window.shownColours.includes(colour)),
                               { timeout: 20000 }, [red, yellow]);
    // Blue, shown by a 1 ms wait, is passed over when that millisecond is gone before the wait
    // begins (a busy machine): the program's steps keep their times. Green never is.
    const afterBlue = (colours) => (colours[0] === blue ? colours.slice(1) : colours);
    assert.equal(afterBlue(await shown())[0], green, 'green shows through the long wait');
    // Yellow comes without a key, a moment after red (which a late end of the long wait may
    // skip in the same way).
    await page.waitForFunction((colour) => window.shownColours.includes(colour), { timeout: 20000 }, yellow);
    assert.deepEqual(afterBlue(await shown()).filter((colour) => colour !== red), [green, yellow]);
    await page.keyboard.press('a');
    await page.waitForFunction((colour) => window.shownColours.includes(colour), { timeout: 10000 }, white);
    // The animation's frames, 40 ms apart, are each shown: a 15 ms frame interval lets them
    // all through (a 150 ms one would show about one in four).
    await page.keyboard.press('b');
    await page.waitForFunction((colour) => window.shownColours.at(-1) === colour, { timeout: 20000 }, black);
    const animation = (await shown()).filter((colour) => colour === cyan || colour === magenta);
    const switches = animation.filter((colour, i) => i === 0 || colour !== animation[i - 1]).length;
    assert.ok(switches >= 15, `${switches} of the animation's 20 frames shown`);
  } finally {
    await page.close();
    probe.stop();
  }
});
