#!/usr/bin/env python3
"""Writes the developers' testing window, the task-reward roulette, the reward-taken window and the
appearance window (content/<WindowClass>.json), laid out for the 1280x720 canvas with the pieces
of generate.py; the reward-taken sound (content/Sounds/UI/RewardTaked.wav); and puts the testing
button on the sandbox's top-bar window (content/UISandboxMainButtonsWindow.json), whose template
is not generated.

    python3 tools/ui/devtools.py
"""
import glob
import json
import math
import os
import struct

from generate import (ACCENT, BUTTON, CONTENT, GOLD, LEFT, PANEL, RED, SOFT_TEXT, WARM, WHITE, Ids, button, close_button,
                      dialog, fill, image, label, obj, rect, ref, text, window, write_templates)

RATE = 22050
# EntityStatus of the catalogue: hidden skins are never listed.
HIDDEN = 3


# ---------------------------------------------------------------------------------------------
# Testing window

ACTIONS = [
    # (object, caption, window field, colour)
    ("DropAllButton", "DROP ALL DATA", "_dropAll", RED),
    ("ResetInterCDButton", "RESET INTERSTITIAL CD", "_resetInterCD", BUTTON),
    ("ResetAdsCDButton", "RESET AD-FREE PERIOD", "_resetAdsCD", BUTTON),
    ("ResetTasksButton", "RESET TASKS", "_resetTasks", BUTTON),
    ("Get100000MoneyButton", "+100000 COINS", "_get100000Money", BUTTON),
    ("ResetMoneyButton", "COINS TO ZERO", "_resetMoney", BUTTON),
    ("OpenAllButton", "UNLOCK EVERYTHING", "_openAllLockedByAdsItems", ACCENT),
    ("ResetShopButton", "LOCK EVERYTHING AGAIN", "_resetShop", WARM),
    ("ReloadLocationButton", "RELOAD LOCATION", "_reloadLocation", BUTTON),
    ("ClearSavesButton", "DELETE ALL SAVES", "_clearLocationSaves", RED),
]


def toggle(ids, name, caption, r, toggle_id):
    check = ids()
    return obj(name, [r, image(BUTTON), {"$type": "engine.Toggle", "$id": toggle_id},
                      {"$type": "bonebox.UIToggleMark", "_mark": ref(check)}], [
        obj("Box", [rect((24, 0), (30, 30), (0, 0.5)), image([0.08, 0.08, 0.1, 1], raycast=False)], [
            obj("Check", [rect((0, 0), (18, 18)), image(GOLD, raycast=False)], id=check, active=False)]),
        label("Label", caption, rect((28, 0), (-70, 0), (0, 0), (1, 1), pivot=(0.5, 0.5)), 20, LEFT),
    ])


def testing_window():
    ids = Ids()
    close, stats, workshop = ids(), ids(), ids()
    component = {"$type": "bonebox.UITestingWindow", "_closeWindowButton": ref(close),
                 "_statsToggle": ref(stats), "_testingWorkshopToggle": ref(workshop)}
    pieces = [label("Title", "TESTING", rect((0, -22), (600, 44), (0.5, 1), pivot=(0.5, 1)), 32, color=GOLD),
              label("Hint", "Developer build only. Every action takes effect at once.",
                    rect((0, -64), (600, 26), (0.5, 1), pivot=(0.5, 1)), 18, color=SOFT_TEXT)]
    for index, (name, caption, field, colour) in enumerate(ACTIONS):
        column, row = index % 2, index // 2
        button_id = ids()
        component[field] = ref(button_id)
        pieces.append(button(ids, name, caption, rect((-170 + column * 340, 125 - row * 60), (320, 52)), colour,
                             component_id=button_id, size=20))
    pieces += [
        toggle(ids, "StatsToggle", "FRAME-RATE COUNTER", rect((-170, -195), (320, 50)), stats),
        toggle(ids, "WorkshopToggle", "WORKSHOP TEST MODE", rect((170, -195), (320, 50)), workshop),
        close_button(ids, close),
    ]
    return dialog("UITestingWindow", component, (740, 520), pieces)


# ---------------------------------------------------------------------------------------------
# Task reward with its roulette

# (from, to, coins, colour): the needle's bands, as the window maps them.
BANDS = [(0.0, 0.125, 160, GOLD), (0.125, 0.38, 120, ACCENT), (0.38, 1.0, 80, [0.4, 0.4, 0.46, 1])]
BAR_WIDTH = 520


def tasks_reward():
    ids = Ids()
    close, usual, multiplied, slider, value, handle = ids(), ids(), ids(), ids(), ids(), ids()
    component = {"$type": "bonebox.UITasksRewardWindow", "_closeWindowButton": ref(close),
                 "_takeUsualReward": ref(usual), "_takeMultipliedReward": ref(multiplied), "_slider": ref(slider),
                 "_rewardValue": ref(value), "_rouletteSpeed": 0.8}
    bands = []
    for start, end, coins, colour in BANDS:
        centre = ((start + end) / 2 - 0.5) * BAR_WIDTH
        width = (end - start) * BAR_WIDTH
        bands.append(obj("Band%d" % coins, [rect((centre, 0), (width, 34)), image(colour, raycast=False)], [
            label("Coins", str(coins), fill(), 18, color=[0.05, 0.05, 0.08, 1])]))
    # The slider's fill runs from the bar's start to the needle's place; the needle rides its end.
    needle = obj("Fill", [fill()], [obj("Needle", [rect((0, 0), (8, 54), (1, 0.5)), image(WHITE, raycast=False)])],
                 id=handle)
    return dialog("UITasksRewardWindow", component, (640, 440), [
        label("Title", "TASK REWARD", rect((0, -24), (560, 44), (0.5, 1), pivot=(0.5, 1)), 32, color=GOLD),
        label("Hint", "Take 40 coins, or stop the needle with an ad and win what it points at.",
              rect((0, -70), (560, 50), (0.5, 1), pivot=(0.5, 1)), 18, color=SOFT_TEXT, wrap=True),
        obj("Roulette", [rect((0, 40), (BAR_WIDTH, 34)), image([0, 0, 0, 0.5], raycast=False),
                         {"$type": "engine.Slider", "$id": slider, "minValue": 0, "maxValue": 1, "value": 0,
                          "interactable": False, "fillRect": ref(handle)}], bands + [needle]),
        obj("Prize", [rect((0, -30), (300, 50))], [
            obj("Coin", [rect((-60, 0), (44, 44)), image(WHITE, "UI/Shop/BigCoins", raycast=False)]),
            label("Value", "160", rect((30, 0), (140, 50)), 36, LEFT, GOLD, id=value)]),
        button(ids, "TakeUsualButton", "TAKE 40", rect((-150, -140), (260, 60)), BUTTON, component_id=usual, size=24),
        button(ids, "TakeMultipliedButton", "AD: TAKE THE PRIZE", rect((150, -140), (260, 60)), WARM,
               component_id=multiplied, size=22),
        close_button(ids, close),
    ])


# ---------------------------------------------------------------------------------------------
# Reward taken


def reward_taked():
    ids = Ids()
    close, take, close_button_id, picture, name, source = ids(), ids(), ids(), ids(), ids(), ids()
    component = {"$type": "bonebox.UIRewardTakedWindow", "_closeWindowButton": ref(close), "_takeButton": ref(take),
                 "_closeButton": ref(close_button_id), "_rewardImage": ref(picture), "_rewardName": ref(name),
                 "_rewardTakedSource": ref(source)}
    return dialog("UIRewardTakedWindow", component, (520, 420), [
        obj("Sound", [{"$type": "engine.AudioSource", "$id": source, "playOnAwake": False, "spatialBlend": 0.0,
                       "clip": "Sounds/UI/RewardTaked"}]),
        label("Title", "YOUR REWARD", rect((0, -24), (480, 44), (0.5, 1), pivot=(0.5, 1)), 32, color=GOLD),
        obj("Picture", [rect((0, 40), (170, 170)), image(WHITE, "Icons/Entities/Katana", raycast=False, id=picture)]),
        label("RewardName", "REWARD", rect((0, -75), (480, 40)), 26, id=name),
        button(ids, "TakeButton", "TAKE", rect((0, -150), (220, 56)), ACCENT, component_id=take, size=24),
        button(ids, "CloseRewardButton", "CLOSE", rect((0, -150), (220, 56)), BUTTON, component_id=close_button_id,
               size=24, active=False),
        close_button(ids, close),
    ])


# ---------------------------------------------------------------------------------------------
# Appearance


def catalogue_skins():
    skins = []
    for path in sorted(glob.glob(os.path.join(CONTENT, "StaticData", "Skins", "*.json"))):
        with open(path) as source:
            record = json.load(source)
        if record.get("_entityStatus", 0) != HIDDEN:
            skins.append((record.get("SkinID", 0), record["_name"], record["_uiIcon"]))
    return [(name, icon) for _, name, icon in sorted(skins)]


def appearance():
    """The body's skins as the catalogue has them, shown as pictures: the wardrobe applies them."""
    ids = Ids()
    close, category, panel = ids(), ids(), ids()
    tiles = [obj("Skin " + name, [rect(), image([0, 0, 0, 0.35], raycast=False)], [
        obj("Avatar", [rect((0, 14), (100, 100)), image(WHITE, icon, raycast=False)]),
        label("Name", name.upper(), rect((0, -56), (150, 26)), 18)]) for name, icon in catalogue_skins()]
    component = {"$type": "bonebox.UIPlayerAppearanceWindow", "_closeWindowButton": ref(close),
                 "_selectedCategoryName": ref(category), "_BodyCharacterSkinPanel": ref(panel)}
    return window("UIPlayerAppearanceWindow", component, [
        obj("Panel", [rect((0, 0), (900, 340)), image(PANEL)], [
            label("Title", "APPEARANCE", rect((30, -20), (400, 50), (0, 1), pivot=(0, 1)), 36, LEFT, GOLD),
            label("Category", "", rect((30, -76), (400, 32), (0, 1), pivot=(0, 1)), 24, LEFT, SOFT_TEXT, id=category),
            obj("BodySkins", [rect((0, -55), (840, 170)), {"$type": "bonebox.UIPlayerSkinsPanel", "$id": panel}], [
                obj("Grid", [fill(), {"$type": "engine.GridLayoutGroup", "cellSize": [150, 150], "spacing": [14, 14],
                                      "constraint": 1, "constraintCount": 5}], tiles)], active=False),
            close_button(ids, close),
        ])])


# ---------------------------------------------------------------------------------------------
# The sandbox's top bar: the testing button under the bar's right end


def add_sandbox_testing_button():
    path = os.path.join(CONTENT, "UISandboxMainButtonsWindow.json")
    with open(path) as source:
        template = json.load(source)
    template["children"] = [c for c in template["children"] if c.get("name") != "TestingButton"]
    used = []

    def collect(node):
        if isinstance(node, dict):
            if isinstance(node.get("$id"), int):
                used.append(node["$id"])
            for value in node.values():
                collect(value)
        elif isinstance(node, list):
            for value in node:
                collect(value)

    component = next(c for c in template["components"] if c["$type"] == "bonebox.UISandboxMainButtonsWindow")
    component.pop("_testingButton", None)
    collect(template)
    ids = Ids()
    ids.next = max(used) + 1
    testing = ids()
    component["_testingButton"] = ref(testing)
    template["children"].append(
        button(ids, "TestingButton", "TESTING", rect((-16, -142), (150, 40), (1, 1), pivot=(1, 1)), RED,
               component_id=testing, size=18,
               extra=[{"$type": "bonebox.UIOpenTestingWindowButton", "uiButton": ref(testing)}]))
    with open(path, "w") as out:
        json.dump(template, out, indent=1)
        out.write("\n")
    print("wrote", os.path.relpath(path, os.path.join(CONTENT, "..")))


# ---------------------------------------------------------------------------------------------
# Sound


def reward_chime():
    """A rising arpeggio with a bright top note."""
    samples = []
    for index, frequency in enumerate([660, 880, 1320, 1760]):
        length = 0.09 if index < 3 else 0.5
        for i in range(int(RATE * length)):
            t = i / RATE
            envelope = min(1.0, t * 60) * math.exp(-t * (12 if index < 3 else 4))
            samples.append(envelope * (math.sin(2 * math.pi * frequency * t) + 0.25 * math.sin(6 * math.pi * frequency * t)))
    return samples


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    data = b"".join(struct.pack("<h", int(s * scale)) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    with open(path, "wb") as out:
        out.write(header + fmt + b"data" + struct.pack("<I", len(data)) + data)
    print("wrote", os.path.relpath(path, os.path.join(CONTENT, "..")))


def main():
    write_templates([testing_window, tasks_reward, reward_taked, appearance])
    add_sandbox_testing_button()
    os.makedirs(os.path.join(CONTENT, "Sounds", "UI"), exist_ok=True)
    write_wav(os.path.join(CONTENT, "Sounds", "UI", "RewardTaked.wav"), reward_chime())


if __name__ == "__main__":
    main()
