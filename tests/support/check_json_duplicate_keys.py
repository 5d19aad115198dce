#!/usr/bin/env python3
"""Fails when a JSON file names one key twice in an object: the program's reader keeps one of
them silently, so a text added twice by two changes would lose one without a word."""
import collections
import json
import sys

failed = False
for path in sys.argv[1:]:
    def check(pairs, path=path):
        global failed
        counts = collections.Counter(key for key, _ in pairs)
        for key, count in counts.items():
            if count > 1:
                print(f"{path}: key {key!r} appears {count} times in one object")
                failed = True
        return dict(pairs)
    with open(path, encoding="utf-8") as f:
        json.load(f, object_pairs_hook=check)
sys.exit(1 if failed else 0)
