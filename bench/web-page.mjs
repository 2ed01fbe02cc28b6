// Figures of the web page, not tests: they print and never fail on a goal.
//   size         the page itself, plain and as index.html.gz (goal: at most 600 KB plain),
//                and the files a server hands out beside it
//   first frame  from the page starting to load to the About window on the canvas, beside
//                the same for a page that only puts one frame on a canvas
//                (helpers/canvas-only); medians of 15 loads of each, taken in turn, in headless
//                Chromium, served and from the disk (goals: within 300 ms, and at most 1.6
//                times the canvas-only page)
//   idle         CPU of every Chromium process over 10 s with the game at the table, on the
//                end screen after Quit and OK, and the same browser with a blank page, as a
//                share of one core (goal: well under 1 %); and the page's own main-thread
//                task time
//   shots        the page at 1x and at 2x, on a phone upright and on its side, the loading
//                line and the end screen, as PNG files to look at
// CARDOVAN_PAGE names the page's folder; CARDOVAN_WEB_SHOTS where the shots go;
// CARDOVAN_PAGE_BEFORE, if set, another build's page folder whose first frame is taken in the
// same turns, for a figure before and after a change.
import { readdirSync, readFileSync, statSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchBrowser, openPage, servePage, waitForGame } from '../tests/web/browser.mjs';

const pageDir = process.env.CARDOVAN_PAGE;
if (!pageDir) throw new Error('CARDOVAN_PAGE must name the folder of the built page');
const shotsDir = process.env.CARDOVAN_WEB_SHOTS || path.join(pageDir, '..', 'bench-shots');
const beforeDir = process.env.CARDOVAN_PAGE_BEFORE;
const canvasOnlyDir = path.join(path.dirname(fileURLToPath(import.meta.url)), 'helpers', 'canvas-only');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Clock ticks of user and system time of the process and each of its descendants, by pid.
function treeCpuTicks(rootPid) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // a process that just ended
    }
  }
  const tree = new Map();
  for (const [pid, value] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === rootPid) {
        tree.set(pid, value);
        break;
      }
    }
  }
  return tree;
}

// The ticks the tree spent between two readings: a process that ended in between (a closed
// page's) counts nothing rather than taking its whole past away, one that started counts all.
function ticksBetween(before, after) {
  let total = 0;
  for (const [pid, value] of after) total += value - (before.get(pid) ?? 0);
  return total;
}

const TICKS_PER_SECOND = 100;  // USER_HZ on Linux

async function idleShare(browser, page, seconds) {
  const pid = browser.process().pid;
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const task = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const ticks0 = treeCpuTicks(pid);
  const task0 = await task();
  const started = performance.now();
  await sleep(seconds * 1000);
  const wall = (performance.now() - started) / 1000;
  const ticks1 = treeCpuTicks(pid);
  const task1 = await task();
  return { all: ticksBetween(ticks0, ticks1) / TICKS_PER_SECOND / wall, main: (task1 - task0) / wall };
}

const pct = (share) => `${(share * 100).toFixed(2)} %`;

const files = readdirSync(pageDir).filter((name) => statSync(path.join(pageDir, name)).isFile());
const kb = (name) => `${(statSync(path.join(pageDir, name)).size / 1024).toFixed(1)} KB`;
console.log(`size: index.html ${kb('index.html')}, index.html.gz ${kb('index.html.gz')}; beside them ` +
            files.filter((name) => !name.startsWith('index.html')).map((name) => `${name} ${kb(name)}`).join(', '));

const servers = [];
let closeBrowser = async () => {};
try {
  const serve = async (folder) => {
    const server = await servePage(folder);
    servers.push(server);
    return server;
  };
  const server = await serve(pageDir);
  const canvasOnly = await serve(canvasOnlyDir);
  const before = beforeDir && await serve(beforeDir);
  const launched = await launchBrowser();
  closeBrowser = launched.close;
  const { browser } = launched;

  // The pages in turn, so that a machine busy for a while weighs on each alike.
  const pages = [
    ['the page', `${server.url}index.html`],
    ['the page from the disk', pathToFileURL(path.join(pageDir, 'index.html')).href],
    ...(before ? [['the page before', `${before.url}index.html`],
      ['the page before from the disk', pathToFileURL(path.join(beforeDir, 'index.html')).href]] : []),
    ['a page that only draws a canvas', `${canvasOnly.url}index.html`],
  ];
  const times = new Map(pages.map(([name]) => [name, []]));
  for (let i = 0; i < 15; i++) {
    for (const [name, url] of pages) {
      const { page } = await openPage(browser, url);
      times.get(name).push(await page.evaluate(() => window.cardovan.firstWaitMs));
      await page.close();
    }
  }
  const yardstick = median(times.get('a page that only draws a canvas'));
  console.log('first frame, medians of 15 loads of each in turn (goals: within 300 ms, and at most ' +
              '1.6 times the canvas-only page):');
  for (const [name] of pages) {
    const value = median(times.get(name));
    console.log(`  ${name}: ${value.toFixed(1)} ms, ${(value / yardstick).toFixed(2)} times the canvas-only page ` +
                `(from ${Math.min(...times.get(name)).toFixed(1)} to ${Math.max(...times.get(name)).toFixed(1)})`);
  }

  const blank = await browser.newPage();
  await blank.goto('about:blank');
  await sleep(2000);
  const baseline = await idleShare(browser, blank, 10);
  await blank.close();

  const { page } = await openPage(browser, `${server.url}index.html`);
  await page.keyboard.press('Enter');  // also opens the sound, as a player's first key does
  await waitForGame(page);
  await sleep(4000);  // past the sound's idle suspension
  const table = await idleShare(browser, page, 10);
  console.log(`idle at the table: every Chromium process ${pct(table.all)} of a core ` +
              `(a blank page: ${pct(baseline.all)}); the page's main thread ${pct(table.main)}`);
  await page.keyboard.press('q');
  await waitForGame(page);
  await page.keyboard.press('k');
  await page.waitForFunction(() => window.cardovan.ended);
  await sleep(2000);
  const ended = await idleShare(browser, page, 10);
  console.log(`idle on the end screen: every Chromium process ${pct(ended.all)} of a core; ` +
              `the page's main thread ${pct(ended.main)}`);
  mkdirSync(shotsDir, { recursive: true });
  await page.screenshot({ path: path.join(shotsDir, 'end-screen.png') });
  await page.close();

  const views = [['1x', { width: 800, height: 600 }], ['2x', { width: 1400, height: 1000 }],
    ['phone-portrait', { width: 390, height: 844, mobile: true, pixelRatio: 3 }],
    ['phone-landscape', { width: 844, height: 390, mobile: true, pixelRatio: 3 }]];
  for (const [name, view] of views) {
    const { page: shot } = await openPage(browser, `${server.url}index.html`, view);
    await shot.keyboard.press('Enter');
    await waitForGame(shot);
    for (const key of ['d']) {
      await shot.keyboard.press(key);
      await waitForGame(shot);
    }
    const file = path.join(shotsDir, `page-${name}.png`);
    await shot.screenshot({ path: file });
    console.log(`shot ${name}: ${file}`);
    await shot.close();
  }
  const { page: loading } = await openPage(browser, `${server.url}index.html`, { javaScript: false });
  await loading.screenshot({ path: path.join(shotsDir, 'loading.png') });
  await loading.close();
  console.log(`shots of the loading line and the end screen: ${shotsDir}`);
} finally {
  await closeBrowser();
  for (const server of servers) server.stop();
}
