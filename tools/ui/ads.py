#!/usr/bin/env python3
"""Writes the ads windows, laid out for the 1280x720 canvas, and their pictures:

- content/UIDisableAdsWindow.json: the offer of an ad-free period for one rewarded video, with the
  time to the next ad break;
- content/UIAdsDisabledWindow.json: how much of the ad-free period is left;
- content/UI/Ads/NoAds.png (a video screen struck through) and content/UI/Ads/Clock.png.

    python3 tools/ui/ads.py

disable_ads_button() is the "NO ADS" button the sandbox's bars carry (tools/ui/sandbox2d.py for
the flat sandbox's HUD; the 3D main-buttons bar, content/UISandboxMainButtonsWindow.json, carries
the same button) and the main menu (tools/ui/generate.py): its badge shows the ad-free time left,
"RDY" while none runs.
"""
import importlib.util
import math
import os
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generate import (ACCENT, BUTTON, GOLD, SOFT_TEXT, WHITE, Ids, button, dialog, image, label, obj,  # noqa: E402
                      rect, ref, write_templates)

# The texture generator's PNG writer; loaded by path, since it shares the UI generator's module name.
_spec = importlib.util.spec_from_file_location("texture_generate", Path(__file__).resolve().parents[1] / "textures" / "generate.py")
_textures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_textures)
picture, write_png = _textures.picture, _textures.write_png

CONTENT = Path(__file__).resolve().parents[2] / "content"
ICON_SIZE = 96
NO_ADS_ICON = "UI/Ads/NoAds"
CLOCK_ICON = "UI/Ads/Clock"
NO_ADS_COLOUR = [0.55, 0.25, 0.6, 1]


# ---------------------------------------------------------------------------------------------
# Pictures


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def no_ads(x, y):
    """A screen with a play mark, struck through in red."""
    if segment(x, y, -0.36, -0.36, 0.36, 0.36) < 0.05:
        return (230, 60, 50, 255)
    frame = max(abs(x), abs(y) * 1.35) < 0.42 and max(abs(x), abs(y) * 1.35) > 0.35
    play = -0.1 < x < 0.14 and abs(y) < (0.14 - x) * 0.6
    stand = abs(x) < 0.12 and 0.33 < y < 0.38
    return (255, 255, 255, 255) if frame or play or stand else None


def clock(x, y):
    r = math.hypot(x, y)
    rim = 0.34 < r < 0.41
    hands = segment(x, y, 0, 0, 0, -0.26) < 0.035 or segment(x, y, 0, 0, 0.18, 0.08) < 0.035
    ticks = 0.27 < r < 0.32 and any(abs(math.sin(math.atan2(y, x) - k * math.pi / 2)) * r < 0.025 for k in range(2))
    return (255, 255, 255, 255) if rim or hands or ticks or r < 0.045 else None


def icon(mark):
    def shade(u, v):
        x, y = u - 0.5, v - 0.5
        colour = mark(x, y)
        if colour:
            return colour
        step = 2.0 / ICON_SIZE
        near = any(mark(x + du, y + dv) for du in (-step, 0, step) for dv in (-step, 0, step))
        return (10, 10, 12, 200) if near else (0, 0, 0, 0)

    return shade


def write_icons():
    for address, mark in ((NO_ADS_ICON, no_ads), (CLOCK_ICON, clock)):
        path = CONTENT / (address + ".png")
        write_png(path, ICON_SIZE, picture(ICON_SIZE, icon(mark)))
        print("wrote", path.relative_to(CONTENT.parent))


# ---------------------------------------------------------------------------------------------
# The button on the sandbox bars


def disable_ads_button(ids, r, component_id, extra=None):
    """The "NO ADS" button; `component_id` is the $id of its game button, which the bar's window
    names as its disable-ads button (or `extra`, a UIDisableAdsButton, drives)."""
    badge = ids()
    return button(ids, "DisableAdsButton", "", r, NO_ADS_COLOUR, component_id=component_id, extra=extra, children=[
        obj("Icon", [rect((24, 0), (34, 34), (0, 0.5)), image(WHITE, NO_ADS_ICON, raycast=False)]),
        label("Caption", "NO ADS", rect((18, 8), (100, 24)), 18),
        obj("Badge", [rect((18, -11), (100, 18)), {"$type": "engine.Text", "$id": badge, "text": "RDY", "fontSize": 15,
                                                   "alignment": 4, "color": GOLD, "raycastTarget": False},
                      {"$type": "bonebox.UIDisableAdsTimerView", "_timer": ref(badge)}]),
    ])


# ---------------------------------------------------------------------------------------------
# Windows


def disable_ads_window():
    ids = Ids()
    watch, keep, inter_timer = ids(), ids(), ids()
    component = {"$type": "bonebox.UIDisableAdsWindow", "DisableAds": ref(watch), "KeepAds": ref(keep)}
    window = dialog("UIDisableAdsWindow", component, (600, 380), [
        label("Title", "PLAY WITHOUT ADS", rect((0, 150), (560, 44)), 30, color=GOLD),
        obj("Icon", [rect((-200, 50), (110, 110)), image(WHITE, NO_ADS_ICON, raycast=False)]),
        label("Body", "Watch one short video and play 20 minutes with no banner and no ad breaks.",
              rect((60, 62), (380, 90)), 21, color=SOFT_TEXT, wrap=True),
        label("NextBreakCaption", "NEXT AD BREAK IN", rect((-60, -30), (260, 30)), 18, color=SOFT_TEXT),
        obj("NextBreak", [rect((110, -30), (100, 30)), {"$type": "engine.Text", "$id": inter_timer, "text": "RDY",
                                                         "fontSize": 20, "alignment": 4, "color": GOLD,
                                                         "raycastTarget": False},
                          {"$type": "bonebox.UIInterTimerView", "_timer": ref(inter_timer)}]),
        button(ids, "DisableAdsButton", "WATCH VIDEO", rect((-130, -120), (230, 60)), ACCENT, component_id=watch,
               size=24),
        button(ids, "KeepAdsButton", "NO, THANKS", rect((130, -120), (230, 60)), BUTTON, component_id=keep),
    ])
    # Each press of the two buttons is also reported, beside the window's own handling.
    window["components"].append({"$type": "bonebox.DisableAdsWindowAnalytics", "_disableAdsButton": ref(watch),
                                 "_keepAdsButton": ref(keep)})
    return window


def ads_disabled_window():
    ids = Ids()
    close, timer = ids(), ids()
    return dialog("UIAdsDisabledWindow", {"$type": "bonebox.UIAdsDisabledWindow", "_closeWindowButton": ref(close),
                                          "_timer": ref(timer)}, (480, 340), [
        label("Title", "ADS ARE OFF", rect((0, 130), (440, 44)), 30, color=GOLD),
        obj("Icon", [rect((0, 45), (96, 96)), image(WHITE, CLOCK_ICON, raycast=False)]),
        label("Caption", "TIME LEFT", rect((0, -25), (440, 28)), 18, color=SOFT_TEXT),
        label("Timer", "0:0", rect((0, -62), (440, 48)), 40, id=timer),
        button(ids, "OkButton", "OK", rect((0, -130), (170, 54)), component_id=close),
    ])


def main():
    write_icons()
    write_templates([disable_ads_window, ads_disabled_window])


if __name__ == "__main__":
    main()
