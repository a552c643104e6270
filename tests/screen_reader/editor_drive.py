# SPDX-License-Identifier: MIT
"""Goes through the editor's window by keyboard, as a blind author would, and checks what Orca
said after each key: each cell of the questions with its column and row ("Správná odpověď,
řádek 3, Praha"), an edit by typing and Enter read back, the test list and the list of problems
by their names, and the print options (the dialog's name and its first two fields). Along the
way the tables are looked up over AT-SPI by their Czech names.

Run by editor_run.sh under Orca: editor_drive.py EDITOR_PID SPEECH_LOG
Exits 0 when everything was heard, 1 with the reason and what Orca said otherwise."""

import re
import subprocess
import sys
import time

import pyatspi

from drive import Failure, Transcript, whole


class Editor:
    """The editor's window: keys go to it, and its parts are looked up over AT-SPI."""

    def __init__(self, pid):
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True, timeout=30, check=True).stdout.split()
        if not out:
            raise Failure("the editor shows no window")
        self.window = out[0]

    def keys(self, *keys):
        subprocess.run(["xdotool", "key"] + list(keys), check=True, timeout=10)

    def alt(self, key):
        """Alt and a key as a hand presses them: Alt held a moment before the key and after it."""
        subprocess.run(["xdotool", "keydown", "alt", "sleep", "0.1", "key", key, "sleep", "0.1", "keyup", "alt"],
                       check=True, timeout=10)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], check=True, timeout=30)

    def focus(self):
        subprocess.run(["xdotool", "windowfocus", self.window], check=True, timeout=10)

    def named(self, role, name):
        """The objects of that role and name that are on screen."""
        app = next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "quiz-editor"), None)
        if app is None:
            raise Failure("the editor is not on the accessibility bus")
        app.clearCache()
        found, stack = [], [app]
        while stack:
            obj = stack.pop()
            if obj.getRole() == role and obj.name == name and obj.getState().contains(pyatspi.STATE_SHOWING):
                found.append(obj)
            stack.extend(c for c in (obj.getChildAtIndex(i) for i in range(min(obj.childCount, 200))) if c is not None)
        return found


def main():
    pid, log = int(sys.argv[1]), sys.argv[2]
    transcript = Transcript(log)
    try:
        editor = Editor(pid)
        transcript.step("the editor's window takes the focus: the questions of the first test")
        editor.focus()
        transcript.expect(r"\bOtázky\b", r"3 (rows|řádcích) 6 (columns|sloupc\w*)")
        for name in ("Otázky", "Testy"):
            if not editor.named(pyatspi.ROLE_TABLE, name):
                raise Failure("no table named %s on screen" % name)

        transcript.step("Down: the second row")
        editor.keys("Down")
        transcript.expect(r"Otázka, řádek 2, " + whole("Která řeka teče Prahou?"))
        transcript.step("Down: the third row")
        editor.keys("Down")
        transcript.expect(r"Otázka, řádek 3, " + whole("Jaké je hlavní město České republiky?"))
        transcript.step("Right: the right answer of the third row")
        editor.keys("Right")
        transcript.expect(r"Správná odpověď, řádek 3, Praha\b")
        transcript.step("Right: its first wrong answer")
        editor.keys("Right")
        transcript.expect(r"Špatná odpověď 1, řádek 3, Brno\b")

        transcript.step("typing: the cell's editor, named after its cell")
        editor.type("Kolin")
        transcript.expect(r"Špatná odpověď 1, řádek 3, Brno text")
        transcript.step("Enter: back to the table")
        editor.keys("Return")
        transcript.expect(r"\bOtázky\b")
        transcript.step("Left, Right: the edited cell read back")
        editor.keys("Left", "Right")
        transcript.expect(r"Špatná odpověď 1, řádek 3, Kolin\b")

        transcript.step("Alt+T: the tests")
        editor.alt("t")
        transcript.expect(r"\bTesty\b", r"2 (rows|řádcích) 3 (columns|sloupc\w*)")
        transcript.step("Down: the second test")
        editor.keys("Down")
        transcript.expect(r"Název, test 2, Dějepis\b")

        transcript.step("Alt+P: the problems")
        editor.alt("p")
        transcript.expect(r"\bProblémy\b")

        transcript.step("Ctrl+P: the print options, on the chosen test")
        editor.keys("ctrl+p")
        transcript.expect(r"\bTisk\b", r"Zvolený test: Dějepis")
        transcript.step("Tab: the variants")
        editor.keys("Tab")
        transcript.expect(r"\bVarianty\b")
        transcript.step("Escape: the options closed; the window, given the focus again (no window manager "
                        "runs here to do it), is back on the problems")
        editor.keys("Escape")
        time.sleep(0.5)
        if editor.named(pyatspi.ROLE_DIALOG, "Tisk"):
            raise Failure("the print options are still on screen after Escape")
        editor.focus()
        transcript.expect(r"\bProblémy\b")
    except (Failure, subprocess.SubprocessError) as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("heard: %d steps, each cell with its column and row, an edit, the tests, the problems and the print options"
          % transcript.steps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
