#!/usr/bin/python3
"""What a screen reader finds in the real tarvik: the program runs under the
X server and the D-Bus session it is given, with the accessibility bus on,
against the fake callbooks on 127.0.0.1; the accessibility tree is walked
with pyatspi. Fails with a table of every control a screen reader would
announce without a name (or by a bare number, as the grids' column headers
once were): the main window, the first start's own-station window, Setup,
the add/edit window, the list names window, the callbook accounts and the map
window, first in English and then after switching to German through the
Language menu, where a few names must read German.

Usage: accessible_names.py BUILD_DIR [--dump FILE]
  --dump FILE  also writes the tree of every window checked (role and name
               of every object, one to a line, indented by depth) to FILE.
Exit status 0 passed, 1 failed, 77 skipped (no pyatspi).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    print("SKIP: python3-pyatspi is not installed")
    sys.exit(77)

# Roles a screen reader lets the operator act on or read as a field; each
# needs a name. Anything that takes the keyboard focus needs one too.
INTERACTIVE_ROLES = {
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_COLUMN_HEADER,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_ITEM,
    pyatspi.ROLE_MENU,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_RADIO_MENU_ITEM,
    pyatspi.ROLE_ROW_HEADER,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TABLE_COLUMN_HEADER,
    pyatspi.ROLE_TABLE_ROW_HEADER,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_TOGGLE_BUTTON,
}

BARE_NUMBER = re.compile(r"^\s*[0-9]+\s*$")

# Two stations in list 1, so the grid has rows and row headers.
LIST1 = [
    "PA3XYZ*Jan*49°*Jan de Vries*Dorpsstraat 4*Groningen*Netherlands*53.2194*6.5665*20240305101500*",
    "G4ABC*Dave*268°*David Brown*12 High St*Cambridge*England*52.2053*0.1218*20240302140000*",
]


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=30.0):
    end = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        if time.monotonic() > end:
            raise Failure("gave up waiting for " + what)
        time.sleep(0.2)


def children(acc):
    out = []
    for i in range(acc.childCount):
        c = acc.getChildAtIndex(i)
        if c is not None:
            out.append(c)
    return out


def walk(acc, depth=0):
    """(depth, object) for acc and everything under it, in tree order."""
    yield depth, acc
    for c in children(acc):
        yield from walk(c, depth + 1)


def describe(acc, depth):
    return "%s%s '%s'" % ("  " * depth, acc.getRoleName(), acc.name)


def unnamed(window, where):
    """The table rows of the controls under window without a proper name."""
    rows = []
    for depth, acc in walk(window):
        role = acc.getRole()
        focusable = acc.getState().contains(pyatspi.STATE_FOCUSABLE)
        # A cell is called by what it holds (the operator's data, empty or
        # a number as the case may be), read after its column header.
        if role == pyatspi.ROLE_TABLE_CELL or (role not in INTERACTIVE_ROLES and not focusable):
            continue
        name = acc.name or ""
        if name.strip() and not BARE_NUMBER.match(name):
            continue
        parent = acc.parent
        rows.append("%s | %s | '%s' | in %s '%s'" % (
            where, acc.getRoleName(), name,
            parent.getRoleName() if parent else "-", parent.name if parent else ""))
    return rows


def find(root, role, name=None, predicate=None):
    for _, acc in walk(root):
        if acc.getRole() == role and (name is None or acc.name == name) and (
                predicate is None or predicate(acc)):
            return acc
    return None


def find_all(root, role):
    return [acc for _, acc in walk(root) if acc.getRole() == role]


def press(acc):
    """The object's first action: a button's press, a menu entry's choice."""
    action = acc.queryAction()
    if action.nActions < 1:
        raise Failure("%s '%s' has no action" % (acc.getRoleName(), acc.name))
    action.doAction(0)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


class Program:
    def __init__(self, build):
        self.build = build
        self.home = tempfile.mkdtemp(prefix="tarvik-a11y-")
        self.server = None
        self.tarvik = None
        self.env = dict(os.environ)
        self.env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.home + "/.config",
            "XDG_DATA_HOME": self.home + "/.local/share",
            "XDG_CACHE_HOME": self.home + "/.cache",
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        })

    def start(self):
        config = self.env["XDG_CONFIG_HOME"] + "/Tarvik"
        data = self.env["XDG_DATA_HOME"] + "/Tarvik"
        os.makedirs(config)
        os.makedirs(data)
        with open(data + "/List1.dat", "wb") as f:
            f.write("".join(line + "\r\n" for line in LIST1).encode("cp1252"))
        # Every service address points at the fake server before the
        # program starts.
        hosts = config + "/Tarvik.conf"
        self.server = subprocess.Popen(
            [self.build + "/tests/support/fake-callbook-server", "--hosts-file", hosts],
            stdout=subprocess.PIPE, env=self.env)
        if not self.server.stdout.readline().startswith(b"eHam="):
            raise Failure("the fake callbook server did not start")
        self.check_hosts(hosts)
        self.launch()

    def launch(self):
        self.tarvik = subprocess.Popen([self.build + "/bin/tarvik"], env=self.env)

    def wait_until_shown(self):
        # On a loaded machine the X server has now and then refused the
        # program's first connection ("no Qt platform plugin could be
        # initialized"), so it ended before it showed: it is started once
        # more. A program that ends twice fails the test.
        for attempt in range(2):
            end = time.monotonic() + 30.0
            while self.tarvik.poll() is None:
                try:
                    app = application()
                except Exception:  # the bus still starting
                    app = None
                if app:
                    return app
                if time.monotonic() > end:
                    raise Failure("gave up waiting for tarvik on the accessibility bus")
                time.sleep(0.2)
            print("tarvik ended with status %d before it showed" % self.tarvik.returncode)
            if attempt == 0:
                self.launch()
        raise Failure("tarvik ended twice before it showed")

    @staticmethod
    def check_hosts(path):
        section = None
        seen = 0
        with open(path) as f:
            for line in f:
                line = line.strip()
                if line.startswith("["):
                    section = line
                elif section == "[Hosts]" and "=" in line:
                    key, value = line.split("=", 1)
                    if "://" in value:
                        seen += 1
                        if not value.split("://", 1)[1].startswith("127.0.0.1"):
                            raise Failure("host %s is not on loopback: %s" % (key, value))
        if seen == 0:
            raise Failure("no [Hosts] addresses in " + path)

    def stop(self):
        for p in (self.tarvik, self.server):
            if p is not None and p.poll() is None:
                p.kill()
                p.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == "tarvik":
            return app
    return None


def window_named(app, pattern):
    for w in children(app):
        if re.match(pattern, w.name or "") and showing(w):
            return w
    return None


def key(window_name, keys):
    """Keys typed into the program's window of that title, through X."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_name],
                         capture_output=True, text=True).stdout.split()
    if not ids:
        raise Failure("no X window called " + window_name)
    subprocess.run(["xdotool", "windowfocus", "--sync", ids[-1]], check=False)
    subprocess.run(["xdotool", "key"] + keys, check=True)


class Check:
    def __init__(self, dump):
        self.rows = []
        self.notes = []
        self.dump = open(dump, "w") if dump else None

    def names(self, window, where):
        if self.dump:
            self.dump.write("%s:\n" % where)
            for depth, acc in walk(window):
                self.dump.write(describe(acc, depth) + "\n")
            self.dump.write("\n")
        found = unnamed(window, where)
        print("%s: %d objects, %d without a name" % (where, sum(1 for _ in walk(window)),
                                                     len(found)))
        self.rows += found

    def expect(self, what, got, wanted):
        if got != wanted:
            self.notes.append("%s: '%s', wanted '%s'" % (what, got, wanted))

    def report(self):
        if not self.rows and not self.notes:
            return True
        if self.rows:
            print("window | role | name | where")
            for r in self.rows:
                print(r)
        for n in self.notes:
            print(n)
        return False


def main_window(app):
    return wait_for("the main window", lambda: window_named(app, r"^Tarvik$"))


def menu_path(frame, names):
    """The menu item reached through the menu bar by these names."""
    node = find(frame, pyatspi.ROLE_MENU_BAR)
    for name in names:
        node = wait_for("menu entry '%s'" % name,
                        lambda: find(node, pyatspi.ROLE_MENU_ITEM, name))
    return node


def index_path(frame, item):
    path = []
    while item is not None and item != frame:
        path.append(item.getIndexInParent())
        item = item.parent
    return list(reversed(path))


def follow(frame, path):
    node = frame
    for i in path:
        node = node.getChildAtIndex(i)
    return node


def texts(window):
    return [acc.name for acc in find_all(window, pyatspi.ROLE_TEXT)]


def other_window(app):
    """The one window shown besides the main window (dialogs are called
    otherwise than "Tarvik")."""
    for w in children(app):
        if w.name != "Tarvik" and showing(w):
            return w
    return None


def open_window(app, item, what):
    press(item)
    return wait_for(what, lambda: other_window(app))


def closed(app, what):
    wait_for(what + " to close", lambda: other_window(app) is None)


def run(build, check):
    program = Program(build)
    try:
        program.start()
        app = program.wait_until_shown()
        frame = main_window(app)
        # A first start asks for the own station; that window is named too,
        # then skipped.
        station = wait_for("the own-station window",
                           lambda: window_named(app, r"^Your station$"))
        check.names(station, "own station")
        check.expect("own station boxes", texts(station),
                     ["Call:", "Lat:", "Lon:", "Grid locator:"])
        key("^Your station$", ["Escape"])
        closed(app, "the own-station window")
        wait_for("the grids", lambda: len(find_all(frame, pyatspi.ROLE_TABLE)) == 5)
        # The list's rows, read from its file at start.
        wait_for("the stations' row headers",
                 lambda: find(frame, pyatspi.ROLE_TABLE_ROW_HEADER, "PA3XYZ"))

        # English.
        check.names(frame, "main")
        check.expect("callsign box", texts(frame)[0], "Callsign")
        headers = [h.name for h in find_all(frame, pyatspi.ROLE_TABLE_COLUMN_HEADER)[:11]]
        check.expect("first column header", headers[0], "Callsign")
        check.expect("date column header", headers[9], "Date and time")

        # What is reached by its English name is found by its place later.
        paths = {
            name: index_path(frame, menu_path(frame, entries))
            for name, entries in {
                "setup": ["Setup", "Lat & Lon"],
                "addedit": ["Setup", "Manually add or edit data"],
                "listnames": ["Setup", "Change list names"],
                "accounts": ["Setup", "Callbook accounts…"],
                "german": ["Setup", "Language", "German"],
            }.items()
        }
        paths["maps"] = index_path(frame, find(frame, pyatspi.ROLE_PUSH_BUTTON, "Maps"))
        paths["get"] = index_path(frame, find(frame, pyatspi.ROLE_PUSH_BUTTON, "Look up call"))

        def dialogs(language, setup_boxes, addedit_first, maps_entry):
            setup = open_window(app, follow(frame, paths["setup"]), "Setup")
            check.names(setup, "Setup " + language)
            check.expect("Setup boxes " + language, texts(setup), setup_boxes)
            key(setup.name, ["Escape"])  # it has no button to close it
            closed(app, "Setup")

            addedit = open_window(app, follow(frame, paths["addedit"]), "the add/edit window")
            check.names(addedit, "add/edit " + language)
            boxes = texts(addedit)
            check.expect("add/edit boxes " + language, len(boxes), 9)
            check.expect("add/edit first box " + language, boxes[0], addedit_first)
            press(find_all(addedit, pyatspi.ROLE_PUSH_BUTTON)[-1])  # Cancel
            closed(app, "the add/edit window")

            names = open_window(app, follow(frame, paths["listnames"]), "the list names window")
            check.names(names, "list names " + language)
            check.expect("list names boxes " + language, len(texts(names)), 5)
            press(find(names, pyatspi.ROLE_PUSH_BUTTON))  # Close
            closed(app, "the list names window")

            accounts = open_window(app, follow(frame, paths["accounts"]), "the accounts window")
            check.names(accounts, "accounts " + language)
            press(find_all(accounts, pyatspi.ROLE_PUSH_BUTTON)[-1])  # Cancel
            closed(app, "the accounts window")

            mapw = open_window(app, follow(frame, paths["maps"]), "the map window")
            check.names(mapw, "map " + language)
            check.expect("map window's role " + language, mapw.getRoleName(), "frame")
            # The bar the map window draws itself: one entry per map, and
            # choosing one shows that map.
            entries = find_all(mapw, pyatspi.ROLE_MENU_ITEM)
            check.expect("map menu first entry " + language,
                         entries[0].name if entries else None, maps_entry)
            if len(entries) < 3:
                check.notes.append("map %s: %d menu entries" % (language, len(entries)))
            else:
                title = mapw.name
                chosen = next(e for e in entries[1:] if not e.getState().contains(
                    pyatspi.STATE_CHECKED))
                press(chosen)
                wait_for("the chosen map", lambda: other_window(app).name != title)
                check.expect("map chosen " + language + " (title has the entry's name)",
                             chosen.name in other_window(app).name, True)
                mapw = other_window(app)
            key(mapw.name, ["Escape"])
            closed(app, "the map window")

        dialogs("English", ["Call:", "Lat:", "Lon:", "Grid locator:"], "Callsign", "Maps")

        # The keyboard reaches the Setup menu in the bar's corner: F10 opens
        # the first menu, Right goes on to Expand and on to the Setup menu,
        # Left back through Expand to the first one.
        setup_menu = follow(frame, paths["setup"]).parent
        database_menu = find(frame, pyatspi.ROLE_MENU_BAR).getChildAtIndex(0).getChildAtIndex(0)
        key("^Tarvik$", ["F10"])
        wait_for("F10 to open the first menu", lambda: showing(database_menu))
        key("^Tarvik$", ["--delay", "300", "Right", "Right"])
        wait_for("Right twice to open the Setup menu", lambda: showing(setup_menu))
        key("^Tarvik$", ["--delay", "300", "Left", "Left"])
        wait_for("Left twice to open the first menu again", lambda: showing(database_menu))
        key("^Tarvik$", ["Escape", "Escape"])
        wait_for("the menus to close", lambda: not showing(database_menu))

        # German, through the Language menu.
        press(follow(frame, paths["german"]))
        # The button's caption comes from the German language file.
        wait_for("German captions",
                 lambda: follow(frame, paths["get"]).name == "Rufzeichen suchen", 20)
        check.names(frame, "main German")
        check.expect("callsign box German", texts(frame)[0], "Rufzeichen")
        headers = [h.name for h in find_all(frame, pyatspi.ROLE_TABLE_COLUMN_HEADER)[:11]]
        check.expect("first column header German", headers[0], "Rufzeichen")
        english = {"Callsign", "Looking up", "Date and time", "Map mark", "Latitude",
                   "Look up call", "Sort by callsign", "Change list names"}
        left = sorted({acc.name for _, acc in walk(frame)} & english)
        if left:
            check.notes.append("English names left after the switch to German: %s" % left)
        dialogs("German", ["Rufzeichen:", "Breite:", "Länge:", "QTH-Locator:"], "Rufzeichen", "Karten")
    finally:
        program.stop()


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    dump = None
    if len(argv) >= 4 and argv[2] == "--dump":
        dump = argv[3]
    check = Check(dump)
    try:
        run(argv[1], check)
    except Failure as e:
        check.notes.append("FAIL: %s" % e)
    return 0 if check.report() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
