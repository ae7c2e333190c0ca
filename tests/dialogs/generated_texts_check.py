#!/usr/bin/env python3
"""The help documents and lesson notes are committed as their generators write them: a change made
to one side only (an edited HTML page, a generator change not run) fails here."""
import importlib.util
import os
import sys

help_dir = sys.argv[1]


def load(path):
    spec = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


stale = []
lessons = load(os.path.join(help_dir, "lessons", "make_lessons.py"))
for grade, g in lessons.GRADES.items():
    path = os.path.join(help_dir, "lessons", "lesson-grade-%s.html" % grade)
    with open(path, encoding="utf-8") as f:
        if f.read() != lessons.lesson(grade, g):
            stale.append(path)
rtf = load(os.path.join(help_dir, "make_rtf.py"))
for name, title, paragraphs in (("help.rtf", "Справка", rtf.HELP),
                                ("teacher.rtf.in", "Методические указания", rtf.TEACHER)):
    path = os.path.join(help_dir, name)
    with open(path, "rb") as f:
        if f.read() != rtf.document(title, paragraphs):
            stale.append(path)
for path in stale:
    print("not as its generator writes it (run the generator): " + path)
sys.exit(1 if stale else 0)
