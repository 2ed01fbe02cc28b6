// Headless Chromium with the Cardovan page: launching, serving the page, waiting for the
// game, reading the canvas as colour numbers.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

export const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

// Chromium from CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM to its path');
}

// The page's folder on a small server of its own on 127.0.0.1. The server ends with stop(),
// and also when this program ends in any way: it stops when its standard input, a pipe
// from here, closes.
export async function servePage(folder) {
  const server = spawn('python3', [path.join(here, 'serve.py'), folder, '--until-stdin-ends'], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const ended = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = text.match(/serving (http:\/\/\S+)/);
      if (match) resolve(match[1]);
    });
    server.on('exit', (code) => reject(new Error(`the page server ended (${code})`)));
  });
  // The server keeps this program from ending no longer than the program needs it.
  for (const handle of [server, server.stdin, server.stdout]) handle.unref();
  return { url, pid: server.pid, ended, stop: () => server.kill() };
}

export async function launchBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'cardovan-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, ignoreDefaultArgs: ['--headless'],
  });
  // Puppeteer lets go of a page's service worker through the page's session, and when the
  // page has just closed Chromium answers with an error that names no session; puppeteer
  // takes it for the browser's own command of the same number (each session numbers its
  // commands from 1), and the next page fails to open ("Session with given id not found").
  // The browser's own commands are numbered from far beyond any page session's.
  await Promise.all(Array.from({ length: 20000 }, () => browser.version()));
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A fresh page at the given size (a phone's with mobile: a touch screen, its pixel ratio
// and its meta viewport); every request it makes, every uncaught error, every console error
// and every breach of the page's security policy is collected.
export async function openPage(browser, url, { width = 800, height = 600, mobile = false, pixelRatio = 1,
                                              beforeLoad, javaScript = true, wait = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: pixelRatio,
                           isMobile: mobile, hasTouch: mobile });
  if (!javaScript) await page.setJavaScriptEnabled(false);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(`console: ${message.text()}`); });
  await page.evaluateOnNewDocument(() => {
    window.cardovanViolations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.cardovanViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(url, { waitUntil: 'load' });
  if (wait && javaScript) await waitForGame(page);
  return { page, requests, errors };
}

// The screen readers' view of the table as Chromium's accessibility tree gives it: the text
// of every line, and the canvas's role and name.
export async function accessibleTable(page) {
  const session = await page.createCDPSession();
  try {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const value = (node, key) => node[key]?.value;
    const region = nodes.find((node) => (node.properties || []).some(
      (property) => property.name === 'live' && property.value.value === 'polite'));
    const lines = [];
    const walk = (node) => {
      if (value(node, 'role') === 'StaticText' && value(node, 'name')) lines.push(value(node, 'name'));
      for (const child of node.childIds || []) if (byId.has(child)) walk(byId.get(child));
    };
    if (region) walk(region);
    const canvas = nodes.find((node) => value(node, 'role') === 'application');
    const focused = canvas && (canvas.properties || []).some(
      (property) => property.name === 'focused' && property.value.value === true);
    return { lines, canvas: canvas && { role: value(canvas, 'role'), name: value(canvas, 'name'),
                                       description: value(canvas, 'description'), focused } };
  } finally {
    await session.detach();
  }
}

// Until the game waits for input with its picture on the canvas.
export async function waitForGame(page, timeout = 10000) {
  await page.waitForFunction(
    () => window.cardovan && (window.cardovan.ended || (window.cardovan.waiting && window.cardovan.frames > 0)),
    { timeout, polling: 20 });
}

// The canvas as one colour number per pixel (throws on a colour outside the palette).
export async function canvasColours(page) {
  const rgba = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return Array.from(data);
  });
  return toColourNumbers(Uint8Array.from(rgba), 640, 480);
}

export function toColourNumbers(rgba, width, height, channels = 4) {
  const index = new Map(PALETTE.map((rgb, n) => [rgb, n]));
  const out = new Uint8Array(width * height);
  for (let i = 0; i < width * height; i++) {
    const rgb = (rgba[i * channels] << 16) | (rgba[i * channels + 1] << 8) | rgba[i * channels + 2];
    const n = index.get(rgb);
    if (n === undefined) throw new Error(`pixel ${i % width},${Math.floor(i / width)} has colour ${rgb.toString(16)}, not in the palette`);
    out[i] = n;
  }
  return out;
}
