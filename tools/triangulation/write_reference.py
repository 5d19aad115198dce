#!/usr/bin/python3
"""Writes the reference triangulations that tests/visual/triangulation_test.cpp matches index for
index: a dozen polygons with holes, triangulated by the earcut of Debian's python3-mapbox-earcut.

Run by hand after changing the polygons (it is neither a build nor a test dependency):
    apt-get install python3-mapbox-earcut
    /usr/bin/python3 tools/triangulation/write_reference.py tests/visual/triangulation_reference.json

Coordinates lie on a grid of quarter units, so that single and double precision agree on every
orientation test the algorithm makes.
"""

import json
import math
import sys

import mapbox_earcut
import numpy


def snap(value):
    return round(value * 4) / 4


def circle(cx, cy, radius, count, start=0.0, clockwise=False):
    points = []
    for i in range(count):
        angle = start + 2 * math.pi * i / count
        if clockwise:
            angle = -angle
        points.append([snap(cx + radius * math.cos(angle)), snap(cy + radius * math.sin(angle))])
    return points


def rect(x, y, w, h, clockwise=False):
    points = [[x, y], [x + w, y], [x + w, y + h], [x, y + h]]
    return points[::-1] if clockwise else points


def star(cx, cy, outer, inner, tips):
    points = []
    for i in range(2 * tips):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi * i / tips
        points.append([snap(cx + radius * math.cos(angle)), snap(cy + radius * math.sin(angle))])
    return points


def comb(teeth):
    points = [[0, 0], [4 * teeth, 0], [4 * teeth, 30]]
    for i in range(teeth - 1, -1, -1):
        points += [[4 * i + 3, 30], [4 * i + 3, 10], [4 * i + 1, 10], [4 * i + 1, 30]]
    points[-1] = [0, 30]
    return points


def spiral():
    points = []
    for i in range(40):
        angle = i * 0.3
        points.append([snap(5 + i * math.cos(angle)), snap(5 + i * math.sin(angle))])
    for i in range(39, -1, -1):
        angle = i * 0.3
        points.append([snap(5 + (i + 3) * math.cos(angle)), snap(5 + (i + 3) * math.sin(angle))])
    return points


POLYGONS = [
    ("square with a square hole", [rect(0, 0, 10, 10), rect(3, 3, 4, 4)]),
    ("clockwise square with an anticlockwise hole", [rect(0, 0, 10, 10, clockwise=True), rect(2, 2, 3, 3)]),
    ("two holes side by side", [rect(0, 0, 20, 10), rect(2, 2, 5, 5), rect(12, 3, 6, 4)]),
    ("L shape with a hole", [[[0, 0], [12, 0], [12, 4], [4, 4], [4, 12], [0, 12]], rect(1, 1, 2, 2)]),
    ("star with a pentagon hole", [star(0, 0, 20, 8, 5), circle(0, 0, 4, 5)]),
    ("comb with a hole in the back", [comb(6), rect(6, 2, 10, 5)]),
    ("hole touching the outer edge", [rect(0, 0, 10, 10), [[0, 4], [3, 3], [3, 6]]]),
    ("steiner point and a hole", [rect(0, 0, 10, 10), [[5, 5]], rect(7, 1, 2, 2)]),
    ("grid of nine holes", [rect(0, 0, 31, 31)] + [rect(2 + 10 * i, 2 + 10 * j, 7, 7) for i in range(3) for j in range(3)]),
    ("hashed circle with two holes", [circle(0, 0, 50, 100), circle(-20, 0, 10, 12), circle(20, 5, 12, 16, clockwise=True)]),
    ("hashed spiral band with a hole", [spiral(), rect(-8, 2.5, 1, 1)]),
    ("hashed star of 120 points with holes", [star(0, 0, 60, 45, 60), circle(0, 0, 20, 24), rect(30, -5, 8, 8)]),
    ("outer ring repeating its first point with a hole", [rect(0, 0, 8, 8) + [[0, 0]], rect(2, 2, 2, 2)]),
]


def triangulate(rings):
    vertices = numpy.array([point for ring in rings for point in ring], dtype=numpy.float32).reshape(-1, 2)
    ends = numpy.cumsum([len(ring) for ring in rings]).astype(numpy.uint32)
    return [int(index) for index in mapbox_earcut.triangulate_float32(vertices, ends)]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: write_reference.py <output.json>")
    cases = [{"name": name, "rings": rings, "indices": triangulate(rings)} for name, rings in POLYGONS]
    with open(sys.argv[1], "w") as out:
        out.write("[\n")
        for i, case in enumerate(cases):
            out.write("  " + json.dumps(case, separators=(",", ":")))
            out.write(",\n" if i + 1 < len(cases) else "\n")
        out.write("]\n")
    print(f"{len(cases)} polygons, mapbox_earcut {mapbox_earcut.__version__}")


if __name__ == "__main__":
    main()
