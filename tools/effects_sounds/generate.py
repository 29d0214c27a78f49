#!/usr/bin/env python3
"""Synthesises the collision sounds of the effects library into content/Sounds/Effects.

Each surface gets three hit clips (soft to hard), a looping slide and a looping roll, and the props
get a grab and a release sound, all as 16-bit mono PCM WAV at 22050 Hz. The noise is seeded, so running it again writes the same bytes.
Usage: python3 tools/effects_sounds/generate.py [repository root]
"""
import math
import random
import struct
import sys
from pathlib import Path

RATE = 22050

# Per surface: (ring frequencies in Hz, ring decay per second, noise share, noise low-pass 0..1,
# hit length in seconds).
SURFACES = {
    "Concrete": ([90, 160], 30.0, 0.8, 0.25, 0.35),
    "Wood": ([180, 420, 650], 22.0, 0.45, 0.4, 0.3),
    "Metal": ([520, 1240, 2150, 3300], 6.0, 0.15, 0.8, 0.9),
    "Flesh": ([70, 110], 35.0, 0.6, 0.12, 0.25),
    "Glass": ([1800, 2900, 4400], 9.0, 0.25, 0.9, 0.6),
    "Dirt": ([60], 40.0, 0.9, 0.15, 0.3),
    "Rubber": ([140, 230], 16.0, 0.2, 0.3, 0.3),
}

# One-shot handling sounds: (name, ring frequencies, decay, noise share, low-pass, length, strength).
HANDLING = [
    ("Grab", [320], 55.0, 0.85, 0.5, 0.12, 0.5),
    ("Release", [120, 210], 40.0, 0.7, 0.3, 0.18, 0.6),
]


def low_pass(samples, amount):
    out, y = [], 0.0
    for x in samples:
        y += amount * (x - y)
        out.append(y)
    return out


def hit(rng, freqs, decay, noise, cutoff, length, strength):
    n = int(RATE * length)
    raw = low_pass([rng.uniform(-1, 1) for _ in range(n)], cutoff)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t * (1.6 - 0.6 * strength))
        ring = sum(math.sin(2 * math.pi * f * (1 + 0.002 * k) * t) / (k + 1) for k, f in enumerate(freqs))
        attack = min(1.0, t * 2000)
        out.append(attack * env * (noise * raw[i] * 3 + (1 - noise) * ring / len(freqs)) * strength)
    return out


def loop(rng, freqs, noise, cutoff, length, rumble):
    """A seamless loop: filtered noise with a slow wobble, cross-faded end into start."""
    n = int(RATE * length)
    raw = low_pass([rng.uniform(-1, 1) for _ in range(n)], cutoff * (0.5 if rumble else 1.0))
    out = []
    for i in range(n):
        t = i / RATE
        wobble = 0.75 + 0.25 * math.sin(2 * math.pi * (3 if rumble else 7) * t)
        tone = sum(math.sin(2 * math.pi * f * t) for f in freqs[:1]) * (0.3 if rumble else 0.1) * (1 - noise)
        out.append((raw[i] * 2.5 + tone) * wobble * 0.6)
    fade = RATE // 20
    for i in range(fade):
        a = i / fade
        out[i] = out[i] * a + out[n - fade + i] * (1 - a)
    return out[: n - fade]


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.85 * 32767 / peak if peak > 1 else 32767 * 0.85
    data = b"".join(struct.pack("<h", max(-32768, min(32767, int(s * scale)))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    path.write_bytes(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    out = root / "content" / "Sounds" / "Effects"
    out.mkdir(parents=True, exist_ok=True)
    for name, (freqs, decay, noise, cutoff, length) in SURFACES.items():
        rng = random.Random(name)
        for k, strength in enumerate([0.45, 0.7, 1.0], start=1):
            write_wav(out / f"{name}Hit{k}.wav", hit(rng, freqs, decay, noise, cutoff, length, strength))
        write_wav(out / f"{name}Slide.wav", loop(rng, freqs, noise, cutoff, 1.5, False))
        write_wav(out / f"{name}Roll.wav", loop(rng, freqs, noise, cutoff, 1.5, True))
    for name, freqs, decay, noise, cutoff, length, strength in HANDLING:
        write_wav(out / f"{name}.wav", hit(random.Random(name), freqs, decay, noise, cutoff, length, strength))
    print(f"wrote {len(SURFACES) * 5 + len(HANDLING)} clips to {out}")


if __name__ == "__main__":
    main()
