#!/usr/bin/env python3
"""ocr_match.py on readings of the program's boxes by two tesseract versions, and on near misses."""
import os
import subprocess
import sys

MATCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ocr_match.py")

# (what the engine read, command, words, status, printed)
CASES = [
    # tesseract 5.5 put a stray mark between two words; 5.3 read it cleanly
    ("Установите разрешение @ экрана 800х600 или больше.", "has", ["разрешение экрана 800"], 0, ""),
    ("Установите разрешение экрана 800х600 или больше.", "has", ["разрешение экрана 800"], 0, ""),
    # Latin look-alikes and a letter lost
    ("Требуется 16-битный цвет. OK", "has", ["16-", "цвет", "ОК"], 0, ""),
    ("Поздравяем с успехом!\nОчки: 287", "has", ["Поздравляем с успехом"], 0, ""),
    # a different message, or a short word with one letter wrong, is not the one expected
    ("Установите размер окна побольше.", "has", ["разрешение экрана 800"], 1, ""),
    ("Требуется 16-битный звет.", "has", ["цвет"], 1, ""),
    ("", "has", ["ОК"], 1, ""),
    # the score after its label, not a number before it
    ("Время 01:52\nОчки: 287", "number-after", ["очки"], 0, "287"),
    ("Очки:", "number-after", ["очки"], 1, ""),
    # Qt's own menu texts: Russian, not English
    ("Копировать Ctrl+C\nВыделить всё Ctrl+A", "lacks", ["select all", "copy"], 0, ""),
    ("Copy Ctrl+C\nSe1ect All Ctrl+A", "lacks", ["select all", "copy"], 1, ""),
]


def main():
    failures = 0
    for text, command, words, status, printed in CASES:
        run = subprocess.run([sys.executable, MATCH, command, *words], input=text, capture_output=True,
                             text=True, timeout=30)
        if run.returncode != status or run.stdout.strip() != printed:
            failures += 1
            print(f"FAILED: {command} {words} on {text!r}: status {run.returncode} (expected {status}), "
                  f"printed {run.stdout.strip()!r} (expected {printed!r}); {run.stderr.strip()}")
    print(f"ocr_match: {len(CASES) - failures} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
