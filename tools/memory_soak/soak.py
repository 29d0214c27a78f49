#!/usr/bin/env python3
"""Renders the game through the offscreen driver for thousands of frames and fails when its
resident memory grows: the peak of a long run against the peak of a short one. Two sessions:

- "humanoid row": the humanoid row scene, 60 frames against 3,000;
- "prop churn": the Playground location opened, props spawned to fall onto each other, and the
  location left for the main menu (which destroys them), round after round; its short run ends
  after the first round (the first location's start-up alone costs more than the 15 % margin),
  its long run at frame 3,000.

Usage: tools/memory_soak/soak.py [--bin build/app/bonebox] [--frames 3000] [--margin 0.15]
Exits 1 when a long run's peak exceeds its short run's by more than the margin, 2 when the game
fails. Takes a few minutes: it is a check to run by hand or nightly, not a unit test.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

# Props of the catalogue: a wooden crate, a ball, a chair.
PROPS = ["f691dca3f69988ce1c0cc2d0cdbe0b72", "0961bf1fe69ddda284dfbbd2ca3a7451", "cc51706c511c8f7cb1df4f8dfc3b4668"]


def churn_script(rounds):
    """Accept the consent dialog, then `rounds` times: open Playground, spawn a pile of props, let
    them fall onto each other, and go back to the main menu, which destroys them with the
    location."""
    steps = [
        {"do": "waitForWindow", "name": "UIConsentWindow", "timeout": 30},
        {"do": "click", "window": "UIConsentWindow", "button": "AcceptButton"},
    ]
    for _ in range(rounds):
        steps += [
            {"do": "waitForWindow", "name": "UIMainMenuWindow", "timeout": 60},
            {"do": "openLocation", "scene": "Playground"},
            {"do": "waitForScene", "name": "Playground", "timeout": 60},
            {"do": "waitForNoWindow", "name": "UILoadingWindow", "timeout": 60},
        ]
        for i, prop in enumerate(PROPS):
            steps.append({"do": "spawn", "id": prop, "count": 4, "position": [2.0 * i - 2.0, 2.0, 4.0]})
        steps += [
            {"do": "wait", "seconds": 1.5},
            {"do": "backToMenu"},
            {"do": "waitForScene", "name": "MainMenu", "timeout": 60},
            # The menu takes new locations once its own loading is over.
            {"do": "waitForNoWindow", "name": "UILoadingWindow", "timeout": 60},
            {"do": "wait", "seconds": 1.0},
        ]
    steps.append({"do": "quit"})
    return {"steps": steps}


def peak_rss_mb(args, frames, extra):
    """Runs one offscreen session with fresh data and config folders; its peak resident memory."""
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as conf:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
        cmd = [args.bin, "--data-dir", data, "--config-dir", conf, "--frames", str(frames)] + extra
        with open(os.path.join(conf, "session.log"), "w") as log:
            child = subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT)
            _, status, usage = os.wait4(child.pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            with open(os.path.join(conf, "session.log")) as log:
                sys.stderr.write(log.read()[-3000:])
            raise RuntimeError(f"{' '.join(cmd)} failed ({os.waitstatus_to_exitcode(status)})")
        return usage.ru_maxrss / 1024.0  # kilobytes on Linux


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default="build/app/bonebox")
    parser.add_argument("--frames", type=int, default=3000)
    parser.add_argument("--margin", type=float, default=0.15)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scripts:
        one_round = os.path.join(scripts, "one_round.json")
        many_rounds = os.path.join(scripts, "many_rounds.json")
        with open(one_round, "w") as f:
            json.dump(churn_script(1), f)
        with open(many_rounds, "w") as f:
            json.dump(churn_script(1000), f)  # more rounds than fit in the frames
        sessions = [
            ("humanoid row", (60, ["--scene", "Scenes/HumanoidRow"]), (args.frames, ["--scene", "Scenes/HumanoidRow"])),
            ("prop churn", (args.frames, ["--script", one_round]), (args.frames, ["--script", many_rounds])),
        ]
        failed = False
        for name, short, long in sessions:
            try:
                start = peak_rss_mb(args, *short)
                end = peak_rss_mb(args, *long)
            except RuntimeError as error:
                print(f"{name}: {error}", file=sys.stderr)
                return 2
            growth = end / start - 1.0
            verdict = "ok" if growth <= args.margin else "GROWS"
            print(f"{name}: peak {start:.0f} MB at the start, {end:.0f} MB after {args.frames} frames "
                  f"({growth:+.1%}) {verdict}")
            failed |= growth > args.margin
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
