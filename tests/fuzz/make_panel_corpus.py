#!/usr/bin/env python3
"""Writes the stored inputs of fuzz_panel_run from drawings: each drawing whole, and each of its pages
as a drawing of its own (that page first, carrying the first page's settings and "Lock" tables), each
behind one of a few action sequences (see tests/fuzz/simulator/panel_run_fuzz.cpp for their bytes).

Usage: tests/fuzz/make_panel_corpus.py OUT_DIR DRAWING.pnl [DRAWING.pnl ...]
"""
import hashlib
import json
import os
import sys

# command, a, b: 0 click, 1 touch, 2 release, 3 wait, 4 key, 5 set LW, 6 set LB, 7 close popup.
ACTIONS = [
    bytes([3, 19, 0]),                                         # one second
    bytes([0, 40, 40, 3, 9, 0, 4, 3, 0, 4, 0, 0, 3, 19, 0]),   # a click, a key, Escape
    bytes([6, 5, 1, 5, 10, 200, 3, 39, 0, 0, 128, 128, 3, 9, 0, 2, 0, 0]),
    bytes([1, 20, 200, 3, 4, 0, 2, 0, 0, 0, 220, 30, 3, 19, 0, 7, 0, 0]),
]


def compact(drawing):
    return json.dumps(drawing, separators=(",", ":")).encode()


def pages_alone(drawing):
    pages = drawing["pages"]
    first = pages[0]
    locks = [o for o in first.get("objects", []) if str(o.get("name", "")).startswith("Lock")]
    for index, page in enumerate(pages):
        alone = dict(page)
        alone["extra"] = first.get("extra", "")
        objects = list(page.get("objects", []))
        if index != 0:
            objects = locks + objects
        alone["objects"] = objects
        yield {"pages": [alone]}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            drawing = json.load(f)
        drawings = [drawing] + (list(pages_alone(drawing)) if len(drawing["pages"]) > 1 else [])
        for n, one in enumerate(drawings):
            actions = ACTIONS[n % len(ACTIONS)]
            data = bytes([len(actions) // 3]) + actions + compact(one)
            name = hashlib.sha1(data).hexdigest()
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
