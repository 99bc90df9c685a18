#!/usr/bin/env python3
"""Reads the program's windows through AT-SPI, as a screen reader reads them.

Starts the tour program (AccessibilityTour), which walks the main roads through the real
windows and stops at each one; every window is then walked here through the accessibility
bus. Fails on a focusable control without a name, on an unnamed layered pane or frame inside a
window, on answer grids without their section names, answers and item numbers, and on answer
buttons of the onscreen test that do not carry the answers of item 1 as the question bank (the
program database given) holds them.

Usage: accessibility_walk.py TOUR_PROGRAM DATABASE
"""
import os
import re
import select
import sqlite3
import subprocess
import sys
import time

import pyatspi

WAIT_SECONDS = 60
EXPECTED_WINDOWS = [
    "main-menu", "entry-method", "client-form", "language", "presentation", "secret-code", "focus-return",
    "supervisor", "report-view", "verification", "grid",
]
# Roles whose objects a screen reader reads by their cells or items; those are checked apart.
CELL_ROLES = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TABLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_ROW_HEADER}

failures = []


def fail(window, message):
    failures.append(f"{window}: {message}")
    print(f"FAIL {window}: {message}", flush=True)


def bank_answers(database):
    """Item number -> its answer texts, from the question table the program reads."""
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        rows = db.execute(
            'SELECT ID, ANSWER1, ANSWER2, ANSWER3, ANSWER4, ANSWER5 FROM "English" ORDER BY rowid').fetchall()
    return {int(r[0]): [(a or "").strip() for a in r[1:]] for r in rows if str(r[0]).strip().isdigit()}


def bank_question(database, item):
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        return db.execute('SELECT TestQuestion FROM "English" WHERE ID = ?', (item,)).fetchone()[0]


class Tour:
    def __init__(self, program):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     bufsize=1)

    def read_line(self):
        ready, _, _ = select.select([self.proc.stdout], [], [], WAIT_SECONDS)
        if not ready:
            raise RuntimeError(f"the tour said nothing for {WAIT_SECONDS} s")
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError(f"the tour ended early (exit code {self.proc.wait()})")
        return line.rstrip("\n")

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()


def find_application(pid):
    deadline = time.time() + WAIT_SECONDS
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that went away meanwhile
                continue
        time.sleep(0.2)
    raise RuntimeError("the program never appeared on the accessibility bus")


def find_window(app, title):
    deadline = time.time() + WAIT_SECONDS
    while time.time() < deadline:
        for window in app:
            if window is not None and window.name == title and window.getState().contains(pyatspi.STATE_SHOWING):
                return window
        time.sleep(0.2)
    raise RuntimeError(f'no window "{title}" on the accessibility bus')


def descendants(acc, skip_inside=CELL_ROLES | {pyatspi.ROLE_TABLE}):
    """Every object below `acc`, not entering tables (their cells are many and checked apart)."""
    for child in acc:
        if child is None:
            continue
        yield child
        if child.getRole() not in skip_inside:
            yield from descendants(child, skip_inside)


def showing(acc):
    state = acc.getState()
    return state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)


def check_names(tag, window):
    """Every focusable control has a name; no unnamed layered pane or frame inside the window."""
    controls = []
    for acc in descendants(window):
        role = acc.getRole()
        if not showing(acc) or role in CELL_ROLES:
            continue
        if acc.getState().contains(pyatspi.STATE_FOCUSABLE):
            controls.append(acc)
            if not acc.name.strip():
                fail(tag, f"a focusable {acc.getRoleName()} has no name")
        if role in (pyatspi.ROLE_LAYERED_PANE, pyatspi.ROLE_FRAME) and not acc.name.strip():
            fail(tag, f"an unnamed {acc.getRoleName()} is announced")
    if not controls:
        fail(tag, "no focusable control found")
    return controls


def focused(window):
    for acc in descendants(window, skip_inside=CELL_ROLES):
        if acc.getState().contains(pyatspi.STATE_FOCUSED):
            return acc
    return None


def status_line(window):
    for acc in descendants(window):
        if acc.getRole() == pyatspi.ROLE_STATUS_BAR:
            return acc
    return None


def check_help_line(tag, window):
    """The help line is a status line, and it says what the focused control's description says."""
    line = status_line(window)
    if line is None:
        fail(tag, "the help line has no status role")
        return
    control = focused(window)
    if control is None:
        fail(tag, "nothing has the focus")
        return
    if line.name and control.description != line.name:
        fail(tag, f'the focused "{control.name}" is described as "{control.description}", '
                  f'the help line says "{line.name}"')


def check_main_menu(tag, window):
    lists = [a for a in descendants(window) if a.getRole() == pyatspi.ROLE_LIST and showing(a)]
    if not any(a.name == "Client List" for a in lists):
        fail(tag, 'no list named "Client List"')
    for lst in lists:
        names = [item.name for item in lst if item is not None]
        if not names:
            fail(tag, "the client list reads no clients")
        for name in names:
            if name != " ".join(name.split()):
                fail(tag, f'the client list item "{name}" is read with its padding')
        if names and not names[0].startswith("1-Ann"):
            fail(tag, f'the first client is read as "{names[0]}"')
    for acc in descendants(window):
        if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON and acc.name == "Add New Client":
            return
    fail(tag, 'no button "Add New Client"')


def check_entry_method(tag, window):
    buttons = [a.name for a in descendants(window) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(a)]
    if "Administer Test to Client" not in buttons:
        fail(tag, f"the menu buttons read {buttons}")
    # Each button is announced without the frame's title before it again.
    for acc in descendants(window):
        if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON and acc.parent is not None and acc.parent.name:
            fail(tag, f'the button "{acc.name}" sits in a container named "{acc.parent.name}"')
    check_help_line(tag, window)


def check_presentation(tag, window, answers, database):
    item1 = [a for a in answers.get(1, []) if a]
    buttons = [a.name for a in descendants(window) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(a)]
    if buttons != item1:
        fail(tag, f"the answer buttons read {buttons}, item 1 of the bank has {item1}")
    question = bank_question(database, 1)
    texts = []
    for acc in descendants(window):
        if acc.getRole() == pyatspi.ROLE_TEXT and showing(acc):
            text = acc.queryText()
            texts.append(text.getText(0, text.characterCount))
    if not any(question in t for t in texts):
        fail(tag, f'no text box reads item 1, "{question}"')


def table_rows(table):
    t = table.queryTable()
    return [t.getAccessibleAt(row, 0).name for row in range(t.nRows)]


def expected_columns(items, answers, columns):
    names = ["Item"]
    for column in range(1, columns):
        texts = {answers.get(item, [""] * 5)[column - 1] for item in items}
        shared = texts.pop() if len(texts) == 1 else ""
        names.append(shared or str(column))
    return names


def check_grid(tag, window, answers, tour):
    tables = [a for a in descendants(window) if a.getRole() == pyatspi.ROLE_TABLE and showing(a)]
    if not tables:
        fail(tag, "no answer grid")
        return
    row_pattern = re.compile(r"^Item (\d+), (.+)$")
    for section, table in enumerate(tables, start=1):
        match = re.match(rf"^Section {section}, items (\d+) to (\d+)$", table.name)
        if not match:
            fail(tag, f'grid {section} is named "{table.name}"')
            continue
        t = table.queryTable()
        rows = table_rows(table)
        items = []
        for row, name in enumerate(rows):
            m = row_pattern.match(name)
            if not m:
                fail(tag, f'row {row + 1} of section {section} reads "{name}"')
                continue
            item = int(m.group(1))
            items.append(item)
            header = t.getRowHeader(row)
            if header is None or header.name != str(item):
                fail(tag, f"row header of item {item} reads {header.name if header else None!r}")
            if m.group(2) not in [a for a in answers.get(item, []) if a] + ["no answer"]:
                fail(tag, f'item {item} is read with the answer "{m.group(2)}"')
        if items and (items[0], items[-1]) != (int(match.group(1)), int(match.group(2))):
            fail(tag, f'"{table.name}" holds items {items[0]} to {items[-1]}')
        headers = [t.getColumnHeader(c).name if t.getColumnHeader(c) else "" for c in range(t.nColumns)]
        if headers != expected_columns(items, answers, t.nColumns):
            fail(tag, f"section {section} columns read {headers}")

    # A key records the answer of the focused item and moves on: the item just answered is read
    # with its new answer, and the focus is on the next item.
    first = tables[0]
    before = table_rows(first)[:2]
    item = int(row_pattern.match(before[0]).group(1))
    tour.send("keys 2")
    if tour.read_line() != "typed":
        raise RuntimeError("the tour did not type")
    after = first.queryTable().getAccessibleAt(0, 0).name
    wanted = f"Item {item}, {answers[item][1]}"
    if after != wanted:
        fail(tag, f'after the key 2 item {item} reads "{after}", not "{wanted}"')
    now = focused(window)
    if now is not None and now.getRole() == pyatspi.ROLE_TABLE:
        t = now.queryTable()
        cells = [t.getAccessibleAt(row, 0) for row in range(t.nRows)]
        now = next((c for c in cells if c.getState().contains(pyatspi.STATE_FOCUSED)), now)
    # The focused next item is read with the answer just recorded first.
    heard = f"{wanted}. {before[1]}"
    if now is None or now.name != heard:
        fail(tag, f'after the key the focus reads "{now.name if now else None}", not "{heard}"')


def check_focus_return(tag, window):
    control = focused(window)
    if control is None or control.getRole() != pyatspi.ROLE_PUSH_BUTTON or control.name != "Add New Client":
        name = f"{control.getRoleName()} {control.name!r}" if control else "nothing"
        fail(tag, f'after the dialog closed the focus is on {name}, not on "Add New Client"')


def main():
    program, database = sys.argv[1], sys.argv[2]
    answers = bank_answers(database)
    tour = Tour(program)
    app = find_application(tour.proc.pid)
    seen = []
    try:
        while True:
            line = tour.read_line()
            if line == "done":
                break
            if not line.startswith("window "):
                print(f"tour: {line}", flush=True)
                continue
            tag, title = line[len("window "):].split("\t", 1)
            seen.append(tag)
            window = find_window(app, title)
            print(f"walking {tag} ({title})", flush=True)
            check_names(tag, window)
            if tag == "main-menu":
                check_main_menu(tag, window)
            elif tag == "entry-method":
                check_entry_method(tag, window)
            elif tag == "presentation":
                check_presentation(tag, window, answers, database)
            elif tag == "grid":
                check_grid(tag, window, answers, tour)
            elif tag == "focus-return":
                check_focus_return(tag, window)
            tour.send("next")
        code = tour.proc.wait(timeout=WAIT_SECONDS)
        if code != 0:
            fail("tour", f"exit code {code}")
    finally:
        if tour.proc.poll() is None:
            tour.proc.kill()
    if seen != EXPECTED_WINDOWS:
        fail("tour", f"walked {seen}, expected {EXPECTED_WINDOWS}")
    if failures:
        print(f"{len(failures)} accessibility failure(s)", flush=True)
        return 1
    print(f"every window readable: {', '.join(seen)}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
