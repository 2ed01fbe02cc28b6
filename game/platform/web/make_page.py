#!/usr/bin/env python3
"""Puts the web page together from the shell, the compiled script and its WebAssembly.

usage: make_page.py --shell shell.html --script cardovan.js --wasm cardovan.wasm
                    --icon icon-48.png --worker sw.js.in --out-dir DIR

Writes DIR/index.html and DIR/sw.js. The page carries its WebAssembly and icon inside it,
so it also plays opened from the disk, and its own Content-Security-Policy: every inline
script and style is allowed by its SHA-256 hash and nothing else may run. The service
worker's cache is named after the page's hash, so a new page replaces the old one.
"""
import argparse
import base64
import hashlib
import pathlib
import re
import sys

PLACEHOLDER = re.compile(r"\{\{\{ (CSP|ICON|WASM|SCRIPT) \}\}\}")
# Inline blocks the browser runs or applies: scripts without a type (a typed one such as
# application/octet-stream is data) and style sheets.
INLINE = re.compile(r"<(script|style)>(.*?)</\1>", re.S)


def fail(message):
    print(f"make_page.py: {message}", file=sys.stderr)
    sys.exit(1)


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def policy(scripts, styles):
    return "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(scripts + ["'wasm-unsafe-eval'"]),
        "style-src " + " ".join(styles),
        "img-src 'self' data:",
        "manifest-src 'self'",
        "worker-src 'self'",
        "base-uri 'none'",
        "form-action 'none'",
    ])


def main():
    parser = argparse.ArgumentParser()
    for name in ("shell", "script", "wasm", "icon", "worker", "out-dir"):
        parser.add_argument("--" + name, required=True)
    options = parser.parse_args()
    try:
        shell = pathlib.Path(options.shell).read_text(encoding="utf-8")
        script = pathlib.Path(options.script).read_text(encoding="utf-8")
        wasm = pathlib.Path(options.wasm).read_bytes()
        icon = pathlib.Path(options.icon).read_bytes()
        worker = pathlib.Path(options.worker).read_text(encoding="utf-8")
    except OSError as error:
        fail(f"cannot read {error.filename}: {error.strerror}")
    # The script goes inside a <script> element, which would end at its first "</script".
    if re.search(r"</script|<!--", script, re.I):
        fail(f"{options.script} holds '</script' or '<!--' and cannot be inlined")
    found = set(PLACEHOLDER.findall(shell))
    if found != {"CSP", "ICON", "WASM", "SCRIPT"}:
        fail(f"{options.shell} lacks placeholders: {sorted({'CSP', 'ICON', 'WASM', 'SCRIPT'} - found)}")

    values = {
        "CSP": "{{{ CSP }}}",
        "ICON": "data:image/png;base64," + base64.b64encode(icon).decode(),
        "WASM": base64.b64encode(wasm).decode(),
        "SCRIPT": script.strip("\n"),
    }
    # One pass, so that nothing inserted is read as a placeholder.
    page = PLACEHOLDER.sub(lambda match: values[match.group(1)], shell)
    scripts, styles = [], []
    for kind, body in INLINE.findall(page):
        (scripts if kind == "script" else styles).append(sha256(body))
    page = page.replace("{{{ CSP }}}", policy(scripts, styles), 1)

    out = pathlib.Path(options.out_dir)
    out.mkdir(parents=True, exist_ok=True)
    data = page.encode("utf-8")
    (out / "index.html").write_bytes(data)
    version = hashlib.sha256(data).hexdigest()[:16]
    (out / "sw.js").write_text(worker.replace("@PAGE_VERSION@", version), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
