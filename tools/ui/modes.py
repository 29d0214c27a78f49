#!/usr/bin/env python3
"""Writes the game-mode window, the mission selection and its mission button
(content/<WindowClass>.json), laid out for the 1280x720 canvas with the pieces of generate.py, and
the marks the mission buttons show (content/UI/Missions/<Mark>.png): a closed and an open lock and
the completed tick; the reward mark is the shop's coin.

    python3 tools/ui/modes.py
"""
import importlib.util
import math
from pathlib import Path

from generate import (ACCENT, BUTTON, GOLD, LEFT, PANEL, SOFT_TEXT, WARM, WHITE, Ids, button, close_button,
                      dialog, fill, image, label, obj, rect, ref, text, window, write_templates)

TOOLS = Path(__file__).resolve().parents[1]
CONTENT = TOOLS.parent / "content"


def load_tool(name, path):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


# The texture generator's PNG writer (its module name is taken here by the UI pieces).
textures = load_tool("texture_generate", TOOLS / "textures" / "generate.py")
MARK_SIZE = 64

# The tabs of the mission selection: caption and MissionCategory number (Locomotion 0, Guns 1).
# Vehicles and aircraft get their tabs with their first missions.
CATEGORIES = [("ON FOOT", 0), ("GUNS", 1)]


# ---------------------------------------------------------------------------------------------
# Marks


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def white_mark(mark):
    """The mark in white, edged in dark so that it reads on any row colour; tinted by its image."""
    step = 1.5 / MARK_SIZE

    def shade(u, v):
        x, y = u - 0.5, v - 0.5
        if mark(x, y):
            return (255, 255, 255, 255)
        near = any(mark(x + du, y + dv) for du in (-step, 0, step) for dv in (-step, 0, step))
        return (10, 10, 12, 200) if near else (0, 0, 0, 0)

    return shade


def lock_closed(x, y):
    body = abs(x) < 0.26 and -0.02 < y < 0.34
    r = math.hypot(x, y + 0.02)
    shackle = y <= -0.02 and 0.15 < r < 0.23
    return body or shackle


def lock_open(x, y):
    body = abs(x) < 0.26 and -0.02 < y < 0.34
    r = math.hypot(x - 0.19, y + 0.1)
    shackle = y <= -0.1 and 0.15 < r < 0.23 or (0.34 < x < 0.42 and -0.1 < y < -0.02)
    return body or shackle


def tick(x, y):
    return segment(x, y, -0.3, 0.02, -0.08, 0.24) < 0.07 or segment(x, y, -0.08, 0.24, 0.34, -0.22) < 0.07


MARKS = {"LockClosed": lock_closed, "LockOpened": lock_open, "Completed": tick}


def write_marks():
    for name, mark in MARKS.items():
        path = CONTENT / "UI" / "Missions" / f"{name}.png"
        textures.write_png(path, MARK_SIZE, textures.picture(MARK_SIZE, white_mark(mark)))
        print("wrote", path.relative_to(CONTENT.parent))


# ---------------------------------------------------------------------------------------------
# Templates


def mission_button():
    """A row of the mission list: the lock on the left, the name, the completed tick or the
    reward coin on the right. Highlighted, the row glows and the name turns gold; a locked row
    is dimmed and edged in red, an open one edged in green."""
    ids = Ids()
    toolkit, glow, name, name_lit, name_text, name_lit_text, completed, reward = (ids() for _ in range(8))
    closed, closed_edge, opened, opened_edge = (ids() for _ in range(4))
    component = {"$type": "bonebox.UIMissionButton", "_button": ref(toolkit), "_scaleWhenPressed": True,
                 "_activateObjects": [ref(glow), ref(name_lit)], "_deactivateObjects": [ref(name)],
                 "_levelName": ref(name_text), "_levelName1": ref(name_lit_text),
                 "_completed": ref(completed), "_reward": ref(reward),
                 "_lockerClosed": ref(closed), "_lockerClosed1": ref(closed_edge),
                 "_lockerOpened": ref(opened), "_lockerOpened1": ref(opened_edge)}
    mark = lambda x: rect((x, 0), (52, 52), (0, 0.5))  # noqa: E731
    return obj("UIMissionButton", [rect((0, 0), (740, 88)), image([0.2, 0.22, 0.28, 1]),
                                   {"$type": "engine.Button", "$id": toolkit}, component], [
        obj("Highlight", [fill(), image([1, 0.8, 0, 0.3], raycast=False)], id=glow, active=False),
        obj("LockOpenedHighlighted", [rect((3, 0), (6, 88), (0, 0.5)),
                                      image([0.3, 0.75, 0.35, 1], raycast=False, id=opened_edge)]),
        obj("LockClosedHighlighted", [fill(), image([0, 0, 0, 0.35], raycast=False, id=closed_edge)], [
            obj("Edge", [rect((3, 0), (6, 88), (0, 0.5)), image([0.8, 0.25, 0.25, 1], raycast=False)])],
            active=False),
        obj("LockOpened", [mark(46), image(WHITE, "UI/Missions/LockOpened", raycast=False, id=opened)]),
        obj("LockClosed", [mark(46), image([1, 0.55, 0.5, 1], "UI/Missions/LockClosed", raycast=False, id=closed)],
            active=False),
        obj("LevelName", [rect((350, 0), (520, 40), (0, 0.5)), text("", 26, LEFT, WHITE, id=name_text)], id=name),
        obj("LevelNameHighlighted", [rect((350, 0), (520, 40), (0, 0.5)), text("", 26, LEFT, GOLD, id=name_lit_text)],
            id=name_lit, active=False),
        obj("Completed", [rect((-46, 0), (52, 52), (1, 0.5)),
                          image([0.35, 0.85, 0.4, 1], "UI/Missions/Completed", raycast=False)], id=completed,
            active=False),
        obj("Reward", [rect((-46, 0), (52, 52), (1, 0.5)), image(WHITE, "UI/Shop/LowCoins", raycast=False)],
            id=reward),
    ])


def mission_preview(ids, preview):
    """The location selection's preview panel, on the right of the list."""
    play, locked, developing, picture_id, name, description = (ids() for _ in range(6))
    return obj("Preview", [rect((-20, -80), (380, 540), (1, 1), pivot=(1, 1)), image([0, 0, 0, 0.35]),
                           {"$type": "bonebox.UILocationsPreviewPanel", "$id": preview, "_playButton": ref(play),
                            "_lockedButton": ref(locked), "_inDevelomentButton": ref(developing),
                            "_locationImage": ref(picture_id), "_locationName": ref(name),
                            "_locationDescription": ref(description)}], [
        obj("Picture", [rect((0, -20), (340, 226), (0.5, 1), pivot=(0.5, 1)),
                        image(WHITE, raycast=False, id=picture_id)]),
        label("LocationName", "", rect((0, -262), (340, 40), (0.5, 1), pivot=(0.5, 1)), 28, color=GOLD, id=name),
        label("LocationDescription", "", rect((0, -308), (340, 110), (0.5, 1), pivot=(0.5, 1)), 18,
              color=SOFT_TEXT, id=description, wrap=True),
        button(ids, "PlayButton", "PLAY", rect((0, 30), (300, 70), (0.5, 0), pivot=(0.5, 0)), ACCENT,
               component_id=play, size=30, active=False),
        button(ids, "LockedButton", "LOCKED", rect((0, 30), (300, 70), (0.5, 0), pivot=(0.5, 0)), BUTTON,
               component_id=locked, size=26, active=False),
        button(ids, "InDevelopmentButton", "IN DEVELOPMENT", rect((0, 30), (300, 70), (0.5, 0), pivot=(0.5, 0)),
               WARM, component_id=developing, size=24, active=False),
    ], active=False)


def mission_selection():
    ids = Ids()
    close, preview = ids(), ids()
    tabs, panels, entries = [], [], []
    for index, (caption, category) in enumerate(CATEGORIES):
        tab, panel, root = ids(), ids(), ids()
        name = caption.title().replace(" ", "")
        entries.append({"button": ref(tab), "panel": ref(panel)})
        tabs.append(button(ids, name + "Tab", caption, rect((30 + index * 210, -80), (200, 50), (0, 1), pivot=(0, 1)),
                           component_id=tab, highlighted=True))
        panels.append(obj(name + "Panel", [rect((20, -150), (780, 470), (0, 1), pivot=(0, 1)), image([0, 0, 0, 0.2]),
                                           {"$type": "bonebox.UIMissionPanel", "$id": panel,
                                            "_uiLocationsPreview": ref(preview), "_missionCategory": category,
                                            "_cardsRoot": ref(root)}], [
            obj("Missions", [fill(), {"$type": "engine.GridLayoutGroup", "cellSize": [740, 88], "spacing": [0, 12],
                                      "padding": {"left": 20, "right": 20, "top": 20, "bottom": 20}}], id=root),
        ], active=False))
    component = {"$type": "bonebox.UIMissionSelectionWindow", "_closeWindowButton": ref(close),
                 "_entitiesShopPanels": entries}
    return window("UIMissionSelectionWindow", component, [
        obj("Panel", [rect((0, 0), (1220, 640)), image(PANEL)], [
            label("Title", "MISSIONS", rect((30, -20), (600, 50), (0, 1), pivot=(0, 1)), 36, LEFT, GOLD),
        ] + tabs + panels + [mission_preview(ids, preview), close_button(ids, close)])])


def mode_button(ids, name, caption, blurb, picture_path, x, component_id, color):
    return button(ids, name, "", rect((x, -30), (320, 280)), color, component_id=component_id, children=[
        obj("Picture", [rect((0, -16), (288, 160), (0.5, 1), pivot=(0.5, 1)),
                        image(WHITE, picture_path, raycast=False)]),
        label("Caption", caption, rect((0, 62), (300, 40), (0.5, 0), pivot=(0.5, 0)), 30, color=GOLD),
        label("Blurb", blurb, rect((0, 16), (300, 44), (0.5, 0), pivot=(0.5, 0)), 18, color=SOFT_TEXT, wrap=True),
    ])


def game_mode_selection():
    ids = Ids()
    close, sandbox, missions = ids(), ids(), ids()
    component = {"$type": "bonebox.UIGameModeSelectionWindow", "_closeWindowButton": ref(close),
                 "_sandboxButton": ref(sandbox), "_missionsButton": ref(missions)}
    return dialog("UIGameModeSelectionWindow", component, (760, 440), [
        label("Title", "CHOOSE A GAME MODE", rect((0, 180), (600, 50)), 34, color=GOLD),
        mode_button(ids, "SandboxButton", "SANDBOX", "Build, weld and wreck freely",
                    "Icons/Locations/Playground", -175, sandbox, BUTTON),
        mode_button(ids, "MissionsButton", "MISSIONS", "Reach the goal and earn coins",
                    "Icons/Locations/MissionWalk", 175, missions, ACCENT),
        close_button(ids, close),
    ])


TEMPLATES = [mission_button, mission_selection, game_mode_selection]


def main():
    write_marks()
    write_templates(TEMPLATES)


if __name__ == "__main__":
    main()
