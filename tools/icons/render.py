#!/usr/bin/env python3
"""Renders the icon of every catalogue thing that has a template: the game sets each template up
in an offscreen studio, frames it and writes content/Icons/Entities/<name>.png (128 px, clear
background). Records without a template keep the badge that tools/textures/generate.py draws.

Needs a built game (build/app/bonebox) and Mesa's offscreen GL driver, as the screenshot tests.
Usage: python3 tools/icons/render.py [repository root]
"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    binary = Path(os.environ.get("BONEBOX", root / "build" / "app" / "bonebox"))
    if not binary.exists():
        sys.exit(f"no game binary at {binary}: build first (make build)")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    with tempfile.TemporaryDirectory(prefix="bonebox-icons-") as scratch:
        scratch = Path(scratch)
        command = [str(binary), "--script", str(root / "tools" / "icons" / "RenderIcons.json"),
                   "--content-dir", str(root / "content"), "--window-size", "320x240", "--disable-analytics",
                   "--data-dir", str(scratch / "data"), "--config-dir", str(scratch / "config"),
                   "--state-dir", str(scratch / "state")]
        result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        log = scratch / "state" / "bonebox.log"
        lines = log.read_text(errors="replace").splitlines() if log.exists() else []
        for line in lines:
            if "[ICONS]" in line or "entity icons" in line or "[error]" in line:
                print(line)
        if result.returncode != 0 or not any("entity icons" in line for line in lines):
            sys.exit("the icon studio did not finish: see the lines above")


if __name__ == "__main__":
    main()
