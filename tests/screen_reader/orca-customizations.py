# SPDX-License-Identifier: MIT
# Loaded by Orca from its settings folder (orca -u FOLDER): every utterance is written to the
# file SPEECH_LOG names, one line each: "time<TAB>kind<TAB>text", kind being speak (a text
# spoken), key (a key echoed), char (a character spoken) or stop (what was playing is cut off).
import os
import time

from orca import debug, settings, speech

settings.enableBraille = False  # no braille display here
if debug.debugFile:  # the debug file is block-buffered: line by line, it shows what led to what
    try:
        debug.debugFile.reconfigure(line_buffering=True)
    except Exception:
        pass

_log = open(os.environ["SPEECH_LOG"], "a", buffering=1, encoding="utf-8")


def _write(kind, text):
    now = time.time()
    stamp = time.strftime("%H:%M:%S", time.localtime(now)) + ".%03d" % int(now % 1 * 1000)
    _log.write("%s\t%s\t%s\n" % (stamp, kind, str(text).replace("\n", " ")))


_speak, _speak_character, _speak_key, _stop = speech._speak, speech.speakCharacter, speech.speakKeyEvent, speech.stop


def _logged_speak(text, acss, interrupt):
    _write("speak", text)
    return _speak(text, acss, interrupt)


def _logged_character(character, acss=None):
    _write("char", character)
    return _speak_character(character, acss)


def _logged_key(event, acss=None):
    _write("key", event.getKeyName())
    return _speak_key(event, acss)


def _logged_stop():
    _write("stop", "")
    return _stop()


speech._speak = _logged_speak
speech.speakCharacter = _logged_character
speech.speakKeyEvent = _logged_key
speech.stop = _logged_stop
