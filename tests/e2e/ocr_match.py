#!/usr/bin/env python3
"""Finds expected words in text read off the screen by OCR, allowing for how engines differ.

Text and words are compared in one normal form: lower case, Latin letters that look like Cyrillic
ones taken as those, anything but letters, digits and '-' as a space, spaces collapsed. A word is
found where some part of the text is within a small edit distance of it: one edit for every six
characters, none below six.

  ocr_match.py has WORD...       status 0 when every WORD is found in the text on stdin
  ocr_match.py lacks WORD...     status 0 when no WORD is found
  ocr_match.py number-after WORD prints the first whole number after where WORD is found
"""
import re
import sys

LOOKALIKES = str.maketrans("aceopxykmbh", "асеорхукмвн")


def normal(text):
    text = text.lower().translate(LOOKALIKES)
    return " ".join(re.sub(r"[^\w-]|_", " ", text).split())


def allowed_edits(word):
    return len(word) // 6


def find(word, text):
    """End index in text of the best match of word (approximate substring), or None."""
    word, k = normal(word), allowed_edits(normal(word))
    if not word:
        return None
    # Sellers' algorithm: a match may start anywhere in the text
    previous = list(range(len(word) + 1))
    best, best_end = len(word) + 1, None
    for j, c in enumerate(text, 1):
        current = [0]
        for i, w in enumerate(word, 1):
            current.append(min(previous[i] + 1, current[i - 1] + 1, previous[i - 1] + (w != c)))
        if current[-1] < best:
            best, best_end = current[-1], j
        previous = current
    return best_end if best <= k else None


def main(argv):
    if len(argv) < 3 or argv[1] not in ("has", "lacks", "number-after"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    text = normal(sys.stdin.read())
    words = argv[2:]
    if argv[1] == "has":
        missing = [w for w in words if find(w, text) is None]
        for w in missing:
            print(f'ocr_match: "{w}" not found in "{text}"', file=sys.stderr)
        return 1 if missing else 0
    if argv[1] == "lacks":
        present = [w for w in words if find(w, text) is not None]
        for w in present:
            print(f'ocr_match: "{w}" found in "{text}"', file=sys.stderr)
        return 1 if present else 0
    end = find(words[0], text)
    number = re.search(r"\d+", text[end:]) if end is not None else None
    if not number:
        print(f'ocr_match: no number after "{words[0]}" in "{text}"', file=sys.stderr)
        return 1
    print(number.group())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
