#!/usr/bin/env python3
"""Writes the window templates of a running mission (content/<WindowClass>.json): the mission HUD,
the completed, failed and all-done windows and the coin-reward window, laid out for the 1280x720
canvas with the pieces of generate.py.

    python3 tools/ui/missions.py
"""
from generate import (ACCENT, BUTTON, GOLD, SOFT_TEXT, WARM, Ids, button, close_button, dialog, fill, label, obj, rect,
                      ref, write_templates)


def hud():
    """No dimming and nothing that takes clicks but its two buttons, top right under the banner."""
    ids = Ids()
    restart, leave = ids(), ids()
    component = {"$type": "bonebox.UIMissionsMainWindow", "_restartButton": ref(restart), "_exitToMainMenuButton": ref(leave)}
    return obj("UIMissionsMainWindow", [fill(), component], [
        button(ids, "RestartButton", "RESTART", rect((-200, -16), (170, 50), (1, 1), pivot=(1, 1)), WARM,
               component_id=restart, size=20),
        button(ids, "ExitButton", "PAUSE", rect((-16, -16), (170, 50), (1, 1), pivot=(1, 1)), BUTTON,
               component_id=leave, size=20),
    ])


def completed():
    ids = Ids()
    close, nxt, menu = ids(), ids(), ids()
    return dialog("UIMissionCompletedWindow", {"$type": "bonebox.UIMissionCompletedWindow", "_closeWindowButton": ref(close),
                                               "_nextLevelButton": ref(nxt), "_exitToMainMenuButton": ref(menu)},
                  (600, 320), [
                      label("Title", "MISSION COMPLETE", rect((0, 110), (540, 48)), 34, color=GOLD),
                      label("Body", "Well done. On to the next one?", rect((0, 40), (520, 50)), 22, color=SOFT_TEXT, wrap=True),
                      button(ids, "NextLevelButton", "NEXT MISSION", rect((-140, -70), (250, 58)), ACCENT, component_id=nxt),
                      button(ids, "MainMenuButton", "MAIN MENU", rect((140, -70), (250, 58)), component_id=menu),
                      close_button(ids, close),
                  ])


def failed():
    ids = Ids()
    # No close button: the player leaves through one of the two.
    restart, menu = ids(), ids()
    return dialog("UIMissionFailedWindow", {"$type": "bonebox.UIMissionFailedWindow",
                                            "_restartButton": ref(restart), "_exitToMainMenuButton": ref(menu)},
                  (600, 320), [
                      label("Title", "MISSION FAILED", rect((0, 110), (540, 48)), 34, color=[1, 0.45, 0.4, 1]),
                      label("Body", "That did not go to plan. Try again?", rect((0, 40), (520, 50)), 22, color=SOFT_TEXT,
                            wrap=True),
                      button(ids, "RestartButton", "TRY AGAIN", rect((-140, -70), (250, 58)), WARM, component_id=restart),
                      button(ids, "MainMenuButton", "MAIN MENU", rect((140, -70), (250, 58)), component_id=menu),
                  ])


def ended():
    ids = Ids()
    menu = ids()
    return dialog("UIMissionsEndedWindow", {"$type": "bonebox.UIMissionsEndedWindow", "_exitToMainMenuButton": ref(menu)},
                  (600, 320), [
                      label("Title", "ALL MISSIONS DONE", rect((0, 110), (540, 48)), 34, color=GOLD),
                      label("Body", "That was the last mission of this kind. More are on the way.", rect((0, 40), (520, 60)),
                            22, color=SOFT_TEXT, wrap=True),
                      button(ids, "MainMenuButton", "MAIN MENU", rect((0, -70), (260, 58)), component_id=menu),
                  ])


def reward():
    ids = Ids()
    close, usual, triple = ids(), ids(), ids()
    return dialog("UIMissionRewardWindow", {"$type": "bonebox.UIMissionRewardWindow", "_closeWindowButton": ref(close),
                                            "_takeUsualReward": ref(usual), "_takeMultipliedReward": ref(triple)},
                  (620, 340), [
                      label("Title", "YOUR REWARD", rect((0, 125), (560, 48)), 34, color=GOLD),
                      obj("Coins", [rect((0, 40), (110, 110)), {"$type": "engine.Image", "color": [1, 1, 1, 1],
                                                                "sprite": "UI/Shop/LowCoins", "raycastTarget": False}]),
                      button(ids, "TakeButton", "TAKE 200", rect((-145, -85), (260, 60)), component_id=usual),
                      button(ids, "TripleButton", "600 FOR AN AD", rect((145, -85), (260, 60)), ACCENT, component_id=triple),
                      close_button(ids, close),
                  ])


TEMPLATES = [hud, completed, failed, ended, reward]


def main():
    write_templates(TEMPLATES)


if __name__ == "__main__":
    main()
