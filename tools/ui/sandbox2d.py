#!/usr/bin/env python3
"""Writes the window templates of the flat sandbox, laid out for the 1280x720 canvas: the
sandbox HUD (content/UISandboxHUDWindow.json) and the 2D catalogue window
(content/UISandbox2DWindow.json).

    python3 tools/ui/sandbox2d.py

Neither window has a backdrop over the whole screen: the play area stays under the finger, so
spawning, dragging and panning reach the scene wherever no bar or panel lies. The catalogue
window's spawn panel is the 3D sandbox window's (content/UISandboxWindow.json) without its
spawn, delete and rotate buttons, which the flat sandbox does by touch.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ads import disable_ads_button  # noqa: E402
from generate import (ACCENT, BUTTON, CONTENT, GOLD, LEFT, RED, SOFT_TEXT, WARM, Ids, button, fill, image,  # noqa: E402
                      label, obj, rect, ref, soft_currency_panel)

BAR = [0.05, 0.06, 0.09, 0.55]
BLUE = [0.2, 0.4, 0.65, 1]
ORANGE = [0.75, 0.42, 0.15, 1]
# The spawn panel's pieces the flat sandbox has no use for: it places by touch.
DROPPED_SPAWN_PIECES = {"SpawnerToolButton": ["_spawnerToolButton"], "DestroyerToolButton": ["_destroyerToolButton"],
                        "SpawnButton": ["_spawnButton"], "SpawnInHandButton": ["_spawnInHandButton"],
                        "DeleteButton": ["_deleteButton"],
                        "Rotate": ["_rotateRoot", "_rotateLeftButton", "_rotateRightButton"]}


def top_left(pos, size):
    return rect(pos, size, (0, 1), pivot=(0, 1))


def top_bar(ids, component, children):
    return obj("TopBar", [rect((0, 0), (0, 68), (0, 1), (1, 1), (0.5, 1)), image(BAR), component], children)


def hud():
    ids = Ids()
    restart, clear, slower, settings, mode, leave = ids(), ids(), ids(), ids(), ids(), ids()
    slider, slider_value, value_text = ids(), ids(), ids()
    up, actions, tools, drag_tab, drag_panel, gauge = ids(), ids(), ids(), ids(), ids(), ids()
    gauge_image = ids()
    no_ads = ids()
    slower_button = button(ids, "TimeSlowerButton", "SLOW-MO", top_left((336, -10), (150, 48)), WARM,
                           component_id=slower, highlighted=True, children=[
                               obj("Gauge", [rect((0, 0), (0, 5), (0, 1), (1, 1), (0.5, 1)),
                                             dict(image(GOLD, raycast=False, id=gauge_image), fillAmount=0),
                                             {"$type": "bonebox.UITimeButtonView", "_image": ref(gauge_image)}],
                                   id=gauge)])
    window = obj("UISandboxHUDWindow", [fill(), {
        "$type": "bonebox.UISandboxHUDWindow", "_restartButton": ref(restart), "_clearLocationButton": ref(clear),
        "_timeSlowerButton": ref(slower), "_settingsButton": ref(settings), "_sandboxModeButton": ref(mode),
        "_exitToMainMenuButton": ref(leave), "_timerSlider": ref(slider), "_upPanel": ref(up),
        "_sandboxActionsPanel": ref(actions), "_sandboxToolsPanel": ref(tools), "_disableAdsButton": ref(no_ads)},
        {"$type": "bonebox.PinchScrollDetection", "speed": 0.01}], [
        top_bar(ids, {"$type": "bonebox.UIPanel", "$id": up}, [
            button(ids, "RestartButton", "RESTART", top_left((16, -10), (150, 48)), ORANGE, component_id=restart),
            button(ids, "ClearLocationButton", "CLEAR", top_left((176, -10), (150, 48)), BLUE, component_id=clear),
            slower_button,
            button(ids, "SettingsButton", "SETTINGS", top_left((496, -10), (150, 48)), BUTTON, component_id=settings),
            button(ids, "SandboxModeButton", "SPAWN", top_left((656, -10), (170, 48)), ACCENT, component_id=mode),
            disable_ads_button(ids, top_left((836, -10), (150, 48)), no_ads),
            button(ids, "ExitToMainMenuButton", "PAUSE", rect((-16, -10), (150, 48), (1, 1), pivot=(1, 1)), RED,
                   component_id=leave),
        ]),
        obj("TimeScaleSlider", [top_left((336, -74), (310, 44)), image([0.1, 0.1, 0.16, 0.85]),
                                {"$type": "engine.Slider", "$id": slider_value, "minValue": 0, "maxValue": 1, "value": 1},
                                {"$type": "bonebox.UITimeScalerSlider", "_slider": ref(slider_value)},
                                {"$type": "bonebox.UISliderValueDrawer", "_slider": ref(slider_value),
                                 "_text": ref(value_text)}], [
            label("Caption", "SLOW  <  drag  >  NORMAL", rect((-40, 0), (220, 40)), 16, color=SOFT_TEXT),
            label("Value", "1", rect((-35, 0), (60, 40), (1, 0.5)), 18, color=GOLD, id=value_text),
        ], id=slider, active=False),
        obj("ActionsBar", [rect((16, 16), (560, 40), (0, 0), pivot=(0, 0)), image(BAR),
                           {"$type": "bonebox.UIPanel", "$id": actions}], [
            label("Hint", "Drag things to move them, empty space to pan; wheel zooms",
                  rect((10, 0), (540, 36), (0, 0.5), pivot=(0, 0.5)), 17, LEFT, SOFT_TEXT),
        ]),
        obj("ToolsPanel", [rect((-16, 16), (170, 48), (1, 0), pivot=(1, 0)),
                           {"$type": "bonebox.UISandboxToolsPanel", "$id": tools,
                            "_toolsPanels": [[ref(drag_tab), ref(drag_panel)]]}], [
            button(ids, "DragTab", "DRAG", fill(), BUTTON, component_id=drag_tab, highlighted=True),
            obj("DragPanel", [rect((0, 0), (0, 0)), {"$type": "bonebox.UISandboxDragPanel", "$id": drag_panel}],
                active=False),
        ]),
    ])
    return window


def spawn_panel_of_3d_window(ids):
    """The 3D sandbox window's spawn panel without the buttons that place by aim, renumbered
    above this template's own ids."""
    with open(os.path.join(CONTENT, "UISandboxWindow.json")) as f:
        source = json.load(f)
    panel = copy.deepcopy(next(c for c in source["children"] if c["name"] == "SpawnPanel"))
    panel["children"] = [c for c in panel["children"] if c["name"] not in DROPPED_SPAWN_PIECES]
    component = next(c for c in panel["components"] if c["$type"] == "bonebox.UISpawnPanel")
    for fields in DROPPED_SPAWN_PIECES.values():
        for field in fields:
            component.pop(field, None)
    offset = ids.next + 1000

    def renumber(o):
        if isinstance(o, dict):
            for key in ("$id", "$ref"):
                if key in o:
                    o[key] += offset
            for v in o.values():
                renumber(v)
        elif isinstance(o, list):
            for v in o:
                renumber(v)
    renumber(panel)
    return panel, component["$id"]


def catalogue_window():
    ids = Ids()
    close, coins = ids(), ids()
    bar = obj("TopBar", [rect((0, 0), (0, 68), (0, 1), (1, 1), (0.5, 1)), image(BAR)], [
        label("Title", "CATALOGUE", top_left((16, -10), (300, 48)), 26, LEFT),
        soft_currency_panel(ids, coins, (-232, -8), (1, 1)),
        button(ids, "CloseButton", "DONE", rect((-16, -10), (200, 48), (1, 1), pivot=(1, 1)), RED, component_id=close),
    ])
    hint = obj("Hint", [rect((16, 16), (520, 40), (0, 0), pivot=(0, 0)), image(BAR, raycast=False)], [
        label("Text", "Pick a thing, then click where it goes", fill(), 18, color=SOFT_TEXT)])
    panel, panel_id = spawn_panel_of_3d_window(ids)
    return obj("UISandbox2DWindow", [fill(), {
        "$type": "bonebox.UISandbox2DWindow", "_closeWindowButton": ref(close), "EntitiesPanel": ref(panel_id),
        "PlayerSoftCurrencyPanel": ref(coins)},
        {"$type": "bonebox.SandboxWindowAnalytics", "_uiEntitiesPanel": ref(panel_id)}], [bar, panel, hint])


def main():
    for name, template in (("UISandboxHUDWindow", hud()), ("UISandbox2DWindow", catalogue_window())):
        with open(os.path.join(CONTENT, name + ".json"), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
