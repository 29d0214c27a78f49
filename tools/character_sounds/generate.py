#!/usr/bin/env python3
"""Synthesises the humanoid character's own sounds into content/Sounds/Characters.

Footsteps (four soft heel thuds on a gritty sole), a cloth rustle for crouching and another for
standing, a jump push-off, a throw swish, three swing whooshes for punches and kicks, and the
aim-in and aim-out clicks, two falling screams, three hit grunts, a death cry, a dying
gasp, a moan for a lost limb, and the gorilla's slam and stomp, all as 16-bit mono PCM WAV at 22050 Hz. The noise is seeded, so running
it again writes the same bytes.
Usage: python3 tools/character_sounds/generate.py [repository root]
"""
import math
import random
import struct
import sys
from pathlib import Path

RATE = 22050


def low_pass(samples, amount):
    out, y = [], 0.0
    for x in samples:
        y += amount * (x - y)
        out.append(y)
    return out


def footstep(rng, pitch):
    """A low heel thud followed by the scrape of the sole."""
    n = int(RATE * 0.22)
    grit = low_pass([rng.uniform(-1, 1) for _ in range(n)], 0.35)
    out = []
    for i in range(n):
        t = i / RATE
        thud = math.sin(2 * math.pi * pitch * t * (1 - 0.8 * t)) * math.exp(-38 * t)
        scrape = grit[i] * math.exp(-18 * max(0.0, t - 0.02)) * (0.6 if t > 0.02 else t / 0.02 * 0.6)
        out.append(min(1.0, t * 3000) * (0.9 * thud + 0.5 * scrape))
    return out


def rustle(rng, length, rising):
    """Cloth: band-limited noise in a few soft bursts, louder towards the end when rising."""
    n = int(RATE * length)
    raw = low_pass([rng.uniform(-1, 1) for _ in range(n)], 0.5)
    bursts = [rng.uniform(0.1, 0.9) for _ in range(4)]
    out = []
    for i in range(n):
        t = i / n
        env = sum(math.exp(-((t - b) * 14) ** 2) for b in bursts) * (0.5 + (t if rising else 1 - t))
        out.append(raw[i] * env * math.sin(math.pi * t))
    return out


def whoosh(rng, length, sweep_from, sweep_to):
    """Air past a limb: noise through a resonant band that sweeps up and falls back."""
    n = int(RATE * length)
    out, low, band = [], 0.0, 0.0
    for i in range(n):
        t = i / n
        centre = sweep_from + (sweep_to - sweep_from) * math.sin(math.pi * t)
        f = 2 * math.sin(math.pi * centre / RATE)
        x = rng.uniform(-1, 1)
        high = x - low - 0.35 * band
        band += f * high
        low += f * band
        out.append(band * math.sin(math.pi * t) ** 1.5)
    return out


def jump(rng):
    """The push-off: a short scuff of both soles and a breath of air."""
    scuff = footstep(rng, 70)
    air = whoosh(rng, 0.3, 300, 900)
    n = max(len(scuff), len(air))
    return [(scuff[i] if i < len(scuff) else 0) + 0.5 * (air[i] if i < len(air) else 0) for i in range(n)]


def click(freq, length):
    """A weapon's metal catch: a bright tick and a short ring."""
    n = int(RATE * length)
    return [math.sin(2 * math.pi * freq * i / RATE) * math.exp(-60 * i / RATE) +
            0.4 * math.sin(2 * math.pi * freq * 2.7 * i / RATE) * math.exp(-120 * i / RATE) for i in range(n)]


def voice(rng, length, start_pitch, end_pitch, formants, envelope, vibrato=0.03):
    """A buzzing voice: harmonics under vowel formants, gliding from one pitch to another with a
    shaky vibrato, shaped by envelope(t) over t in 0..1."""
    n = int(RATE * length)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        pitch = start_pitch + (end_pitch - start_pitch) * t * t
        pitch *= 1 + vibrato * math.sin(2 * math.pi * 6.5 * i / RATE) + 0.01 * rng.uniform(-1, 1)
        phase += pitch / RATE
        sound = 0.0
        for h in range(1, 14):
            f = pitch * h
            gain = sum(a / (1 + ((f - c) / 180) ** 2) for c, a in formants)
            sound += gain * math.sin(2 * math.pi * h * phase) / h ** 0.5
        out.append(sound * envelope(t))
    return out


def scream(rng, length, start_pitch, end_pitch):
    """A falling yell: an open vowel gliding down, swelling in and trailing off."""
    return voice(rng, length, start_pitch, end_pitch, ((800, 0.9), (1200, 0.6)),
                 lambda t: min(1.0, t * 12) * (1 - t) ** 0.6)


def grunt(rng, length, pitch):
    """A short pained "uh" pushed out by a blow: a dark vowel that drops and stops."""
    return voice(rng, length, pitch, pitch * 0.7, ((500, 1.0), (900, 0.4)),
                 lambda t: min(1.0, t * 25) * (1 - t) ** 1.5, vibrato=0.015)


def moan(rng, length, pitch):
    """A long low moan that wavers and swells in the middle; loops smoothly (silent at both ends)."""
    return voice(rng, length, pitch, pitch * 0.85, ((400, 1.0), (700, 0.5)),
                 lambda t: math.sin(math.pi * t) ** 1.5, vibrato=0.05)


def gasp(rng, length):
    """A dying breath let out: breathy noise with a faint vowel, fading away."""
    breath = low_pass([rng.uniform(-1, 1) for _ in range(int(RATE * length))], 0.25)
    tone = voice(rng, length, 180, 120, ((600, 0.5),), lambda t: 0.25 * (1 - t) ** 2)
    n = len(breath)
    return [breath[i] * min(1.0, i / n * 10) * (1 - i / n) ** 1.2 + tone[i] for i in range(n)]


def impact(rng, length, pitch, rumble):
    """A heavy blow on the ground: a deep falling thump and a rumble of grit after it."""
    n = int(RATE * length)
    grit = low_pass([rng.uniform(-1, 1) for _ in range(n)], 0.08)
    out = []
    for i in range(n):
        t = i / RATE
        thump = math.sin(2 * math.pi * pitch * t * (1 - 1.5 * t)) * math.exp(-9 * t)
        out.append(min(1.0, t * 2000) * (thump + rumble * grit[i] * math.exp(-4 * t)))
    return out


def smack(rng, length, pitch):
    """A fist landing: a short slap of noise on a quick low thud."""
    n = int(RATE * length)
    slap = [rng.uniform(-1, 1) for _ in range(n)]
    out = []
    for i in range(n):
        t = i / RATE
        thud = math.sin(2 * math.pi * pitch * t * (1 - 2 * t)) * math.exp(-30 * t)
        out.append(min(1.0, t * 4000) * (thud + 0.6 * slap[i] * math.exp(-70 * t)))
    return out


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.85 * 32767 / peak
    data = b"".join(struct.pack("<h", max(-32768, min(32767, int(s * scale)))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    path.write_bytes(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


def clips():
    rng = random.Random("character")
    yield "Footstep1", footstep(rng, 85)
    yield "Footstep2", footstep(rng, 95)
    yield "Footstep3", footstep(rng, 78)
    yield "Footstep4", footstep(rng, 102)
    yield "Crouch", rustle(rng, 0.35, False)
    yield "Stand", rustle(rng, 0.4, True)
    yield "Jump", jump(rng)
    yield "Throw", whoosh(rng, 0.35, 400, 1600)
    yield "Whoosh1", whoosh(rng, 0.25, 500, 1400)
    yield "Whoosh2", whoosh(rng, 0.3, 350, 1100)
    yield "Whoosh3", whoosh(rng, 0.22, 600, 1800)
    yield "AimIn", click(2400, 0.09)
    yield "AimOut", click(1600, 0.09)
    yield "FallScream1", scream(rng, 1.1, 520, 300)
    yield "FallScream2", scream(rng, 0.9, 610, 380)
    yield "HitGrunt1", grunt(rng, 0.3, 210)
    yield "HitGrunt2", grunt(rng, 0.25, 240)
    yield "HitGrunt3", grunt(rng, 0.35, 190)
    yield "DeathCry", scream(rng, 1.3, 450, 200)
    yield "DeathGasp", gasp(rng, 0.9)
    yield "LimbMoan", moan(rng, 2.5, 160)
    yield "Slam", impact(rng, 0.9, 55, 1.4)
    yield "Stomp", impact(rng, 0.7, 70, 1.0)
    yield "Punch", smack(rng, 0.2, 120)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    out = root / "content" / "Sounds" / "Characters"
    out.mkdir(parents=True, exist_ok=True)
    count = 0
    for name, samples in clips():
        write_wav(out / f"{name}.wav", samples)
        count += 1
    print(f"wrote {count} clips to {out}")


if __name__ == "__main__":
    main()
