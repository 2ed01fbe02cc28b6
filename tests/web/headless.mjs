// The headless picture and tones to compare with: the scripted-run tool on the virtual clock.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { toColourNumbers } from './browser.mjs';

export function scriptTool() {
  const tool = process.env.CARDOVAN_SCRIPT;
  if (!tool) throw new Error('CARDOVAN_SCRIPT must name the scripted-run tool (cardovan-script)');
  return tool;
}

// Runs script lines (with "shot" lines written as just "shot") and gives every output line
// and every shot as colour numbers, in order.
export function runHeadless(scriptLines, gameArguments = []) {
  const folder = mkdtempSync(path.join(tmpdir(), 'cardovan-headless-'));
  try {
    const shots = [];
    const script = scriptLines.map((line) => {
      if (line !== 'shot') return line;
      const file = path.join(folder, `shot${shots.length}.png`);
      shots.push(file);
      return `shot ${file}`;
    }).join('\n') + '\n';
    const args = ['-', ...(gameArguments.length ? ['--', ...gameArguments] : [])];
    const output = execFileSync(scriptTool(), args, { input: script, encoding: 'utf8' });
    const pictures = shots.map((file) => {
      const png = PNG.sync.read(readFileSync(file));
      return toColourNumbers(png.data, png.width, png.height);
    });
    // The tool's own last line says the game was left waiting for input.
    const lines = output.split('\n').filter((line) => line !== '' && line !== 'waiting');
    return { lines, pictures };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
