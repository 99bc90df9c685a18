#!/usr/bin/env python3
"""Writes data/db/ScanItem.tsv, the answer-sheet layout of our own sheet.

Positions are the top left corners of the 15 x 15 pixel squares that are sampled for the
bubbles, in pixels of a legal page (8.5 x 14 in) at 100 dpi, on the page first and then made
relative to the anchor box. Rows read left to right (dimx bubbles, dx apart), columns top to
bottom (DimY bubbles, dy apart). The records are in the order the reader takes them:
sex, race, education, 11 ID columns, 2 age columns, items 1 to 105, birth month, day, year.
The items stand in the blocks of the answer-entry grid (items 1-97 True/False, 98-105 four
answers), read top to bottom and column by column in item order; the blank sheet prints each
block's section label and answer captions above it, so the four-answer bubbles stand wider
apart to leave room for their captions.

Run from the repository root: python3 tools/scanlayout/make_scanitem.py > data/db/ScanItem.tsv
The page positions of the anchor box must match src/scan/SheetLayout.h.
"""
import math

ANCHOR = (25, 90)  # top left corner of the anchor box on the page

COLUMN_TOP = 215   # first (digit 0) bubble of every digit column
DIGIT_PITCH = 26
ITEM_TOP = 690
ITEM_PITCH = 26
ANSWER_PITCH = 30
# Four-answer items: wider apart for their captions, yet the last bubble stays on the page when
# the sheet is scanned turned by 5 degrees (low on the page that moves it some 70 pixels).
CHOICE_PITCH = 40


def record(name, page_x, page_y, dimx=0, dx=0, dimy=0, dy=0):
    x = page_x - ANCHOR[0]
    y = page_y - ANCHOR[1]
    r = math.hypot(x, y)
    theta = math.degrees(math.atan(y / x)) if x != 0 else 90.0
    return [name, f"{r:.4f}", f"{theta:.6f}", str(x), str(y), str(dimx), f"{dx:g}", str(dimy), f"{dy:g}"]


def rows():
    out = []
    out.append(record("Sex", 170, 495, dimx=2, dx=95))
    out.append(record("Ethnicity (Race)", 170, 545, dimx=6, dx=95))
    out.append(record("Education", 170, 595, dimx=8, dx=78))
    for k in range(11):
        out.append(record(f"ID Number, column {k + 1}", 60 + 26 * k, COLUMN_TOP, dimy=10, dy=DIGIT_PITCH))
    for k in range(2):
        out.append(record(f"Age, column {k + 1}", 370 + 26 * k, COLUMN_TOP, dimy=10, dy=DIGIT_PITCH))
    item_columns = [(1, 25, 150), (26, 50, 265), (51, 75, 380), (76, 97, 495)]
    for first, last, x in item_columns:
        for item in range(first, last + 1):
            out.append(record(f"Item {item}", x, ITEM_TOP + ITEM_PITCH * (item - first), dimx=2, dx=ANSWER_PITCH))
    for item in range(98, 106):
        out.append(record(f"Item {item}", 605, ITEM_TOP + ITEM_PITCH * (item - 98), dimx=4, dx=CHOICE_PITCH))
    for label, x in (("Birth Month", 460), ("Birth Day", 530), ("Birth Year", 600)):
        for k in range(2):
            out.append(record(f"{label}, column {k + 1}", x + 26 * k, COLUMN_TOP, dimy=10, dy=DIGIT_PITCH))
    assert len(out) == 127
    return out


def main():
    print("# The answer-sheet layout of the sample sheet (written by tools/scanlayout/make_scanitem.py).")
    print("# One record per bubble row or column, in reading order. r, theta: first bubble from the")
    print("# anchor box (pixels at 100 dpi, degrees); x, y: its position on the last sheet read.")
    print("\t".join(["LocationName:TEXT", "r:REAL", "theta:REAL", "x:INTEGER", "y:INTEGER",
                     "dimx:INTEGER", "dx:REAL", "DimY:INTEGER", "dy:REAL"]))
    for r in rows():
        print("\t".join(r))


if __name__ == "__main__":
    main()
