#!/usr/bin/env python3
"""Synthesises the wave arena's music and countdown into content/Sounds/Arena.

Four clips, 16-bit mono PCM WAV at 22050 Hz: a driving loop for a wave in play, a rising sting for a
cleared wave, a calm loop for after the last wave and a short countdown beep. The noise is seeded,
so running it again writes the same bytes.
Usage: python3 tools/arena_sounds/generate.py [repository root]
"""
import math
import random
import struct
import sys
from pathlib import Path

RATE = 22050


def tone(freq, t):
    return math.sin(2 * math.pi * freq * t)


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-decay * t) if attack > 0 else math.exp(-decay * t)


def wave_music(rng):
    """Two bars at 128 beats a minute: kick on the beat, noise hat off the beat, a bass line."""
    beat = 60.0 / 128
    length = beat * 8
    bass = [55.0, 55.0, 65.4, 49.0]
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        k = t % beat
        kick = tone(50 + 90 * math.exp(-30 * k), k) * math.exp(-12 * k)
        h = (t + beat / 2) % beat
        hat = (rng.random() * 2 - 1) * math.exp(-60 * h) * 0.3
        note = bass[int(t / (beat * 2)) % len(bass)]
        b = 0.35 * (tone(note, t) + 0.4 * tone(note * 2, t)) * (0.6 + 0.4 * math.exp(-6 * k))
        out.append(0.5 * kick + hat + b)
    return out


def clear_sting():
    """A rising major arpeggio that rings out."""
    notes = [392.0, 493.9, 587.3, 784.0]
    step = 0.14
    length = step * len(notes) + 1.0
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        s = 0.0
        for n, freq in enumerate(notes):
            start = n * step
            if t >= start:
                u = t - start
                s += (tone(freq, u) + 0.3 * tone(freq * 2, u)) * envelope(u, 0.005, 3.0)
        out.append(0.3 * s)
    return out


def between_waves():
    """A slow pad of two chords."""
    chords = [[220.0, 277.2, 329.6], [196.0, 246.9, 293.7]]
    half = 3.0
    out = []
    for i in range(int(2 * half * RATE)):
        t = i / RATE
        chord = chords[int(t / half) % 2]
        u = t % half
        swell = math.sin(math.pi * u / half)
        s = sum(tone(f, t) + 0.2 * tone(f * 2.01, t) for f in chord)
        out.append(0.18 * swell * s)
    return out


def count_beat():
    out = []
    for i in range(int(0.18 * RATE)):
        t = i / RATE
        out.append(0.6 * tone(880.0, t) * envelope(t, 0.003, 18.0))
    return out


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.95 / peak)
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1, RATE, RATE * 2, 2, 16,
                         b"data", len(data))
    path.write_bytes(header + data)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    folder = root / "content" / "Sounds" / "Arena"
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(1162)
    clips = {
        "WaveMusic": wave_music(rng),
        "ClearWave": clear_sting(),
        "BetweenWaves": between_waves(),
        "CountBeat": count_beat(),
    }
    for name, samples in clips.items():
        write_wav(folder / (name + ".wav"), samples)
        print("wrote", folder / (name + ".wav"))


if __name__ == "__main__":
    main()
