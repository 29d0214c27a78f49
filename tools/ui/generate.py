#!/usr/bin/env python3
"""Writes the window templates of the main menu, the location selection, the workshop, the vote,
the shop, the wardrobe, the tasks, the notices, the pause menu, the save windows and the player
window (content/<WindowClass>.json), laid out for the 1280x720 canvas.

    python3 tools/ui/generate.py

Each template is a tree of objects with RectTransforms; references between its pieces use
"$id"/"$ref" numbers that are unique inside one template.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")

WHITE = [1, 1, 1, 1]
# Opaque: a window or pop-up hides whatever lies under it (a title beneath must not read through).
PANEL = [0.12, 0.12, 0.15, 1]
DIM = [0, 0, 0, 0.6]
BUTTON = [0.28, 0.28, 0.34, 1]
ACCENT = [0.2, 0.5, 0.3, 1]
WARM = [0.55, 0.4, 0.12, 1]
RED = [0.45, 0.16, 0.16, 1]
GOLD = [1, 0.85, 0.3, 1]
SOFT_TEXT = [0.85, 0.85, 0.9, 1]
CENTRE = 4
LEFT = 3

# EntityType numbers of the catalogue.
FIREARM = 2
PROP = 1


class Ids:
    def __init__(self):
        self.next = 2

    def __call__(self):
        value = self.next
        self.next += 1
        return value


def ref(i):
    return {"$ref": i}


def rect(pos=(0, 0), size=(100, 40), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    r = {"$type": "engine.RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def fill():
    return {"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(color, sprite=None, raycast=True, id=None):
    c = {"$type": "engine.Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    if id:
        c["$id"] = id
    return c


def text(value, size=20, align=CENTRE, color=WHITE, id=None, wrap=False):
    c = {"$type": "engine.Text", "text": value, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if wrap:
        c["wrap"] = True
    if id:
        c["$id"] = id
    return c


def obj(name, components, children=None, id=None, active=True):
    o = {"name": name}
    if id:
        o["$id"] = id
    o["components"] = components
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def label(name, value, r, size=20, align=CENTRE, color=WHITE, id=None, wrap=False):
    return obj(name, [r, text(value, size, align, color, id, wrap)])


def button(ids, name, caption, r, color=BUTTON, component_id=None, highlighted=None, extra=None, size=22,
           children=None, active=True):
    """A button object; `component_id` is the $id of its game button component."""
    toolkit = ids()
    game = {"$type": "bonebox.UIHighlightedButton" if highlighted is not None else "bonebox.UIButton",
            "_button": ref(toolkit), "_scaleWhenPressed": True}
    if component_id:
        game["$id"] = component_id
    kids = []
    if highlighted is not None:
        glow = ids()
        game["_activateObjects"] = [ref(glow)]
        kids.append(obj("Highlight", [fill(), image([1, 0.8, 0, 0.35], raycast=False)], id=glow, active=False))
    kids.append(label("Label", caption, fill(), size))
    kids += children or []
    components = [r, image(color), {"$type": "engine.Button", "$id": toolkit}, game] + (extra or [])
    return obj(name, components, kids, active=active)


def close_button(ids, component_id):
    return button(ids, "CloseButton", "X", rect((-10, -10), (48, 48), (1, 1), pivot=(1, 1)), RED,
                  component_id=component_id)


def window(name, component, children):
    return obj(name, [fill(), image(DIM), component], children)


def dialog(name, component, size, children):
    """A dimmed screen with a centred panel."""
    return window(name, component, [obj("Panel", [rect((0, 0), size), image(PANEL)], children)])


# ---------------------------------------------------------------------------------------------
# Notices


def failed_ads():
    ids = Ids()
    close = ids()
    return dialog("UIFailedToLoadAdsWindow", {"$type": "bonebox.UIFailedToLoadAdsWindow", "_closeWindowButton": ref(close)},
                  (520, 260), [
                      label("Title", "NO AD RIGHT NOW", rect((0, 80), (480, 44)), 30, color=GOLD),
                      label("Body", "The ad could not be shown. Nothing was counted; try again in a moment.",
                            rect((0, 10), (460, 70)), 20, color=SOFT_TEXT, wrap=True),
                      button(ids, "OkButton", "OK", rect((0, -80), (170, 54)), component_id=close),
                  ])


def coins_purshased():
    ids = Ids()
    close, count, low, big = ids(), ids(), ids(), ids()
    return dialog("UICoinsPurshasedWindow", {"$type": "bonebox.UICoinsPurshasedWindow", "_closeWindowButton": ref(close),
                                             "_coinsCount": ref(count), "_lowCoins": ref(low), "_bigCoins": ref(big)},
                  (520, 340), [
                      label("Title", "COINS RECEIVED", rect((0, 130), (480, 44)), 30, color=GOLD),
                      obj("LowCoins", [rect((0, 30), (120, 120)), image(WHITE, "UI/Shop/LowCoins", raycast=False)], id=low),
                      obj("BigCoins", [rect((0, 30), (150, 150)), image(WHITE, "UI/Shop/BigCoins", raycast=False)], id=big,
                          active=False),
                      label("Count", "0 COINS", rect((0, -70), (480, 40)), 28, id=count),
                      button(ids, "OkButton", "OK", rect((0, -130), (170, 54)), component_id=close),
                  ])


def item_purshased():
    ids = Ids()
    close, name, promo = ids(), ids(), ids()
    return dialog("UIItemPurshasedWindow", {"$type": "bonebox.UIItemPurshasedWindow", "_closeWindowButton": ref(close),
                                            "_itemName": ref(name), "_itemPromo": ref(promo)},
                  (520, 380), [
                      label("Title", "UNLOCKED!", rect((0, 150), (480, 44)), 30, color=GOLD),
                      obj("Promo", [rect((0, 40), (160, 160)), image(WHITE, raycast=False, id=promo)]),
                      label("ItemName", "", rect((0, -75), (480, 40)), 26, id=name),
                      button(ids, "OkButton", "OK", rect((0, -145), (170, 54)), component_id=close),
                  ])


def not_enough():
    ids = Ids()
    close, shop, tasks = ids(), ids(), ids()
    return dialog("UINotEnoughCurrencyWindow", {"$type": "bonebox.UINotEnoughCurrencyWindow", "_closeWindowButton": ref(close),
                                                "_goToShopButton": ref(shop), "_goToMissionsButton": ref(tasks)},
                  (600, 320), [
                      label("Title", "NOT ENOUGH COINS", rect((0, 110), (520, 44)), 30, color=GOLD),
                      label("Body", "Watch an ad for 100 coins, or earn them by finishing tasks.",
                            rect((0, 40), (520, 60)), 20, color=SOFT_TEXT, wrap=True),
                      button(ids, "AdButton", "+100 FOR AN AD", rect((-135, -60), (240, 56)), ACCENT, component_id=shop),
                      button(ids, "TasksButton", "TASKS", rect((135, -60), (240, 56)), component_id=tasks),
                      close_button(ids, close),
                  ])


# ---------------------------------------------------------------------------------------------
# Shop


def soft_currency_panel(ids, panel_id, pos, anchor):
    add, count = ids(), ids()
    return obj("SoftCurrency", [rect(pos, (220, 52), anchor, pivot=anchor), image([0, 0, 0, 0.45]),
                                {"$type": "bonebox.UIPlayerSoftCurrencyPanel", "$id": panel_id,
                                 "_addCurrencyButton": ref(add), "_currencyCount": ref(count)}], [
        obj("Coin", [rect((26, 0), (34, 34), (0, 0.5)), image(WHITE, "UI/Shop/LowCoins", raycast=False)]),
        label("Count", "0", rect((100, 0), (100, 40), (0, 0.5)), 26, LEFT, GOLD, id=count),
        button(ids, "AddButton", "+", rect((-26, 0), (40, 40), (1, 0.5)), ACCENT, component_id=add, size=28),
    ])


def cards_area(ids, name, panel_component, root_id, active):
    return obj(name, [rect((0, -40), (1160, 500)), panel_component], [
        obj("Cards", [rect((0, 0), (1160, 500)), {"$type": "engine.GridLayoutGroup", "cellSize": [220, 260],
                                                   "spacing": [16, 16]}], id=root_id)], active=active)


def shop():
    ids = Ids()
    close, currency = ids(), ids()
    tabs = [("WEAPONS", "bonebox.UIShopPanel", FIREARM), ("PROPS", "bonebox.UIShopPanel", PROP),
            ("COINS", "bonebox.UICurrencyShopPanel", None)]
    categories, tab_objects, panels = [], [], []
    for index, (caption, kind, entity_type) in enumerate(tabs):
        tab, panel, root = ids(), ids(), ids()
        component = {"$type": kind, "$id": panel, "_cardsRoot": ref(root)}
        if entity_type is not None:
            component["_entityType"] = entity_type
        categories.append({"button": ref(tab), "panel": ref(panel)})
        tab_objects.append(button(ids, caption.capitalize() + "Tab", caption,
                                  rect((-200 + index * 200, 250), (190, 50)), component_id=tab, highlighted=True))
        panels.append(cards_area(ids, caption.capitalize() + "Panel", component, root, False))
    component = {"$type": "bonebox.UIShopWindow", "_closeWindowButton": ref(close), "_entitiesShopPanels": categories,
                 "_playerSoftCurrencyPanel": ref(currency)}
    return window("UIShopWindow", component, [
        obj("Panel", [rect((0, 0), (1220, 640)), image(PANEL)], [
            label("Title", "SHOP", rect((30, -20), (300, 50), (0, 1), pivot=(0, 1)), 36, LEFT, GOLD),
            soft_currency_panel(ids, currency, (-80, -20), (1, 1)),
            close_button(ids, close),
        ] + tab_objects + panels)])


# ---------------------------------------------------------------------------------------------
# Wardrobe


def wardrobe():
    """A panel on the left, so that the menu character beside it shows the outfit being worn."""
    ids = Ids()
    close, grid, root, apply_button, unlock, count = ids(), ids(), ids(), ids(), ids(), ids()
    return obj("UIWardrobeWindow", [fill(), {"$type": "bonebox.UIWardrobeWindow", "_closeWindowButton": ref(close),
                                             "_UIWardrobeSkinsGrid": ref(grid)}], [
        obj("Panel", [rect((40, -20), (560, 600), (0, 1), pivot=(0, 1)), image(PANEL),
                      {"$type": "bonebox.UIWardrobeSkinsGrid", "$id": grid, "_buttonsRoot": ref(root),
                       "_applyButton": ref(apply_button), "_unlockButton": ref(unlock), "_unlockCount": ref(count)}], [
            label("Title", "WARDROBE", rect((30, -20), (400, 50), (0, 1), pivot=(0, 1)), 36, LEFT, GOLD),
            label("Hint", "The outfit your character wears everywhere.",
                  rect((30, -72), (440, 28), (0, 1), pivot=(0, 1)), 18, LEFT, SOFT_TEXT),
            obj("Skins", [rect((30, -115), (500, 320), (0, 1), pivot=(0, 1)),
                          {"$type": "engine.GridLayoutGroup", "cellSize": [150, 150], "spacing": [16, 16],
                           "constraint": 1, "constraintCount": 3}], id=root),
            # Both action buttons start hidden: the grid shows the one that fits the selected skin.
            button(ids, "ApplyButton", "WEAR IT", rect((0, 70), (240, 60), (0.5, 0)), ACCENT, component_id=apply_button,
                   active=False),
            button(ids, "UnlockButton", "UNLOCK FOR ADS", rect((0, 70), (300, 60), (0.5, 0)), WARM, component_id=unlock,
                   children=[label("Count", "0/0", rect((0, -44), (300, 28)), 20, color=GOLD, id=count)],
                   active=False),
            close_button(ids, close),
        ])])


# ---------------------------------------------------------------------------------------------
# Tasks


def tasks():
    ids = Ids()
    close, preview, root, image_id, description, take, not_done, not_done_text = (ids() for _ in range(8))
    return window("UITasksWindow", {"$type": "bonebox.UITasksWindow", "_closeWindowButton": ref(close),
                                    "_rewardsPreviewWindow": ref(preview), "_tasksButtonRoot": ref(root)}, [
        obj("Panel", [rect((0, 0), (1240, 640)), image(PANEL)], [
            label("Title", "TASKS", rect((30, -20), (400, 50), (0, 1), pivot=(0, 1)), 36, LEFT, GOLD),
            obj("TaskButtons", [rect((30, -90), (824, 540), (0, 1), pivot=(0, 1)),
                                {"$type": "engine.GridLayoutGroup", "cellSize": [268, 80], "spacing": [10, 10],
                                 "constraint": 1, "constraintCount": 3}], id=root),
            obj("Preview", [rect((-30, -90), (330, 540), (1, 1), pivot=(1, 1)), image([0, 0, 0, 0.35]),
                            {"$type": "bonebox.UIRewardsPreviewPanel", "$id": preview, "_taskPreview": ref(image_id),
                             "_taskDescription": ref(description), "_takeRewardButton": ref(take),
                             "_notCompletedButton": ref(not_done), "_notCompletedText": ref(not_done_text)}], [
                obj("Picture", [rect((0, 140), (180, 180)), image(WHITE, raycast=False, id=image_id)]),
                label("Description", "", rect((0, -20), (300, 110)), 20, color=SOFT_TEXT, id=description, wrap=True),
                button(ids, "TakeRewardButton", "TAKE REWARD", rect((0, -200), (260, 60)), ACCENT, component_id=take,
                       active=False),
                obj("NotCompletedButton", [rect((0, -200), (260, 60)), image(BUTTON),
                                           {"$type": "engine.Button", "$id": ids()},
                                           {"$type": "bonebox.UIButton", "$id": not_done}], [
                    label("Label", "", fill(), 24, id=not_done_text)]),
            ]),
            close_button(ids, close),
        ])])


# ---------------------------------------------------------------------------------------------
# Main menu


def main_menu():
    """Play and the shared maps on the left under the title, the player's own things on the right,
    the vote banner low on the left; the middle stays clear for the menu character. Everything hangs
    from the top edge, so that when the ad banner's strip comes or goes the layout moves as one."""
    ids = Ids()
    play, workshop_button, files_button, quit_button = ids(), ids(), ids(), ids()
    wardrobe_button, shop_button, settings_button = ids(), ids(), ids()
    tasks_button, blick = ids(), ids()
    coin_root, coin_image, coin_button = ids(), ids(), ids()
    support, banner, banner_button, version_panel, version_label = ids(), ids(), ids(), ids(), ids()
    testing = ids()
    first_image, first_name, second_image, second_name = ids(), ids(), ids(), ids()
    modes_button = ids()
    menu = {"$type": "bonebox.UIMainMenuWindow", "_playButton": ref(play), "_gameModesButton": ref(modes_button),
            "_fileManagerButton": ref(files_button),
            "_wardrobeButton": ref(wardrobe_button), "_workshopButton": ref(workshop_button),
            "_shopButton": ref(shop_button), "_settingsButton": ref(settings_button), "_quitButton": ref(quit_button),
            "_supportDevButton": ref(support), "_votingBanner": ref(banner), "_versionPanel": ref(version_panel),
            "_testingButton": ref(testing)}

    def side(name, caption, index, component_id, color=BUTTON, extra=None, children=None):
        return button(ids, name, caption, rect((-60, -150 - index * 70), (260, 56), (1, 1), pivot=(1, 1)), color,
                      component_id=component_id, highlighted=True, extra=extra, children=children)

    def left(name, caption, y, height, component_id, color=BUTTON, size=22, x=60, width=360):
        return button(ids, name, caption, rect((x, y), (width, height), (0, 1), pivot=(0, 1)), color,
                      component_id=component_id, highlighted=True, size=size)

    def vote_item(name, x, picture, caption, image_id, name_id):
        return obj(name, [rect((x, 8), (150, 82)), image([0, 0, 0, 0.35], raycast=False)], [
            obj("Image", [rect((0, 12), (72, 52)), image(WHITE, picture, raycast=False, id=image_id)]),
            label("Name", caption, rect((0, -28), (146, 24)), 18, id=name_id),
        ])

    banner_toolkit = ids()
    coin_toolkit = ids()
    from ads import disable_ads_button  # the sandbox bars' button; ads.py builds on this file
    no_ads = ids()
    analytics = {"$type": "bonebox.MainMenuWindowAnalytics", "_votingBanner": ref(banner)}
    return obj("UIMainMenuWindow", [fill(), menu, analytics], [
        obj("Title", [rect((60, -20), (500, 70), (0, 1), pivot=(0, 1)),
                      text("BONEBOX", 52, LEFT, GOLD)]),
        label("Subtitle", "A ragdoll sandbox", rect((60, -92), (500, 36), (0, 1), pivot=(0, 1)), 22, LEFT,
              [0.9, 0.9, 0.95, 1]),
        left("PlayButton", "PLAY", -150, 86, play, ACCENT, 36),
        left("GameModesButton", "GAME MODES", -250, 56, modes_button),
        # Side by side, so that the column stays clear of the vote banner below it.
        left("WorkshopButton", "WORKSHOP", -320, 56, workshop_button, width=175),
        left("FileManagerButton", "FILE MANAGER", -320, 56, files_button, x=245, width=175, size=20),
        obj("VotingBanner", [rect((60, -400), (360, 150), (0, 1), pivot=(0, 1)), image([0.16, 0.2, 0.3, 0.95]),
                             {"$type": "engine.Button", "$id": banner_toolkit},
                             {"$type": "bonebox.UIButton", "$id": banner_button, "_button": ref(banner_toolkit),
                              "_scaleWhenPressed": True},
                             {"$type": "bonebox.UIVotingBanner", "$id": banner, "_bannerButton": ref(banner_button),
                              "firstItemButton": {"Image": ref(first_image), "Name": ref(first_name)},
                              "secondItemButton": {"Image": ref(second_image), "Name": ref(second_name)}}], [
            label("Title", "COMMUNITY VOTE: WHICH CAR NEXT?", rect((0, -20), (340, 26), (0.5, 1)), 18, color=GOLD),
            vote_item("First", -84, "Icons/Vote/Camaro", "CAMARO", first_image, first_name),
            vote_item("Second", 84, "Icons/Vote/Aventador", "AVENTADOR", second_image, second_name),
            label("Hint", "PRESS TO VOTE", rect((0, 16), (340, 22), (0.5, 0)), 16, color=SOFT_TEXT),
        ]),
        side("WardrobeButton", "WARDROBE", 0, wardrobe_button),
        side("ShopButton", "SHOP", 1, shop_button),
        side("TasksButton", "TASKS", 2, tasks_button,
             extra=[{"$type": "bonebox.UITasksButton", "uiButton": ref(tasks_button), "_blick": ref(blick),
                     "_completed": ref(blick)}],
             children=[obj("RewardWaiting", [rect((-14, 0), (18, 18), (1, 0.5)), image(GOLD, raycast=False)], id=blick,
                           active=False)]),
        side("SettingsButton", "SETTINGS", 3, settings_button),
        button(ids, "SupportDevButton", "SUPPORT THE DEVELOPER", rect((-60, -430), (260, 56), (1, 1), pivot=(1, 1)),
               WARM, component_id=support, size=18),
        disable_ads_button(ids, rect((-60, -500), (260, 56), (1, 1), pivot=(1, 1)), no_ads,
                           extra=[{"$type": "bonebox.UIDisableAdsButton", "uiButton": ref(no_ads)}]),
        obj("CoinPopUp", [rect((-160, 90), (120, 120), (1, 0), pivot=(0.5, 0.5)),
                          {"$type": "bonebox.UICatchCoinButtonAnimator", "Root": ref(coin_root),
                           "Image": ref(coin_image), "Button": ref(coin_button)}], [
            obj("Root", [rect((0, 0), (120, 120)), image([1, 0.85, 0.3, 0.25]),
                         {"$type": "engine.Button", "$id": coin_toolkit},
                         {"$type": "bonebox.UIButton", "$id": coin_button, "_button": ref(coin_toolkit)}], id=coin_root,
                active=False),
            obj("Coin", [rect((0, 0), (84, 84)), image(WHITE, "UI/Shop/BigCoins", raycast=False)], [
                label("Amount", "+200", rect((0, -52), (120, 26)), 20, color=GOLD)], id=coin_image, active=False),
        ]),
        # The developers' testing window; the menu shows the button only in developer mode.
        button(ids, "TestingButton", "TESTING", rect((-60, -80), (260, 48), (1, 1), pivot=(1, 1)), RED,
               component_id=testing, size=20, active=False,
               extra=[{"$type": "bonebox.UIOpenTestingWindowButton", "uiButton": ref(testing)}]),
        button(ids, "QuitButton", "QUIT", rect((60, -564), (200, 56), (0, 1), pivot=(0, 1)), RED, component_id=quit_button,
               size=24, highlighted=True),
        obj("VersionPanel", [rect((280, -564), (200, 56), (0, 1), pivot=(0, 1)),
                             {"$type": "bonebox.UIMainMenuVersionPanel", "$id": version_panel,
                              "_versionLabel": ref(version_label)}], [
            label("Version", "", fill(), 18, LEFT, SOFT_TEXT, id=version_label)], active=False),
    ])


# ---------------------------------------------------------------------------------------------
# Pause menu and saves


def pause_menu():
    ids = Ids()
    resume, settings, main_menu_button, save, load = ids(), ids(), ids(), ids(), ids()
    menu = {"$type": "bonebox.UIPauseMenuWindow", "_closeWindowButton": ref(resume), "_settingsButton": ref(settings),
            "_mainMenuButton": ref(main_menu_button), "_saveLocationButton": ref(save),
            "_loadLocationButton": ref(load)}

    def row(name, caption, index, component_id, color=BUTTON):
        return button(ids, name, caption, rect((0, 120 - index * 68), (300, 56)), color, component_id=component_id)

    return dialog("UIPauseMenuWindow", menu, (420, 470), [
        label("Title", "PAUSED", rect((0, 190), (380, 50)), 34, color=GOLD),
        row("ResumeButton", "RESUME", 0, resume, ACCENT),
        row("SaveLocationButton", "SAVE", 1, save),
        row("LoadLocationButton", "LOAD", 2, load),
        row("SettingsButton", "SETTINGS", 3, settings),
        row("MainMenuButton", "MAIN MENU", 4, main_menu_button, RED),
    ])


def notice(name, r, id, color=(1, 0.55, 0.45, 1), size=18):
    return obj(name, [r, text("", size, CENTRE, list(color), id=id, wrap=True)])


def save_location():
    ids = Ids()
    close, save, field, field_text, note = ids(), ids(), ids(), ids(), ids()
    window_component = {"$type": "bonebox.UISaveLocationWindow", "_closeWindowButton": ref(close),
                        "_saveButton": ref(save), "_inputField": ref(field), "_inputText": ref(field_text),
                        "_notice": ref(note)}
    return dialog("UISaveLocationWindow", window_component, (560, 320), [
        label("Title", "SAVE LOCATION", rect((0, 120), (500, 44)), 30, color=GOLD),
        label("Hint", "Name of the save (click to type)", rect((0, 70), (480, 28)), 18, color=SOFT_TEXT),
        obj("NameField", [rect((0, 25), (440, 52)), image([0.05, 0.05, 0.07, 1]),
                          {"$type": "engine.InputField", "$id": field, "text": "MY SAVE", "characterLimit": 64}], [
            obj("NameText", [rect((0, 0), (420, 40)), text("MY SAVE", 24, LEFT, WHITE, id=field_text)]),
        ]),
        notice("Notice", rect((0, -35), (500, 48)), note),
        button(ids, "SaveButton", "SAVE", rect((0, -105), (220, 56)), ACCENT, component_id=save, size=24),
        close_button(ids, close),
    ])


def save_preview_panel(ids, panel_id):
    preview, description, load, note = ids(), ids(), ids(), ids()
    panel = {"$type": "bonebox.UISavePreviewPanel", "$id": panel_id, "_locationPreview": ref(preview),
             "_locationDescription": ref(description), "_loadLocationButton": ref(load), "_notice": ref(note)}
    return obj("PreviewPanel", [rect((300, -10), (560, 470)), image([0.08, 0.08, 0.1, 1]), panel], [
        obj("Preview", [rect((0, 75), (512, 288)), image(WHITE, raycast=False, id=preview)]),
        obj("Description", [rect((0, -95), (512, 36)), text("", 24, CENTRE, WHITE, id=description)]),
        notice("Notice", rect((0, -140), (512, 40)), note),
        button(ids, "LoadButton", "LOAD", rect((0, -190), (220, 56)), ACCENT, component_id=load, size=24),
    ])


def load_location():
    ids = Ids()
    close, panel, saves, none, fresh = ids(), ids(), ids(), ids(), ids()
    window_component = {"$type": "bonebox.UILoadLocationWindow", "_closeWindowButton": ref(close),
                        "_savePreviewWindow": ref(panel), "_buttonsRoot": ref(saves), "_savesNotFoundRoot": ref(none),
                        "_newGameButton": ref(fresh)}
    # Two columns of saves: the toolkit has no scrolling list, and one column would leave the window.
    # Under them, the way into the location with nothing restored.
    return dialog("UILoadLocationWindow", window_component, (1220, 600), [
        label("Title", "LOAD SAVE", rect((0, 260), (600, 44)), 30, color=GOLD),
        button(ids, "NewGameButton", "NEW GAME", rect((-300, -250), (568, 56)), WARM, component_id=fresh, size=24),
        obj("Saves", [rect((-300, 225), (568, 410), pivot=(0.5, 1)),
                      {"$type": "engine.GridLayoutGroup", "cellSize": [280, 56], "spacing": [8, 8]}], id=saves),
        obj("NoSaves", [rect((-300, 0), (560, 60)), text("This location has no saves yet", 26, CENTRE, SOFT_TEXT)],
            id=none, active=False),
        save_preview_panel(ids, panel),
        close_button(ids, close),
    ])


def delete_save():
    ids = Ids()
    close, delete, name, note = ids(), ids(), ids(), ids()
    window_component = {"$type": "bonebox.UIDeleteSaveDataWindow", "_closeWindowButton": ref(close),
                        "_deleteSaveButton": ref(delete), "_saveName": ref(name), "_notice": ref(note)}
    return dialog("UIDeleteSaveDataWindow", window_component, (520, 290), [
        label("Title", "DELETE THIS SAVE?", rect((0, 100), (480, 44)), 28, color=GOLD),
        obj("SaveName", [rect((0, 45), (480, 36)), text("", 24, CENTRE, WHITE, id=name)]),
        label("Warning", "It cannot be brought back.", rect((0, 5), (480, 28)), 18, color=SOFT_TEXT),
        notice("Notice", rect((0, -35), (480, 32)), note),
        button(ids, "DeleteButton", "DELETE", rect((-125, -95), (220, 56)), RED, component_id=delete, size=24),
        # Cancel is the window's close button: it closes the dialog and deletes nothing.
        button(ids, "CloseButton", "CANCEL", rect((125, -95), (220, 56)), component_id=close, size=24),
    ])


def file_copied():
    ids = Ids()
    close = ids()
    return dialog("UIFileCopiedWindow", {"$type": "bonebox.UIFileCopiedWindow", "_closeWindowButton": ref(close)},
                  (520, 260), [
                      label("Title", "SAVE EXPORTED", rect((0, 80), (480, 44)), 30, color=GOLD),
                      label("Body", "The zip file is in the folder you chose.", rect((0, 10), (460, 50)), 20,
                            color=SOFT_TEXT, wrap=True),
                      button(ids, "OkButton", "OK", rect((0, -80), (170, 54)), component_id=close),
                  ])


def replace_save():
    ids = Ids()
    close, replace, name = ids(), ids(), ids()
    window_component = {"$type": "bonebox.UIReplaceSaveDataWindow", "_closeWindowButton": ref(close),
                        "_replaceSaveButton": ref(replace), "_saveName": ref(name)}
    return dialog("UIReplaceSaveDataWindow", window_component, (520, 290), [
        label("Title", "REPLACE THIS SAVE?", rect((0, 100), (480, 44)), 28, color=GOLD),
        obj("SaveName", [rect((0, 45), (480, 36)), text("", 24, CENTRE, WHITE, id=name)]),
        label("Warning", "The imported save takes its place.", rect((0, 0), (480, 28)), 18, color=SOFT_TEXT),
        button(ids, "ReplaceButton", "REPLACE", rect((0, -95), (220, 56)), WARM, component_id=replace, size=24),
        close_button(ids, close),
    ])


def folder_icon(name, r, id=None, active=True, color=WARM):
    """A folder drawn from two rectangles: its tab and its body."""
    return obj(name, [r], [
        obj("Tab", [rect((-14, 22), (36, 14)), image(color, raycast=False)]),
        obj("Body", [rect((0, -4), (80, 52)), image(color, raycast=False)]),
    ], id=id, active=active)


def file_icon(name, r, id=None, active=True):
    """A sheet with a folded corner and three lines of text."""
    return obj(name, [r], [
        obj("Sheet", [rect((0, 0), (56, 72)), image([0.9, 0.9, 0.95, 1], raycast=False)]),
        obj("Corner", [rect((20, 28), (16, 16)), image([0.6, 0.6, 0.7, 1], raycast=False)]),
    ] + [obj("Line%d" % i, [rect((-4, 10 - i * 14), (36, 5)), image([0.4, 0.4, 0.5, 1], raycast=False)])
         for i in range(3)], id=id, active=active)


def not_found_icon(name, r, id=None, active=True):
    """An empty frame crossed out."""
    return obj(name, [r], [
        obj("Frame", [rect((0, 0), (72, 72)), image([0.35, 0.35, 0.4, 1], raycast=False)]),
        obj("Hole", [rect((0, 0), (60, 60)), image([0.08, 0.08, 0.1, 1], raycast=False)]),
        obj("Bar", [rect((0, 0), (84, 8)), image(RED, raycast=False)]),
    ], id=id, active=active)


def file_manager():
    ids = Ids()
    close, preview, folders, saves, import_button, back_button, folder_name, note = (ids() for _ in range(8))
    folder_root, folder_none, save_root, save_none = ids(), ids(), ids(), ids()
    file_icon_id, folder_icon_id, none_icon_id, open_b, export_b, delete_b, state_text = (ids() for _ in range(7))
    window_component = {"$type": "bonebox.UIFileManagerWindow", "_closeWindowButton": ref(close),
                        "_fileDataPreviewPanel": ref(preview), "_foldersPanel": ref(folders),
                        "_savesPanel": ref(saves), "_importButton": ref(import_button),
                        "_backButton": ref(back_button), "_folderName": ref(folder_name), "_notice": ref(note)}

    def list_panel(name, component_type, panel_id, root_id, none_id, empty_text, active):
        component = {"$type": component_type, "$id": panel_id, "_buttonsRoot": ref(root_id),
                     "_noDataPanel": ref(none_id), "_previewPanel": ref(preview)}
        return obj(name, [rect((-300, -20), (584, 460)), image([0.08, 0.08, 0.1, 1]), component], [
            obj("Buttons", [rect((0, 222), (568, 444), pivot=(0.5, 1)),
                            {"$type": "engine.GridLayoutGroup", "cellSize": [280, 56], "spacing": [8, 8]}], id=root_id),
            obj("NoData", [rect((0, 0), (520, 40)), text(empty_text, 22, CENTRE, SOFT_TEXT)], id=none_id, active=False),
        ], active=active)

    preview_component = {"$type": "bonebox.UIFileManagerPreviewPanel", "$id": preview,
                         "_fileIcon": ref(file_icon_id), "_folderIcon": ref(folder_icon_id),
                         "_notFoundIcon": ref(none_icon_id), "_openButton": ref(open_b),
                         "_exportButton": ref(export_b), "_deleteButton": ref(delete_b), "_text": ref(state_text)}
    return dialog("UIFileManagerWindow", window_component, (1220, 600), [
        label("Title", "FILE MANAGER", rect((0, 262), (600, 44)), 30, color=GOLD),
        obj("FolderName", [rect((-300, 225), (560, 30)), text("SAVES", 20, CENTRE, SOFT_TEXT, id=folder_name)]),
        list_panel("FoldersPanel", "bonebox.UIFileManagerFoldersPanel", folders, folder_root, folder_none,
                   "No unlocked location", True),
        list_panel("SavesPanel", "bonebox.UIFileManagerSavesPanel", saves, save_root, save_none,
                   "No saves in this folder", False),
        obj("PreviewPanel", [rect((310, 20), (500, 380)), image([0.08, 0.08, 0.1, 1]), preview_component], [
            folder_icon("FolderIcon", rect((0, 80), (90, 80)), id=folder_icon_id),
            file_icon("FileIcon", rect((0, 80), (90, 80)), id=file_icon_id, active=False),
            not_found_icon("NotFoundIcon", rect((0, 80), (90, 80)), id=none_icon_id, active=False),
            obj("StateText", [rect((0, -5), (400, 40)), text("FOLDER", 26, CENTRE, WHITE, id=state_text)]),
            button(ids, "OpenButton", "OPEN", rect((0, -90), (200, 52)), ACCENT, component_id=open_b),
            button(ids, "ExportButton", "EXPORT ZIP", rect((-105, -90), (200, 52)), ACCENT, component_id=export_b,
                   active=False),
            button(ids, "DeleteButton", "DELETE", rect((105, -90), (200, 52)), RED, component_id=delete_b,
                   active=False),
        ]),
        notice("Notice", rect((310, -205), (500, 40)), note),
        button(ids, "BackButton", "BACK", rect((205, -255), (200, 52)), BUTTON, component_id=back_button,
               highlighted=True),
        button(ids, "ImportButton", "IMPORT ZIP", rect((415, -255), (200, 52)), WARM, component_id=import_button,
               highlighted=True),
        close_button(ids, close),
    ])


def file_dialog():
    ids = Ids()
    close, entries, path, note, title, choose, up = (ids() for _ in range(7))
    roots = [ids(), ids()]
    root_labels = [ids(), ids()]
    window_component = {"$type": "bonebox.UIFileDialogWindow", "_closeWindowButton": ref(close),
                        "_entriesRoot": ref(entries), "_pathText": ref(path), "_notice": ref(note),
                        "_title": ref(title), "_chooseButton": ref(choose), "_upButton": ref(up),
                        "_rootButtons": [ref(r) for r in roots], "_rootLabels": [ref(r) for r in root_labels]}

    def root_button(index):
        toolkit = ids()
        return obj("RootButton%d" % index, [rect((-400, 150 - index * 64), (160, 52)), image(BUTTON),
                                            {"$type": "engine.Button", "$id": toolkit},
                                            {"$type": "bonebox.UIButton", "$id": roots[index], "_button": ref(toolkit),
                                             "_scaleWhenPressed": True}], [
            obj("Label", [fill(), text("ROOT", 20, CENTRE, WHITE, id=root_labels[index])]),
        ])

    return window("UIFileDialogWindow", window_component, [obj("Panel", [rect((0, 0), (1000, 600)), image(PANEL)], [
        obj("Title", [rect((0, 262), (700, 44)), text("IMPORT A SAVE", 30, CENTRE, GOLD, id=title)]),
        obj("Path", [rect((80, 215), (800, 30)), text("", 18, LEFT, SOFT_TEXT, id=path)]),
        root_button(0),
        root_button(1),
        button(ids, "UpButton", "UP", rect((-400, 22), (160, 52)), BUTTON, component_id=up),
        obj("Entries", [rect((80, 190), (800, 400), pivot=(0.5, 1)),
                        {"$type": "engine.GridLayoutGroup", "cellSize": [390, 44], "spacing": [10, 6]}], id=entries),
        notice("Notice", rect((80, -222), (800, 30)), note),
        button(ids, "ChooseButton", "CHOOSE", rect((380, -262), (200, 52)), ACCENT, component_id=choose, size=24),
        close_button(ids, close),
    ])])


def file_dialog_entry():
    ids = Ids()
    toolkit, glow, name_text, folder, file_ = ids(), ids(), ids(), ids(), ids()
    entry = {"$type": "bonebox.UIFileDialogEntry", "_button": ref(toolkit), "_scaleWhenPressed": False,
             "_activateObjects": [ref(glow)], "_nameFields": [ref(name_text)], "_folderIcon": ref(folder),
             "_fileIcon": ref(file_)}
    return obj("UIFileDialogEntry", [rect((0, 0), (390, 44)), image(BUTTON), {"$type": "engine.Button", "$id": toolkit},
                                     entry], [
        obj("Highlight", [fill(), image([1, 0.8, 0, 0.35], raycast=False)], id=glow, active=False),
        obj("FolderIcon", [rect((-175, 0), (26, 20))], [
            obj("Tab", [rect((-6, 8), (12, 5)), image(WARM, raycast=False)]),
            obj("Body", [rect((0, -2), (26, 16)), image(WARM, raycast=False)]),
        ], id=folder),
        obj("FileIcon", [rect((-175, 0), (18, 24)), image([0.9, 0.9, 0.95, 1], raycast=False)], id=file_,
            active=False),
        obj("Name", [rect((20, 0), (330, 36)), text("", 18, LEFT, WHITE, id=name_text)]),
    ])


TEMPLATES = [failed_ads, coins_purshased, item_purshased, not_enough, shop, wardrobe, tasks, main_menu]
TEMPLATES += [pause_menu, save_location, load_location, delete_save, file_copied, replace_save, file_manager, file_dialog,
              file_dialog_entry]


# ---------------------------------------------------------------------------------------------
# Player HUD: the player window (crosshair, on-screen controls of each controlled kind, context
# popup) and the fire-mode button its vehicle views fill their row with.

# The controls each on-screen button presses: the player map's Mobile bindings (Input/PlayerInputData).
PAD = {"Move": "<Gamepad>/leftStick", "Look": "<Touchscreen>/touch9/delta", "Jump": "<Gamepad>/buttonNorth",
       "Aim": "<Gamepad>/select", "Crouch": "<Gamepad>/buttonEast", "Grab": "<Gamepad>/rightShoulder",
       "Throw": "<Gamepad>/dpad/left", "Drive": "<Gamepad>/leftShoulder", "Out": "<Gamepad>/leftStickPress",
       "Attack": "<Gamepad>/rightTrigger", "SwitchViewMode": "<Gamepad>/dpad/right", "Lift": "<Gamepad>/dpad/up",
       "Lower": "<Gamepad>/dpad/down", "Controll": "<Touchscreen>/touch5/tap",
       "BreakControll": "<Touchscreen>/touch6/tap", "Siren": "<Gamepad>/buttonWest", "Kick": "<Gamepad>/dpad/up",
       "CombatMode": "<Gamepad>/rightStickPress", "Ragdoll": "<Touchscreen>/touch7/tap"}
SHOT_TYPES = ["Bullets", "PhysicalRay", "Arrow", "Electrical", "Pin", "Rocket", "Subgun", "LightCannon"]
CROSSHAIR_KINDS = ["Dot", "Round", "Arrow", "ArrowStack", "Cross"]  # CrosshairType order
HUD_BUTTON = [0.16, 0.17, 0.22, 0.78]
HUD_ATTACK = [0.5, 0.18, 0.16, 0.85]


def hud_slot(col, row):
    """A cell of the action grid at the bottom right: 110 x 64, column 0 at the right edge."""
    return rect((-20 - col * 122, 20 + row * 76), (110, 64), (1, 0), pivot=(1, 0))


def pad_button(ids, name, caption, r, action, object_id=None, component_id=None, active=True, color=HUD_BUTTON,
               highlighted=None, children=None):
    """A button that presses an on-screen control of the player's input actions while held."""
    b = button(ids, name, caption, r, color, component_id=component_id, highlighted=highlighted, size=20,
               extra=[{"$type": "engine.OnScreenButton", "controlPath": PAD[action]}], children=children,
               active=active)
    if object_id:
        b["$id"] = object_id
    return b


def slot(name, r, children, id=None, active=True):
    """An empty holder: the window's opening parameters hide holders, the views switch what is inside."""
    return obj(name, [r], children, id=id, active=active)


def player_actions(ids, component_id, mind_slot):
    """The context popup of the thing the character looks at, at the bottom centre."""
    main, extra, parent = ids(), ids(), ids()
    open_b, close_b, more_b, back_b = ids(), ids(), ids(), ids()
    grab, mind, drive, unlock, unlock_icon = ids(), ids(), ids(), ids(), ids()
    component = {"$type": "bonebox.UIPlayerActions", "$id": component_id, "_mainActionsRoot": ref(main),
                 "_additionalActionsRoot": ref(extra), "_openActionsButton": ref(open_b),
                 "_closeActionsButton": ref(close_b), "_openAdditionalButton": ref(more_b),
                 "_closeAdditionalButton": ref(back_b), "_grabButton": ref(grab), "_mindControllButton": ref(mind),
                 "_driveButton": ref(drive), "_unlockButton": ref(unlock), "_unlockIcon": ref(unlock_icon),
                 "_additionalButtonsParent": ref(parent)}

    def entry():
        return rect((0, 0), (150, 52), (0, 1), pivot=(0, 1))  # placed by the grid

    return obj("PlayerActions", [fill(), component], [
        button(ids, "OpenActionsButton", "ACTIONS", rect((0, 20), (160, 56), (0.5, 0), pivot=(0.5, 0)), HUD_BUTTON,
               component_id=open_b, highlighted=True, size=22),
        # The offers that hold close up in the grid; the take-over entry's holder (hidden by a
        # mission) comes last, so an empty holder leaves no gap between entries.
        obj("MainActions", [rect((0, 84), (482, 128), (0.5, 0), pivot=(0.5, 0)), image(PANEL)], [
            obj("Entries", [fill(), {"$type": "engine.GridLayoutGroup", "padding": {"left": 8, "top": 8},
                                     "cellSize": [150, 52], "spacing": [8, 8], "constraint": 1, "constraintCount": 3}], [
                pad_button(ids, "GrabButton", "GRAB", entry(), "Grab", component_id=grab, highlighted=False),
                pad_button(ids, "DriveButton", "DRIVE", entry(), "Drive", component_id=drive, highlighted=False),
                button(ids, "UnlockButton", "UNLOCK", entry(), WARM, component_id=unlock, highlighted=False, size=20,
                       children=[obj("AdIcon", [rect((-6, 0), (30, 20), (1, 0.5), pivot=(1, 0.5)),
                                                image(GOLD, raycast=False)],
                                     [label("Ad", "AD", fill(), 14, color=[0.1, 0.1, 0.1, 1])], id=unlock_icon)]),
                button(ids, "MoreButton", "MORE", entry(), BUTTON, component_id=more_b, highlighted=False, size=20),
                slot("MindControlSlot", entry(), [
                    pad_button(ids, "MindControlButton", "TAKE OVER", fill(), "Controll", component_id=mind,
                               highlighted=False)], id=mind_slot),
            ]),
            button(ids, "CloseButton", "X", rect((0, 6), (40, 40), (1, 1), pivot=(1, 0)), RED, component_id=close_b,
                   highlighted=False, size=20),
        ], id=main, active=False),
        obj("AdditionalActions", [rect((0, 84), (232, 330), (0.5, 0), pivot=(0.5, 0)), image(PANEL)], [
            obj("Buttons", [rect((16, -8), (200, 250), (0, 1), pivot=(0, 1)),
                            {"$type": "engine.VerticalLayoutGroup", "spacing": 6}], id=parent),
            button(ids, "BackButton", "BACK", rect((0, 8), (200, 52), (0.5, 0), pivot=(0.5, 0)), BUTTON,
                   component_id=back_b, highlighted=False, size=20),
        ], id=extra, active=False),
    ])


def modes_panel(ids, component_id):
    """The row of fire-mode buttons above the action grid; the vehicle views fill and show it."""
    row = ids()
    return obj("ModesPanel", [rect((-20, 330), (354, 80), (1, 0), pivot=(1, 0)),
                              {"$type": "bonebox.UIModesPanel", "$id": component_id, "_buttonsParent": ref(row)}], [
        obj("Buttons", [fill(), {"$type": "engine.HorizontalLayoutGroup", "spacing": 8}], id=row),
    ], active=False)


def character_view(ids, component_id, view_button, mind_slot, stop_slot):
    root, actions = ids(), ids()
    modes = ids()
    o = {k: ids() for k in ["combat", "hit", "punch", "kick", "shot", "shot2", "aim_root", "aim", "relax",
                            "stop_mind", "throw", "jump", "crouch", "ragdoll"]}
    titan = ids()
    view = {"$type": "bonebox.UIPlayerCharacterControllerView", "$id": component_id, "_modesPanel": ref(modes),
            "_root": ref(root), "_combatButton": ref(o["combat"]), "_hitButton": ref(o["hit"]),
            "_punchButton": ref(o["punch"]), "_titanGrabButton": ref(titan), "_kickButton": ref(o["kick"]),
            "_shotButton": ref(o["shot"]), "_shotAdditionalButton": ref(o["shot2"]), "_aimRoot": ref(o["aim_root"]),
            "_aimButton": ref(o["aim"]), "_relaxButton": ref(o["relax"]), "_playerActions": ref(actions),
            "_stopMindControllButton": ref(o["stop_mind"]), "_throwButton": ref(o["throw"]),
            "_jumpButton": ref(o["jump"]), "_crouchButton": ref(o["crouch"]), "_viewModeChangeButton": ref(view_button),
            "_ragdollButton": ref(o["ragdoll"])}
    return obj("CharacterView", [fill(), view], [
        obj("Root", [fill()], [
            # The attack slot: a punch, the held melee weapon's hit, or the held gun's shot.
            pad_button(ids, "PunchButton", "PUNCH", hud_slot(0, 0), "Attack", o["punch"], color=HUD_ATTACK),
            pad_button(ids, "HitButton", "HIT", hud_slot(0, 0), "Attack", o["hit"], active=False, color=HUD_ATTACK),
            pad_button(ids, "ShotButton", "SHOOT", hud_slot(0, 0), "Attack", o["shot"], active=False, color=HUD_ATTACK),
            pad_button(ids, "JumpButton", "JUMP", hud_slot(1, 0), "Jump", o["jump"]),
            pad_button(ids, "CrouchButton", "CROUCH", hud_slot(2, 0), "Crouch", o["crouch"]),
            pad_button(ids, "KickButton", "KICK", hud_slot(0, 1), "Kick", o["kick"]),
            pad_button(ids, "ThrowButton", "THROW", hud_slot(1, 1), "Throw", o["throw"], active=False),
            obj("AimRoot", [hud_slot(2, 1)], [
                pad_button(ids, "AimButton", "AIM", fill(), "Aim", o["aim"]),
                pad_button(ids, "RelaxButton", "STOP AIM", fill(), "Aim", o["relax"], active=False),
            ], id=o["aim_root"], active=False),
            pad_button(ids, "CombatButton", "COMBAT", hud_slot(0, 2), "CombatMode", o["combat"], active=False),
            pad_button(ids, "RagdollButton", "RAGDOLL", hud_slot(1, 2), "Ragdoll", o["ragdoll"]),
            pad_button(ids, "TitanGrabButton", "GRAB", hud_slot(2, 2), "Grab", component_id=titan, highlighted=False,
                       active=False),
            slot("StopMindControlSlot", hud_slot(1, 3), [
                pad_button(ids, "StopMindControlButton", "FREE MIND", fill(), "BreakControll", o["stop_mind"],
                           active=False)], id=stop_slot),
            pad_button(ids, "ShotAdditionalButton", "SHOOT", rect((40, 280), (110, 64), (0, 0), pivot=(0, 0)), "Attack",
                       o["shot2"], active=False, color=HUD_ATTACK),
            player_actions(ids, actions, mind_slot),
        ], id=root, active=False),
        modes_panel(ids, modes),
    ])


def gunned_view(ids, kind, component_id, view_button, extra_buttons):
    """The vehicle or helicopter view: shot, aim and fire modes, plus the kind's own buttons."""
    root, modes, shot, shot2, aim, relax = ids(), ids(), ids(), ids(), ids(), ids()
    view = {"$type": f"bonebox.UIPlayer{kind}ControllerView", "$id": component_id, "_modesPanel": ref(modes),
            "_root": ref(root), "_shotButton": ref(shot), "_shotAdditionalButton": ref(shot2), "_aimButton": ref(aim),
            "_relaxButton": ref(relax)}
    own = extra_buttons(view)
    return obj(f"{kind}View", [fill(), view], [
        obj("Root", [fill()], [
            pad_button(ids, "ShotButton", "SHOOT", hud_slot(0, 0), "Attack", shot, active=False, color=HUD_ATTACK),
            pad_button(ids, "OutButton", "GET OUT", hud_slot(1, 0), "Out"),
            obj("AimSlot", [hud_slot(0, 1)], [
                pad_button(ids, "AimButton", "AIM", fill(), "Aim", aim, active=False),
                pad_button(ids, "RelaxButton", "STOP AIM", fill(), "Aim", relax, active=False),
            ]),
            pad_button(ids, "ShotAdditionalButton", "SHOOT", rect((40, 280), (110, 64), (0, 0), pivot=(0, 0)), "Attack",
                       shot2, active=False, color=HUD_ATTACK),
        ] + own, id=root, active=False),
        modes_panel(ids, modes),
    ])


def player_window():
    ids = Ids()
    crosshair, input_panel, view_button = ids(), ids(), ids()
    character, creature, helicopter, vehicle, skibidi = ids(), ids(), ids(), ids(), ids()
    crosshair_ids = [ids() for _ in CROSSHAIR_KINDS]

    def vehicle_buttons(view):
        siren = ids()
        view["_sirenButton"] = ref(siren)
        view["_viewModeButton"] = ref(view_button)
        return [pad_button(ids, "SirenButton", "SIREN", hud_slot(2, 0), "Siren", siren, active=False)]

    def helicopter_buttons(view):
        return [pad_button(ids, "UpButton", "UP", hud_slot(2, 1), "Lift"),
                pad_button(ids, "DownButton", "DOWN", hud_slot(2, 0), "Lower")]

    skibidi_root = ids()
    # The holders the opening parameters hide: the shared view-mode button's, the popup's take-over
    # entry's and the stop-mind-control button's.
    camera_slot, mind_slot, stop_slot = ids(), ids(), ids()
    panel = {"$type": "bonebox.UIPlayerInputPanel", "$id": input_panel, "_characterView": ref(character),
             "_creatureView": ref(creature), "_helicopterView": ref(helicopter), "_vehicleView": ref(vehicle),
             "_skibidiView": ref(skibidi)}
    window = {"$type": "bonebox.UIPlayerWindow", "_crosshairPanel": ref(crosshair), "_inputPanel": ref(input_panel),
              "_changeCameraViewButton": ref(camera_slot), "_mindControllButton": ref(mind_slot),
              "_stopMindControllButton": ref(stop_slot)}
    return obj("UIPlayerWindow", [fill(), window], [
        obj("Crosshair", [rect((0, 0), (48, 48)),
                          {"$type": "bonebox.UIPlayerCrosshairPanel", "$id": crosshair,
                           "_crosshairViews": [{"_crosshair": ref(i), "_crosshairType": n}
                                               for n, i in enumerate(crosshair_ids)]}],
            [obj(kind, [rect((0, 0), (48, 48)), image([1, 1, 1, 0.9], f"UI/Crosshairs/{kind}", raycast=False)], id=i,
                 active=False) for kind, i in zip(CROSSHAIR_KINDS, crosshair_ids)]),
        obj("InputPanel", [fill(), panel], [
            # Looking around by touch in the lower right, behind the buttons: the thumb's reach,
            # clear of the scene's own controls at the top of the screen.
            obj("LookPad", [{"$type": "engine.RectTransform", "anchorMin": [0.4, 0], "anchorMax": [1, 0.6],
                             "sizeDelta": [0, 0]}, image([0, 0, 0, 0]),
                            {"$type": "engine.OnScreenTouchpad", "controlPath": PAD["Look"]}]),
            obj("MoveStick", [rect((40, 40), (200, 200), (0, 0), pivot=(0, 0)), image([1, 1, 1, 0.12]),
                              {"$type": "engine.OnScreenStick", "controlPath": PAD["Move"]}], [
                obj("Knob", [rect((0, 0), (84, 84)), image([1, 1, 1, 0.35], raycast=False)]),
                label("Caption", "MOVE", rect((0, 6), (120, 28), (0.5, 1), pivot=(0.5, 0)), 16, color=SOFT_TEXT),
            ]),
            character_view(ids, character, view_button, mind_slot, stop_slot),
            obj("CreatureView", [fill(), {"$type": "bonebox.UIPlayerCreatureControllerView", "$id": creature}]),
            gunned_view(ids, "Helicopter", helicopter, view_button, helicopter_buttons),
            gunned_view(ids, "Vehicle", vehicle, view_button, vehicle_buttons),
            obj("SkibidiView", [fill(), {"$type": "bonebox.UIPlayerSkibidiControllerView", "$id": skibidi,
                                         "_root": ref(skibidi_root), "_viewModeButton": ref(view_button)}], [
                obj("Root", [fill()], [
                    pad_button(ids, "AttackButton", "ATTACK", hud_slot(0, 0), "Attack", color=HUD_ATTACK),
                    pad_button(ids, "JumpButton", "JUMP", hud_slot(1, 0), "Jump"),
                    pad_button(ids, "CombatButton", "COMBAT", hud_slot(0, 1), "CombatMode"),
                ], id=skibidi_root, active=False),
            ]),
            # One view-mode button for every view: each shows or hides it for what it controls.
            slot("CameraViewSlot", hud_slot(0, 3), [
                pad_button(ids, "ViewModeButton", "VIEW", fill(), "SwitchViewMode", view_button)], id=camera_slot),
        ]),
    ])


def modes_button():
    """One fire-mode button: an icon per kind of shot, the one for its gun shown by Init."""
    ids = Ids()
    toolkit = ids()
    icons = [ids() for _ in SHOT_TYPES]
    component = {"$type": "bonebox.UIModesButton", "_button": ref(toolkit), "_scaleWhenPressed": True,
                 "Icons": [{"type": n, "icon": ref(i)} for n, i in enumerate(icons)]}
    return obj("UIModesButton", [rect((0, 0), (72, 72)), image([0.16, 0.16, 0.2, 0.9]),
                                 {"$type": "engine.Button", "$id": toolkit}, component],
               [obj(kind, [rect((0, 0), (56, 56)), dict(image(WHITE, f"UI/FireModes/{kind}", raycast=False), **{"$id": i})],
                    active=False) for kind, i in zip(SHOT_TYPES, icons)])


TEMPLATES += [player_window, modes_button]


def thanks_for_support():
    ids = Ids()
    close = ids()
    return dialog("UIThanksForSupportDev", {"$type": "bonebox.UIThanksForSupportDev", "_closeWindowButton": ref(close)},
                  (520, 260), [
                      label("Title", "THANK YOU!", rect((0, 80), (480, 44)), 30, color=GOLD),
                      label("Body", "Watching the ad helps us make more of the game.",
                            rect((0, 10), (460, 70)), 20, color=SOFT_TEXT, wrap=True),
                      button(ids, "OkButton", "OK", rect((0, -80), (170, 54)), component_id=close),
                  ])


# ---------------------------------------------------------------------------------------------
# Location selection


def location_button():
    """One cell of the selection grid; the grid sizes it, so every piece hangs on its edges."""
    ids = Ids()
    toolkit, picture, name, locked, locked_image, developing, glow = (ids() for _ in range(7))
    return obj("UILocationButton", [rect((0, 0), (250, 180)), image([0, 0, 0, 0]),
                                    {"$type": "engine.Button", "$id": toolkit},
                                    {"$type": "bonebox.UILocationButton", "_button": ref(toolkit),
                                     "_scaleWhenPressed": True, "_activateObjects": [ref(glow)],
                                     "_locationImage": ref(picture), "_locationName": ref(name),
                                     "_lockedObjects": [ref(locked)], "_lockedImage": ref(locked_image),
                                     "_inDevelompentRoot": ref(developing)}], [
        obj("Frame", [{"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                       "sizeDelta": [-10, -10]}, image([0.22, 0.25, 0.32, 1], raycast=False)]),
        obj("Highlight", [{"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                           "sizeDelta": [-10, -10]}, image([1, 0.8, 0, 0.6], raycast=False)], id=glow, active=False),
        obj("Picture", [{"$type": "engine.RectTransform", "anchorMin": [0, 0.22], "anchorMax": [1, 1],
                         "sizeDelta": [-24, -20], "anchoredPosition": [0, -2]},
                        image(WHITE, raycast=False, id=picture)]),
        obj("Name", [{"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.22],
                      "sizeDelta": [-20, 0], "anchoredPosition": [0, 4]}, text("", 18, id=name)]),
        obj("Locked", [{"$type": "engine.RectTransform", "anchorMin": [0, 0.22], "anchorMax": [1, 1],
                        "sizeDelta": [-24, -20], "anchoredPosition": [0, -2]},
                       image([0, 0, 0, 0.6], raycast=False, id=locked_image)], [
            label("Label", "LOCKED", rect((0, 0), (150, 30)), 20, color=GOLD)], id=locked, active=False),
        obj("InDevelopment", [{"$type": "engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                               "sizeDelta": [-24, 26], "anchoredPosition": [0, -26]},
                              image([0.55, 0.4, 0.12, 0.9], raycast=False)], [
            label("Label", "IN DEVELOPMENT", fill(), 16)], id=developing, active=False),
    ])


def sandbox_selection():
    ids = Ids()
    close, preview, panel, content, grid, cells, buttons_root = (ids() for _ in range(7))
    play, locked, developing, picture, name, description = (ids() for _ in range(6))
    preview_panel = obj("Preview", [rect((-20, -80), (380, 540), (1, 1), pivot=(1, 1)), image([0, 0, 0, 0.35]),
                                    {"$type": "bonebox.UILocationsPreviewPanel", "$id": preview,
                                     "_playButton": ref(play), "_lockedButton": ref(locked),
                                     "_inDevelomentButton": ref(developing), "_locationImage": ref(picture),
                                     "_locationName": ref(name), "_locationDescription": ref(description)}], [
        obj("Picture", [rect((0, -20), (340, 226), (0.5, 1), pivot=(0.5, 1)), image(WHITE, raycast=False, id=picture)]),
        label("LocationName", "", rect((0, -262), (340, 40), (0.5, 1), pivot=(0.5, 1)), 28, color=GOLD, id=name),
        label("LocationDescription", "", rect((0, -308), (340, 110), (0.5, 1), pivot=(0.5, 1)), 18, color=SOFT_TEXT,
              id=description, wrap=True),
        button(ids, "PlayButton", "PLAY", rect((0, 30), (300, 70), (0.5, 0), pivot=(0.5, 0)), ACCENT,
               component_id=play, size=30, active=False),
        button(ids, "LockedButton", "LOCKED", rect((0, 30), (300, 70), (0.5, 0), pivot=(0.5, 0)), BUTTON,
               component_id=locked, size=26, active=False),
        button(ids, "InDevelopmentButton", "IN DEVELOPMENT", rect((0, 30), (300, 70), (0.5, 0), pivot=(0.5, 0)), WARM,
               component_id=developing, size=24, active=False),
    ])
    scroll = obj("Scroll", [rect((20, -80), (780, 540), (0, 1), pivot=(0, 1)), image([0, 0, 0, 0.2]),
                            {"$type": "engine.ScrollRect", "content": ref(content), "horizontal": False,
                             "vertical": True}], [
        obj("Content", [rect((0, 0), (780, 540), (0.5, 1), pivot=(0.5, 1))], [
            obj("Locations", [{"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                               "sizeDelta": [0, 0]},
                              {"$type": "engine.GridLayoutGroup", "$id": grid, "cellSize": [260, 185],
                               "spacing": [0, 0]},
                              # Four to a row keeps every location in view: the panel has no
                              # clipping, so a fourth row would spill below the window.
                              {"$type": "bonebox.AdaptiveGridCellSize", "$id": cells, "_container": ref(grid),
                               "_width": 4, "_height": 5.6},
                              {"$type": "bonebox.UILocationsPanel", "$id": panel, "_locationPreviewPanel": ref(preview),
                               "_UILocationButtonsRoot": ref(buttons_root), "_locationType": 1,
                               "_moreLocationTypes": [2], "_adaptiveGridCellSize": ref(cells)}], id=buttons_root,
                active=False),
        ], id=content),
    ])
    component = {"$type": "bonebox.UISandboxSelectionWindow", "_closeWindowButton": ref(close),
                 "_locationsScrollContent": ref(content), "_UILocationPreviewPanel": ref(preview),
                 "_UISandboxLocationsPanel": ref(panel)}
    return window("UISandboxSelectionWindow", component, [
        obj("Panel", [rect((0, 0), (1220, 640)), image(PANEL)], [
            label("Title", "CHOOSE A LOCATION", rect((30, -20), (600, 50), (0, 1), pivot=(0, 1)), 36, LEFT, GOLD),
            scroll,
            preview_panel,
            close_button(ids, close),
        ])])


# ---------------------------------------------------------------------------------------------
# Workshop


def map_save_button():
    """One shared map: its picture on the left, its name and its download or play button beside."""
    ids = Ids()
    name, picture, download, loading, play, loading_preview, save_image, download_image, ads_icon, glow, toolkit = (
        ids() for _ in range(11))

    def action(obj_name, caption, component_id, color, active, game_button=True):
        kit = ids()
        components = [rect((78, -26), (170, 40)), image(color), {"$type": "engine.Button", "$id": kit}]
        if game_button:
            components.append({"$type": "bonebox.UIButton", "$id": component_id, "_button": ref(kit),
                               "_scaleWhenPressed": True})
            return obj(obj_name, components, [label("Label", caption, fill(), 18)], active=active)
        components[2]["$id"] = component_id
        return obj(obj_name, components, [label("Label", caption, fill(), 18)], active=active)

    return obj("UIMapSaveButton", [rect((0, 0), (380, 120)), image([0, 0, 0, 0]),
                                   {"$type": "engine.Button", "$id": toolkit},
                                   {"$type": "bonebox.UIMapSaveButton", "_button": ref(toolkit),
                                    "_activateObjects": [ref(glow)], "_saveName": ref(name),
                                    "_savePreview": ref(picture), "_downloadButton": ref(download),
                                    "_loadingButton": ref(loading), "_playButton": ref(play),
                                    "_loadingPreviewPanel": ref(loading_preview), "_saveImage": ref(save_image),
                                    "_downloadImage": ref(download_image), "_adsIcon": ref(ads_icon)}], [
        obj("Frame", [{"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                       "sizeDelta": [-10, -10]}, image([0.16, 0.16, 0.2, 1], raycast=False)]),
        obj("Highlight", [{"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                           "sizeDelta": [-10, -10]}, image([1, 0.8, 0, 0.3], raycast=False)], id=glow, active=False),
        obj("Preview", [rect((-112, 0), (128, 90)), image([0.3, 0.35, 0.3, 1], "Icons/Locations/Playground",
                                                           raycast=False, id=picture)]),
        obj("LoadingPreview", [rect((-112, 0), (128, 90)), image([0, 0, 0, 0.55], raycast=False)], [
            label("Label", "...", fill(), 22)], id=loading_preview, active=False),
        label("SaveName", "", rect((62, 22), (200, 30)), 20, LEFT, id=name),
        obj("SaveImage", [rect((172, 22), (20, 20)), image([0.8, 0.8, 0.8, 0], raycast=False, id=save_image)]),
        action("DownloadButton", "DOWNLOAD", download, BUTTON, True),
        action("LoadingButton", "LOADING...", loading, [0.25, 0.25, 0.3, 1], False),
        action("PlayButton", "PLAY", play, ACCENT, False, game_button=False),
        obj("DownloadImage", [rect((-24, -26), (20, 20)), image([0.8, 0.8, 0.8, 0], raycast=False,
                                                              id=download_image)]),
        obj("AdsIcon", [rect((172, -26), (20, 20)), image([0.9, 0.8, 0.2, 0], raycast=False, id=ads_icon)]),
    ])


def workshop():
    ids = Ids()
    close, panel, root, grid, cells, waiting, failed, no_data, damaged = (ids() for _ in range(9))
    component = {"$type": "bonebox.UIWorkshopWindow", "_closeWindowButton": ref(close), "_savesPanel": ref(panel)}
    return window("UIWorkshopWindow", component, [
        obj("Panel", [rect((0, 0), (1220, 640)), image(PANEL)], [
            label("Title", "WORKSHOP", rect((30, -20), (400, 50), (0, 1), pivot=(0, 1)), 36, LEFT, GOLD),
            label("Hint", "Maps shared by other players: download one, then play it.",
                  rect((30, -72), (700, 28), (0, 1), pivot=(0, 1)), 18, LEFT, SOFT_TEXT),
            obj("List", [rect((0, -110), (1160, 460), (0.5, 1), pivot=(0.5, 1)),
                         {"$type": "bonebox.UIMapSavesPanel", "$id": panel, "_UILocationButtonsRoot": ref(root),
                          "_adaptiveGridCellSize": ref(cells), "_waitingForResponce": ref(waiting),
                          "_loadingFailed": ref(failed), "_noData": ref(no_data), "_fileDamagedPanel": ref(damaged)}], [
                obj("Maps", [{"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                              "sizeDelta": [0, 0]},
                             {"$type": "engine.GridLayoutGroup", "$id": grid, "cellSize": [386, 120], "spacing": [0, 0]},
                             {"$type": "bonebox.AdaptiveGridCellSize", "$id": cells, "_container": ref(grid),
                              "_width": 3, "_height": 9.6}], id=root),
            ], active=False),
            label("Waiting", "FETCHING THE SHARED MAPS...", rect((0, 0), (600, 40)), 26, color=SOFT_TEXT, id=waiting),
            obj("LoadingFailed", [rect((0, 30), (700, 40))], [
                label("Label", "THE WORKSHOP CANNOT BE REACHED RIGHT NOW", fill(), 24, color=GOLD)], id=failed,
                active=False),
            obj("NoData", [rect((0, -20), (700, 36))], [
                label("Label", "No shared maps to show. Check your connection and try again.", fill(), 18,
                      color=SOFT_TEXT)], id=no_data, active=False),
            obj("FileDamaged", [rect((0, 40), (760, 44), (0.5, 0), pivot=(0.5, 0)), image(RED, raycast=False)], [
                label("Label", "A MAP'S FILES ARE MISSING OR DAMAGED: IT CANNOT BE PLAYED", fill(), 18)], id=damaged,
                active=False),
            close_button(ids, close),
        ])])


# ---------------------------------------------------------------------------------------------
# Community vote


def voting():
    ids = Ids()
    close, camaro_vote, aventador_vote, camaro_slider, aventador_slider, camaro_text, aventador_text = (
        ids() for _ in range(7))

    def column(name, x, caption, picture, vote_id, slider_id, text_id):
        fill_id = ids()
        return obj(name, [rect((x, -20), (360, 380))], [
            obj("Picture", [rect((0, 110), (160, 120)), image(WHITE, picture, raycast=False)]),
            label("Name", caption, rect((0, 30), (340, 36)), 26, color=GOLD),
            obj("Share", [rect((0, -20), (300, 26)), image([0, 0, 0, 0.5]),
                          {"$type": "engine.Slider", "$id": slider_id, "minValue": 0, "maxValue": 1, "value": 0.45,
                           "interactable": False, "fillRect": ref(fill_id)}], [
                obj("Fill", [fill(), image(ACCENT, raycast=False)], id=fill_id)]),
            label(name + "Percent", "", rect((0, -60), (200, 32)), 24, id=text_id),
            button(ids, "VoteButton", "VOTE (AD)", rect((0, -130), (220, 56)), WARM, component_id=vote_id),
        ])

    component = {"$type": "bonebox.UIVotingWindow", "_closeWindowButton": ref(close),
                 "_camaroVoteButton": ref(camaro_vote), "_aventadorVoteButton": ref(aventador_vote),
                 "_camaroSlider": ref(camaro_slider), "_aventadorSlider": ref(aventador_slider),
                 "_camaroText": ref(camaro_text), "_aventadorText": ref(aventador_text)}
    return window("UIVotingWindow", component, [
        obj("Panel", [rect((0, 0), (900, 560)), image(PANEL)], [
            label("Title", "WHICH CAR COMES NEXT?", rect((0, -24), (700, 50), (0.5, 1), pivot=(0.5, 1)), 34, color=GOLD),
            label("Hint", "Watch an ad to cast a vote. Vote as often as you like.",
                  rect((0, -76), (700, 28), (0.5, 1), pivot=(0.5, 1)), 18, color=SOFT_TEXT),
            column("Camaro", -210, "CAMARO", "Icons/Vote/Camaro", camaro_vote, camaro_slider, camaro_text),
            column("Aventador", 210, "AVENTADOR", "Icons/Vote/Aventador", aventador_vote, aventador_slider,
                   aventador_text),
            close_button(ids, close),
        ])])


def voting_failed():
    ids = Ids()
    close, reason = ids(), ids()
    return dialog("UIVotingLoadFailedWindow", {"$type": "bonebox.UIVotingLoadFailedWindow", "_closeWindowButton": ref(close),
                                               "_getVotesDailedReason": ref(reason)},
                  (560, 300), [
                      label("Title", "THE VOTE CANNOT BE SHOWN", rect((0, 100), (520, 44)), 28, color=GOLD),
                      label("Reason", "", rect((0, 20), (500, 90)), 18, color=SOFT_TEXT, id=reason, wrap=True),
                      button(ids, "OkButton", "OK", rect((0, -95), (170, 54)), component_id=close),
                  ])


def thanks_for_voting():
    ids = Ids()
    close = ids()
    return dialog("UIThanksForVotingWindow", {"$type": "bonebox.UIThanksForVotingWindow", "_closeWindowButton": ref(close)},
                  (520, 260), [
                      label("Title", "THANKS FOR VOTING!", rect((0, 80), (480, 44)), 30, color=GOLD),
                      label("Body", "Your vote is counted.", rect((0, 10), (460, 50)), 20, color=SOFT_TEXT),
                      button(ids, "OkButton", "OK", rect((0, -80), (170, 54)), component_id=close),
                  ])


TEMPLATES += [thanks_for_support, location_button, sandbox_selection, map_save_button, workshop, voting, voting_failed,
             thanks_for_voting]


def write_templates(makers):
    """Writes each maker's template to content/<its name>.json."""
    for make in makers:
        template = make()
        path = os.path.join(CONTENT, template["name"] + ".json")
        with open(path, "w") as out:
            json.dump(template, out, indent=1)
            out.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


def main():
    write_templates(TEMPLATES)


if __name__ == "__main__":
    main()
