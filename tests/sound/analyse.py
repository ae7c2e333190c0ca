#!/usr/bin/env python3
"""Finds the game's sounds in a recording of a sound server's monitor and checks it against a
list of expectations.

usage: analyse.py SOUND_DIR CHECKS

SOUND_DIR holds SOUND1.wav..SOUND3.wav (8-bit unsigned mono, as the game plays them). CHECKS has
one line per recording or check, times in seconds since the epoch:
  recording FILE LOG             float32 mono 48 kHz raw samples; LOG has lines "TIME BYTES", the
                                 file's size seen at that time while it was recorded
  marker NAME T                  the recording above holds NAME played at T by a client with
                                 little latency: its times are set by it (the recorder's own
                                 clock is off by what the server buffers ahead)
  sound NAME T LO HI LABEL       NAME begins between T+LO and T+HI
  silent T0 T1 LABEL             none of the sounds begins between T0 and T1
  whole NAME T0 T1 LABEL         NAME begins between T0 and T1 and is heard to its end
  clean T0 T1 LABEL              no run of full-scale samples between T0 and T1 outside the sounds
A sound is recognised by its shape: the normalised correlation of the recording with the wave
resampled to 48 kHz. Prints every sound found and one PASS or FAIL line per check; the exit
status is 1 when a check failed.
"""
import sys
import wave

import numpy as np

RATE = 48000
# a stretch of the recording counts as the sound when it correlates this well with the wave
MATCH = 0.8
# full scale, and the shortest run of it that counts as a click (1 ms)
FULL = 0.9
RUN = RATE // 1000


def load_wave(path):
    with wave.open(path, 'rb') as w:
        if w.getsampwidth() != 1 or w.getnchannels() != 1:
            raise SystemExit(f"{path}: expected 8-bit mono")
        rate = w.getframerate()
        raw = np.frombuffer(w.readframes(w.getnframes()), dtype=np.uint8)
    x = (raw.astype(np.float64) - 128.0) / 128.0
    t = np.arange(int(len(x) * RATE / rate)) * rate / RATE
    return np.interp(t, np.arange(len(x)), x)


def correlate(signal, template):
    """normalised correlation of template with every stretch of signal, one value per start"""
    n = len(template)
    if len(signal) < n:
        return np.zeros(0)
    size = 1 << int(np.ceil(np.log2(len(signal) + n)))
    spectrum = np.fft.rfft(signal, size) * np.conj(np.fft.rfft(template, size))
    dot = np.fft.irfft(spectrum, size)[:len(signal) - n + 1]
    energy = np.concatenate(([0.0], np.cumsum(signal * signal)))
    window = energy[n:] - energy[:-n]
    norm = np.sqrt(np.maximum(window, 1e-12)) * np.linalg.norm(template)
    return dot / norm


def find(signal, template):
    """starts (in samples) and scores of the places where template sounds"""
    c = correlate(signal, template)
    found = []
    # a sound cut short by the next one still matches over its first part: compare that part too
    head = template[:RATE // 10]
    ch = correlate(signal, head)
    score = np.maximum(np.pad(c, (0, len(ch) - len(c))), ch) if len(ch) > len(c) else np.maximum(c, ch[:len(c)])
    i = 0
    while i < len(score):
        if score[i] >= MATCH:
            j = min(len(score), i + RATE // 20)
            best = i + int(np.argmax(score[i:j]))
            whole = best < len(c) and c[best] >= MATCH
            found.append((best, float(score[best]), whole))
            i = best + len(head)
        else:
            i += 1
    return found


def main():
    sound_dir, checks_path = sys.argv[1], sys.argv[2]
    templates = {name: load_wave(f"{sound_dir}/{name}.wav") for name in ("SOUND1", "SOUND2", "SOUND3")}
    recordings = []
    checks = []
    for line in open(checks_path, encoding='utf-8'):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == 'recording':
            samples = np.fromfile(parts[1], dtype='<f4').astype(np.float64)
            # the recorder writes with some delay, never ahead: the earliest start the sizes
            # allow is the nearest (late by the recorder's latency)
            seen = [tuple(map(float, l.split())) for l in open(parts[2], encoding='utf-8') if l.strip()]
            start = min(t - b / 4 / RATE for t, b in seen if b > 0)
            recordings.append([start, samples])
        elif parts[0] == 'marker':
            name, t = parts[1], float(parts[2])
            start, samples = recordings[-1]
            found = [start + at / RATE for at, _, _ in find(samples, templates[name])]
            if not found:
                raise SystemExit(f"the marker {name} is not in the recording")
            recordings[-1][0] -= min(found, key=lambda f: abs(f - t)) - t
            # the marker itself is not one of the program's sounds
            marker_until = t + len(templates[name]) / RATE
            recordings[-1].append(marker_until)
        else:
            checks.append(parts)
    # every sound found: (absolute start, end, name, score)
    heard = []
    for rec in recordings:
        start, samples = rec[0], rec[1]
        skip = rec[2] if len(rec) > 2 else 0.0
        for name, template in templates.items():
            for at, score, whole in find(samples, template):
                if start + at / RATE < skip:
                    continue
                heard.append((start + at / RATE, start + (at + len(template)) / RATE, name, score, whole))
    heard.sort()
    t0 = recordings[0][0] if recordings else 0.0
    for begin, _end, name, score, whole in heard:
        print(f"sound: {name} at {begin - t0:.3f} s (match {score:.2f}{'' if whole else ', cut short'})")
    failed = 0

    def report(ok, text):
        nonlocal failed
        print(("PASS " if ok else "FAIL ") + text)
        failed += 0 if ok else 1

    for c in checks:
        kind = c[0]
        if kind == 'sound':
            name, t, lo, hi, label = c[1], float(c[2]), float(c[3]), float(c[4]), ' '.join(c[5:])
            near = [h for h in heard if h[2] == name and t - 1.0 <= h[0] <= t + 2.0]
            if not near:
                report(False, f"{label}: no {name} heard (asked for at {t - t0:.3f} s)")
                continue
            delay = min((h[0] - t for h in near), key=lambda d: abs(d - (lo + hi) / 2))
            report(lo <= delay <= hi, f"{label}: {name} {delay * 1000:.0f} ms after (expected {lo * 1000:.0f}..{hi * 1000:.0f} ms)")
        elif kind == 'silent':
            a, b, label = float(c[1]), float(c[2]), ' '.join(c[3:])
            inside = [h for h in heard if a <= h[0] <= b]
            report(not inside, f"{label}: " + (", ".join(f"{h[2]} at {h[0] - t0:.3f} s" for h in inside) or "silent"))
        elif kind == 'whole':
            name, a, b, label = c[1], float(c[2]), float(c[3]), ' '.join(c[4:])
            inside = [h for h in heard if h[2] == name and a <= h[0] <= b]
            report(any(h[4] for h in inside),
                   f"{label}: " + (", ".join(f"{name} at {h[0] - t0:.3f} s{'' if h[4] else ' cut short'}" for h in inside)
                                   or f"no {name} heard"))
        elif kind == 'clean':
            a, b, label = float(c[1]), float(c[2]), ' '.join(c[3:])
            runs = []
            for rec in recordings:
                start, samples = rec[0], rec[1]
                lo = max(a, rec[2] if len(rec) > 2 else a)
                i0, i1 = max(0, int((lo - start) * RATE)), min(len(samples), int((b - start) * RATE))
                if i1 <= i0:
                    continue
                loud = np.abs(samples[i0:i1]) >= FULL
                for h in heard:
                    h0, h1 = int((h[0] - start) * RATE) - i0, int((h[1] - start) * RATE) - i0
                    loud[max(0, h0):max(0, min(len(loud), h1))] = False
                edges = np.flatnonzero(np.diff(np.concatenate(([0], loud.astype(np.int8), [0]))))
                for s, e in zip(edges[::2], edges[1::2]):
                    if e - s >= RUN:
                        runs.append((start + (i0 + s) / RATE, (e - s)))
            report(not runs, f"{label}: " + (", ".join(f"{n} samples at full scale at {t - t0:.3f} s" for t, n in runs)
                                              or "no full-scale run outside the sounds"))
        else:
            raise SystemExit(f"unknown check: {' '.join(c)}")
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
