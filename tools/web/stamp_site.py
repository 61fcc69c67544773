#!/usr/bin/python3
"""Writes the service worker's file list and version into site/sw.js (from web/sw.js's placeholders):
every file of the site, and a version made of their contents, so a new build replaces the copy."""
import hashlib
import json
import pathlib
import sys

site = pathlib.Path(sys.argv[1])
files = sorted(p for p in site.rglob("*") if p.is_file() and p.name != "sw.js" and not p.name.endswith(".gz"))
digest = hashlib.sha256()
for p in files:
    digest.update(p.relative_to(site).as_posix().encode())
    digest.update(hashlib.sha256(p.read_bytes()).digest())
names = ["./"] + [p.relative_to(site).as_posix() for p in files]
sw = site / "sw.js"
text = sw.read_text().replace("__VERSION__", digest.hexdigest()[:16]).replace("__FILES__", json.dumps(names))
sw.write_text(text)
