# SPDX-License-Identifier: MIT
"""Takes a test and a learning run of the small catalogue in fixture/ by keyboard, as a blind
Czech student would (Orca speaks Czech), and checks after each key what Orca said: each question
with its number (in learning with the counters shown beside it), its text and its answers with
their letters in the order on screen, every text whole; Tab round the page, each answer button
with its answer; the score on the score page and each value by Tab; in learning the right
answer in the pause after a wrong one, the next question after the pause and after a right
answer, and the problem list at the end, each line with its right answer, and its counters by
Tab; and never words the screen does not show ("jen ke čtení", the page's name). Orca echoes
each answer key and Enter as they are pressed, and keypad Enter stays Orca's "where am I".
Along the way the question box, the answer boxes and the score page's heading are looked up
over AT-SPI by the names that tools reading the window rely on.

Run by run.sh under Orca: drive.py TRAINER_PID SPEECH_LOG QUESTION_FILE
Exits 0 when everything was heard, 1 with the reason and what Orca said otherwise."""

import re
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 20  # seconds for Orca to say what a key should make it say
LETTERS = "ABCDE"


class Failure(Exception):
    pass


def read_questions(path):
    """The fixture's questions in file order: (text, [answers, the right one first])."""
    questions = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\r\n").split(";")
            questions.append((fields[0], [a for a in fields[1:] if a]))
    return questions


class Transcript:
    """The speech log that Orca writes; each step of the run starts with a marked line."""

    def __init__(self, path):
        self.path = path
        self.steps = 0
        self.marker = None

    def step(self, label):
        self.steps += 1
        self.marker = "### %d %s" % (self.steps, label)
        with open(self.path, "a", encoding="utf-8") as f:
            f.write(self.marker + "\n")

    def heard(self, kind="speak"):
        """All that Orca said since the step began, as one text (kind "key": the keys it
        echoed)."""
        with open(self.path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        after = lines[lines.index(self.marker) + 1:]
        return " ".join(line.split("\t", 2)[2] for line in after if "\t%s\t" % kind in line)

    def wait(self, what, found, timeout=TIMEOUT, kind="speak"):
        """Waits until found(heard) gives a true value and returns it; fails after timeout."""
        deadline = time.monotonic() + timeout
        while True:
            heard = self.heard(kind)
            result = found(heard)
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure("%s: not heard within %d s after '%s'; heard: %r" % (what, timeout, self.marker, heard))
            time.sleep(0.1)

    def expect(self, *patterns, timeout=TIMEOUT):
        """Waits until every regular expression is found in what was heard; returns it."""
        return self.wait(" and ".join(repr(p) for p in patterns),
                         lambda heard: heard if all(re.search(p, heard) for p in patterns) else None, timeout)


def whole(text):
    """A pattern for text said whole: not followed by more of a word or a number."""
    return re.escape(text) + r"(?![\w])"


class Trainer:
    """The trainer's window: keys go to it, and its state is read over AT-SPI."""

    def __init__(self, pid):
        self.pid = pid
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True, timeout=30, check=True).stdout.split()
        if not out:
            raise Failure("the trainer shows no window")
        self.window = out[0]

    def keys(self, *keys):
        subprocess.run(["xdotool", "key"] + list(keys), check=True, timeout=10)

    def press(self, key):
        subprocess.run(["xdotool", "keydown", key], check=True, timeout=10)

    def release(self, key):
        subprocess.run(["xdotool", "keyup", key], check=True, timeout=10)

    def focus(self):
        subprocess.run(["xdotool", "windowfocus", self.window], check=True, timeout=10)

    def _objects(self):
        app = next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "quiz-trainer"), None)
        if app is None:
            raise Failure("the trainer is not on the accessibility bus")
        app.clearCache()  # names change (the pause renames the right answer's box); no stale ones
        stack = [app]
        while stack:
            obj = stack.pop()
            yield obj
            stack.extend(c for c in (obj.getChildAtIndex(i) for i in range(obj.childCount)) if c is not None)

    def showing(self, role, name):
        """(name, text, description) of each object of that role on screen whose name starts
        with the pattern: how tools that read the window over AT-SPI find its parts."""
        found = []
        for obj in self._objects():
            if obj.getRole() == role and re.match(name, obj.name or "") and obj.getState().contains(pyatspi.STATE_SHOWING):
                text = obj.queryText().getText(0, -1) if role == pyatspi.ROLE_PARAGRAPH else None
                found.append((obj.name, text, obj.description))
        return found

    def answers_on_screen(self):
        """Letter -> answer text of the answer boxes on screen."""
        shown = {}
        for obj in self._objects():
            match = re.match(r"Odpověď ([A-E])$", obj.name or "")
            if match and obj.getRole() == pyatspi.ROLE_PARAGRAPH and obj.getState().contains(pyatspi.STATE_SHOWING):
                shown[match.group(1)] = obj.queryText().getText(0, -1)
        return shown


def expect_question(transcript, trainer, questions, number=None, learning=False):
    """Waits for a question's announcement: "Otázka k z n" (in learning with the counters
    beside it on screen, "Otázka k z n, Správně: r, Špatně: w"), the text whole, then each
    answer with the letter it has on screen; returns (k, letter -> answer)."""
    count = len(questions)
    counters = r", Správně: \d+, Špatně: \d+" if learning else ""
    pattern = r"Otázka (%s) z %d%s(?![,\d])" % (number or r"\d+", count, counters)
    k = int(transcript.wait("a question's number", lambda heard: re.search(pattern, heard)).group(1))
    text, answers = questions[k - 1]
    # What Orca says first may come from the counter that names the box ("Správně. Otázka …");
    # the box itself is named by the number (and the counters).
    boxes = [(name, box_text) for name, box_text, _ in trainer.showing(pyatspi.ROLE_PARAGRAPH, "Otázka")]
    if len(boxes) != 1 or not re.fullmatch(r"Otázka %d z %d%s" % (k, count, counters), boxes[0][0]) \
            or boxes[0][1] != text:
        raise Failure("question %d: the text objects named Otázka on screen are %r" % (k, boxes))
    shown = trainer.answers_on_screen()
    if sorted(shown.values()) != sorted(answers):
        raise Failure("question %d: the screen shows the answers %r, the file has %r" % (k, shown, answers))
    said = [whole(text)] + [r"\b%s: %s" % (letter, whole(answer)) for letter, answer in sorted(shown.items())]
    heard = transcript.expect(*said)
    # The answers come in the order of their letters, after the question.
    places = [re.search(p, heard).start() for p in said]
    if places != sorted(places):
        raise Failure("question %d: heard out of order: %r" % (k, heard))
    return k, shown


def key_heard(transcript, trainer, key, label):
    """A key of the window's own (an answer's letter, Enter for "Další"): Orca echoes a key
    when it sees it pressed, so the echo shows that the press reached Orca and not only the
    window."""
    transcript.step("%s: %s" % (key, label))
    trainer.keys(key)
    echo = {"Return": "(return|enter)"}.get(key, key)
    transcript.wait("Orca echoing the press of %s" % key, lambda h: re.search(r"(?i)\b%s\b" % echo, h), kind="key")


def open_menu(transcript, trainer, letter):
    """Alt and a menu's letter, as a person types them: the menu opens on its first item,
    "Vše", and Alt is let go only then."""
    transcript.step("Alt+%s: a menu" % letter.upper())
    trainer.press("alt")
    transcript.wait("Orca echoing Alt", lambda h: "alt" in h.lower(), kind="key")
    # Under a screen reader the toolkit holds each key until the reader has seen it, for up
    # to 100 ms, but a menu's letter opens the menu at once: a letter typed sooner than that
    # overtakes Alt, and the late Alt closes the menu again. A person holds Alt longer.
    time.sleep(0.3)
    trainer.keys(letter)
    transcript.expect(r"\bVše\b")
    trainer.release("alt")


def start(transcript, trainer, letter, items):
    """Opens the menu of that letter, goes down to the test through the items named (each
    read on the way), and chooses it."""
    open_menu(transcript, trainer, letter)
    for item in items:
        transcript.step("Down: %s" % item)
        trainer.keys("Down")
        transcript.expect(r"\b%s\b" % item)
    transcript.step("Return: the run begins with a question")
    trainer.keys("Return")


def take_test(transcript, trainer, questions):
    start(transcript, trainer, "t", ["Zeměpis"])
    k, shown = expect_question(transcript, trainer, questions, 1)

    # Tab round the page, in the window's tab order: "Další" with what it does, each answer
    # button with its answer (a student can choose by Tab as well as by letter), then each
    # answer box read whole with its letter and without words the screen does not show; the
    # round ends on the question.
    transcript.step("Tab to Další")
    trainer.keys("Tab")
    transcript.expect(r"Další tlačítko")
    for letter, answer in sorted(shown.items()):
        transcript.step("Tab to the answer button %s" % letter)
        trainer.keys("Tab")
        transcript.expect(r"Odpověď %s: %s tlačítko" % (letter, whole(answer)))
    for letter, answer in sorted(shown.items()):
        transcript.step("Tab to the answer box %s" % letter)
        trainer.keys("Tab")
        heard = transcript.expect(r"Odpověď %s %s" % (letter, whole(answer)))
        if re.search(r"jen ke čtení|\btext\b|tlačítko", heard):
            raise Failure("the answer box %s is said with more than its letter and answer: %r" % (letter, heard))
    transcript.step("Tab back to the question")
    trainer.keys("Tab")
    expect_question(transcript, trainer, questions, 1)

    # Keypad Enter is Orca's "where am I" (its desktop layout): Orca takes the key before the
    # window, whose Enter would be "Další", reads the question again, and the window stays on it
    # (the next answer brings question 2, not 3).
    transcript.step("KP_Enter: Orca's where am I")
    trainer.keys("KP_Enter")
    expect_question(transcript, trainer, questions, 1)

    right = shown["A"] == questions[0][1][0]
    key_heard(transcript, trainer, "a", "answer A -> question 2")
    k, shown = expect_question(transcript, trainer, questions, 2)
    key_heard(transcript, trainer, "Return", "Další -> question 3")
    k, shown = expect_question(transcript, trainer, questions, 3)
    right += shown["A"] == questions[2][1][0]
    key_heard(transcript, trainer, "a", "answer A -> the score page")
    count = len(questions)
    results = "Název testu: Zeměpis. Počet otázek: %d. Správných odpovědí: %d. Špatných odpovědí: %d. Počet bodů: %d z %d." % (
        count, right, count - right, 2 * right, 2 * count)
    transcript.expect(r"Výsledek testu", re.escape(results))
    # The page's heading carries the results as well, for tools that read the page by it.
    heading = [description for _, _, description in trainer.showing(pyatspi.ROLE_LABEL, "Výsledek testu$")]
    if heading != [results]:
        raise Failure("the score page's heading describes %r, not %r" % (heading, results))
    # Tab goes from value to value, each said with its caption, and round to the first again.
    values = [("Název testu", "Zeměpis"), ("Počet otázek", str(count)), ("Správných odpovědí", str(right)),
              ("Špatných odpovědí", str(count - right)), ("Počet bodů", "%d z %d" % (2 * right, 2 * count))]
    for caption, value in values:
        transcript.step("Tab on the score page: %s" % caption)
        trainer.keys("Tab")
        transcript.expect(r"%s\W+%s(?![\w])" % (caption, re.escape(value)))
    transcript.step("Tab on the score page: the whole result again")
    trainer.keys("Tab")
    transcript.expect(r"Výsledek testu", re.escape(results))


def learn(transcript, trainer, questions):
    start(transcript, trainer, "u", ["Opravy", "Zeměpis"])
    k, shown = expect_question(transcript, trainer, questions, learning=True)

    # A wrong answer: the pause says so and reads the right answer, and ends by itself.
    failed = {k}
    answers = questions[k - 1][1]
    wrong = next(letter for letter, answer in sorted(shown.items()) if answer != answers[0])
    right = next(letter for letter, answer in shown.items() if answer == answers[0])
    key_heard(transcript, trainer, wrong.lower(), "a wrong answer -> the pause shows the right one")
    transcript.expect(r"Odpověď %s je správná.*%s.*\bšpatně\b" % (right, whole(answers[0])))
    transcript.step("the pause ends by itself -> the next question")
    k, shown = expect_question(transcript, trainer, questions, learning=True)

    # Right answers until the run ends; the first other question is passed with "Další", so
    # that the problem list has two lines to go through.
    for _ in range(4 * len(questions)):
        if len(failed) < 2 and k not in failed:
            failed.add(k)
            key_heard(transcript, trainer, "Return", "Další passes question %d -> the next question" % k)
            k, shown = expect_question(transcript, trainer, questions, learning=True)
            continue
        letter = next(letter for letter, answer in shown.items() if answer == questions[k - 1][1][0])
        key_heard(transcript, trainer, letter.lower(), "the right answer -> the next question or the problem list")
        heard = transcript.wait("the next question or the problem list",
                                lambda h: re.search(r"Otázka \d+ z|Problematické otázky", h))
        if heard.group(0) == "Problematické otázky":
            break
        transcript.expect(r"\bSprávně\. Otázka \d+ z")  # said first, before the number
        k, shown = expect_question(transcript, trainer, questions, learning=True)
    else:
        raise Failure("the learning run did not end")

    # The problem list: the counters and its first line, then the arrow reads the next one.
    first, second = (questions[n - 1][0] for n in sorted(failed))
    transcript.expect(r"Správně: %d\b" % len(questions), r"Špatně: 2\b", whole(first))
    transcript.step("Down: the problem list's second line")
    trainer.keys("Down")
    transcript.expect(whole(second), r"Správná odpověď: %s" % whole(questions[sorted(failed)[1] - 1][1][0]))
    # Tab goes from the list to the counters and back to the line it left.
    for said in (r"Správně: %d\b" % len(questions), r"Špatně: 2\b", whole(second)):
        transcript.step("Tab on the problem list: %s" % said)
        trainer.keys("Tab")
        transcript.expect(said)


def main():
    pid, log, question_file = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    questions = read_questions(question_file)
    transcript = Transcript(log)
    try:
        trainer = Trainer(pid)
        transcript.step("the trainer's window takes the focus")
        trainer.focus()
        transcript.expect(r"Vyberte test")
        take_test(transcript, trainer, questions)
        learn(transcript, trainer, questions)
        # Words that say nothing the screen shows, once said after every question.
        with open(log, encoding="utf-8") as f:
            spoken = f.read()
        for needless in ("jen ke čtení", "Otázka testu", "Text odpovědi"):
            if needless in spoken:
                raise Failure("Orca said %r, which the window does not show" % needless)
    except (Failure, subprocess.SubprocessError) as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("heard: %d steps, every question, the score, the pause and the problem list" % transcript.steps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
