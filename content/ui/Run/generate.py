#!/usr/bin/env python3
"""Writes the run's screen templates, placed in every play scene under PlayUI:
HUD.json (gauges, pedals, boost button, pause button, currency totals, low-fuel warning, the
tutorial rings) and Screens.json (the ad notice, the boost offer, the pause and results panels).
References inside a template are paths from its root. Positions are on the 1920 x 1080 reference canvas; every corner element is anchored to its corner
so a wider screen (2400 x 1080) only spreads them apart."""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
OUTLINE = "#2B2840"
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, CENTRE = (0, 1), (1, 1), (0, 0), (1, 0), (0.5, 0.5)


def rect(anchor=CENTRE, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "stretch": True}


def node(name, components, children=(), active=True):
    o = {"name": name, "components": components, "children": list(children)}
    if not active:
        o["active"] = False
    return o


def picture(name, sprite, anchor=CENTRE, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100), children=(), extra=(),
            touch=False, active=True, color=None):
    image = {"type": "Image", "sprite": sprite, "preserveAspect": True, "raycastTarget": touch}
    if color:
        image["color"] = color
    return node(name, [rect(anchor, pivot, pos, size), image] + list(extra), children, active)


def button(name, sprite, pos, size, children=(), anchor=CENTRE, pivot=(0.5, 0.5)):
    return picture(name, sprite, anchor, pivot, pos, size, children, extra=[{"type": "Button"}], touch=True)


def text(name, pos, size, font, key=None, anchor=CENTRE, pivot=(0.5, 0.5), align="MiddleCenter", color="#FFFFFF",
         active=True, outline=4):
    components = [rect(anchor, pivot, pos, size),
                  {"type": "Text", "fontSize": font, "color": color, "outline": outline, "outlineColor": OUTLINE,
                   "alignment": align, "wrap": False, "bestFit": True}]
    if key:
        components.append({"type": "LocalizedComponent", "key": key})
    return node(name, components, active=active)


def labelled_button(name, sprite, pos, size, key, font=46):
    return button(name, sprite, pos, size, children=[text("Label", (0, 4), (size[0] - 40, size[1] - 24), font, key)])


def gauge(name, sprite, pos):
    """A needle gauge at the bottom centre: the needle turns clockwise from pointing left."""
    return picture(name, sprite, (0.5, 0), (0.5, 0), pos, (260, 166), extra=[
        {"type": "Dashboard", "needle": f"{name}/Needle"}], children=[
        picture("Needle", "art/ui/needle", (0.5, 0), (0.5, 0.5), (0, 17), (236, 47))])


def ring(name, anchor, pivot, pos, size):
    return picture(name, "art/ui/tutor_ring", anchor, pivot, pos, size, active=False)


def replay_bar():
    """Shown instead of the pedals while a recorded run plays back: pause, double speed, skip."""
    return node("ReplayBar", [rect((0.5, 0), (0.5, 0), (0, 40), (1000, 120)),
                              {"type": "ReplayControls", "btn_pause": "ReplayBar/btn_pause",
                               "btn_speed": "ReplayBar/btn_speed", "btn_skip": "ReplayBar/btn_skip",
                               "txt_pause": "ReplayBar/btn_pause/Label", "txt_speed": "ReplayBar/btn_speed/Label"}], [
        text("Title", (0, 110), (600, 70), 48, "Replay"),
        labelled_button("btn_pause", "art/ui/button_wide", (-330, 0), (300, 110), "Pause", font=42),
        labelled_button("btn_speed", "art/ui/button_wide", (0, 0), (300, 110), "2x", font=42),
        labelled_button("btn_skip", "art/ui/button_wide_orange", (330, 0), (300, 110), "Skip", font=42),
    ], active=False)


def hud():
    count = lambda name, pos: text(name, pos, (300, 70), 50, anchor=TOP_RIGHT, align="MiddleLeft")
    return node("HUD", [
        {"type": "Canvas", "sortOrder": 4}, stretch(),
        {"type": "RunControls", "gasButton": "Gas", "brakeButton": "Brake", "pauseButton": "Pause"}], [
        picture("FuelGauge", "art/ui/fuel_gauge", TOP_LEFT, (0, 1), (30, -24), (420, 90), children=[
            node("Fill", [rect(TOP_LEFT, (0, 0.5), (94, -42), (308, 36)), {"type": "Image", "raycastTarget": False}]),
            picture("Icon", "art/ui/fuel_icon", TOP_LEFT, (0.5, 0.5), (44, -42), (66, 66))]),
        picture("LowFuel", "art/ui/low_fuel", TOP_LEFT, (0.5, 0.5), (620, -68), (96, 90), active=False,
                extra=[{"type": "FuelTip", "fuelTipAudio": "sounds/low_fuel"}]),
        dict(text("NextCan", (194, -146), (220, 60), 42, anchor=TOP_LEFT, align="MiddleLeft"),
             children=[picture("Icon", "art/ui/fuel_icon", (0, 0.5), (1, 0.5), (-8, 0), (48, 48))]),
        button("Pause", "art/ui/pause", (470, -26), (84, 84), anchor=TOP_LEFT, pivot=(0, 1)),
        dict(count("Coins", (-290, -62)),
             children=[picture("Icon", "art/ui/coin_icon", (0, 0.5), (1, 0.5), (-10, 0), (64, 64))]),
        dict(count("Gems", (-290, -140)),
             children=[picture("Icon", "art/ui/gem_icon", (0, 0.5), (1, 0.5), (-10, 0), (60, 60))]),
        gauge("SpeedGauge", "art/ui/gauge_speed", (-160, 20)),
        gauge("RevGauge", "art/ui/gauge_rev", (160, 20)),
        button("Brake", "art/ui/pedal_brake", (40, 36), (216, 216), anchor=BOTTOM_LEFT, pivot=(0, 0)),
        button("Gas", "art/ui/pedal_gas", (-40, 36), (180, 264), anchor=BOTTOM_RIGHT, pivot=(1, 0)),
        # The boost button sits beside the gas pedal, low, where the course's coins never pass;
        # its count is a badge on the button itself.
        node("Boost", [rect(BOTTOM_RIGHT, (1, 0), (-250, 40), (170, 170)),
                       {"type": "NitrogenUI", "cd": "Boost/CD", "number": "Boost/Badge/Count"}], [
            button("btn_Nit", "art/ui/boost_button", (0, 0), (170, 170)),
            node("CD", [rect(size=(170, 170)), {"type": "Image", "sprite": "art/ui/boost_cooldown",
                                                "imageType": "Filled", "raycastTarget": False}], active=False),
            picture("Badge", "art/ui/button_round", (1, 1), (0.5, 0.5), (-18, -18), (76, 76), children=[
                text("Count", (0, 2), (64, 56), 40)])]),
        ring("GasRing", BOTTOM_RIGHT, (0.5, 0.5), (-130, 168), (200, 200)),
        replay_bar(),
        ring("BrakeRing", BOTTOM_LEFT, (0.5, 0.5), (148, 144), (200, 200)),
        ring("BoostRing", BOTTOM_RIGHT, (0.5, 0.5), (-335, 125), (190, 190)),
        picture("TutorialAnim", "art/ui/tutor_hand", CENTRE, (0.5, 0.5), (0, -120), (180, 180), active=False),
    ])


def panel_content(size, children, header_key):
    return node("Content", [rect(size=size), {"type": "CanvasGroup"},
                            {"type": "Image", "sprite": "art/ui/panel_frame"}],
                [text("Title", (0, -26), (size[0] - 160, 80), 56, header_key, anchor=(0.5, 1), pivot=(0.5, 1))]
                + children)


def mask(name="mask", touch=True):
    comps = [stretch(), {"type": "Image", "color": [0, 0, 0, 0.7], "raycastTarget": touch}]
    if touch:
        comps.append({"type": "Button", "transition": "None"})
    return node(name, comps)


def pause_panel():
    root = "PausePanel"
    return node("PausePanel", [stretch(), {"type": "CanvasGroup"},
                               {"type": "PausePanel", "btn_Resume": f"{root}/Content/btn_Resume",
                                "btn_Restart": f"{root}/Content/btn_Restart", "btn_Stop": f"{root}/Content/btn_Stop",
                                "btn_close": f"{root}/Content/btn_close", "btn_mask": f"{root}/mask",
                                "mask": f"{root}/mask", "canvasGroup": f"{root}/Content"}], [
        mask(),
        panel_content((900, 640), [
            button("btn_close", "art/ui/close", (-20, -20), (90, 90), anchor=(1, 1), pivot=(1, 1)),
            labelled_button("btn_Resume", "art/ui/button_wide", (0, 90), (480, 120), "Resume"),
            labelled_button("btn_Restart", "art/ui/button_wide_orange", (0, -50), (480, 120), "Restart"),
            labelled_button("btn_Stop", "art/ui/button_wide_orange", (0, -190), (480, 120), "Main menu"),
        ], "Paused")], active=False)


def buy_n2_panel():
    root = "BuyN2Panel"
    return node("BuyN2Panel", [stretch(), {"type": "BuyN2Panel", "BuyBtn": f"{root}/Content/BuyBtn",
                                           "CloseBtn": f"{root}/Content/CloseBtn", "Canvasgroup": f"{root}/Content",
                                           "Mask": f"{root}/Mask"}], [
        node("Mask", [stretch(), {"type": "Image", "color": [0, 0, 0, 0.7], "raycastTarget": True}], active=False),
        panel_content((900, 600), [
            button("CloseBtn", "art/ui/close", (-20, -20), (90, 90), anchor=(1, 1), pivot=(1, 1)),
            picture("Icon", "art/ui/nitro_icon", pos=(0, 60), size=(150, 150)),
            text("Offer", (0, -60), (780, 70), 40, "Watch a video to get 1 nitro boost!", color="#2B2840",
                 outline=0),
            button("BuyBtn", "art/ui/button_wide", (0, -190), (460, 120), children=[
                picture("Video", "art/ui/video", (0, 0.5), (0, 0.5), (30, 0), (70, 70)),
                text("Label", (40, 4), (320, 90), 44, "Watch video")]),
        ], "Out of nitro!")])


def game_over_panel():
    root = "GameOverPanel"
    c = f"{root}/Content"
    stat = lambda name, y: text(name, (-200, y), (560, 64), 44, align="MiddleLeft", color="#FFFFFF")
    total = lambda name, icon, x: node(name + "Row", [rect(pos=(x, -175), size=(300, 80))], [
        picture("Icon", icon, (0, 0.5), (0, 0.5), (0, 0), (70, 70)),
        text(name, (85, 0), (215, 70), 46, anchor=(0, 0.5), pivot=(0, 0.5), align="MiddleLeft")])
    return node("GameOverPanel", [stretch(), {"type": "GameOverPanel",
                                              "txt_name": f"{c}/Title", "txt_airtime": f"{c}/txt_airtime",
                                              "txt_flip": f"{c}/txt_flip", "txt_backflip": f"{c}/txt_backflip",
                                              "txt_distance": f"{c}/Bar/txt_distance",
                                              "txt_golds": f"{c}/txt_goldsRow/txt_golds",
                                              "txt_gems": f"{c}/txt_gemsRow/txt_gems",
                                              "obj_challenge": f"{c}/Challenge",
                                              "img_challenge": f"{c}/Challenge/Icon",
                                              "txt_challenge": f"{c}/Challenge/txt_challenge",
                                              "obj_car": f"{c}/Bar/Car", "btn_next": f"{c}/btn_next",
                                              "btn_retry": f"{c}/btn_retry", "img_tutor": f"{c}/btn_next/Ring",
                                              "btn_replay": f"{c}/btn_replay", "btn_ghost": f"{c}/btn_ghost"}], [
        mask("Mask", touch=True),
        node("Content", [rect(size=(1200, 820)), {"type": "Image", "sprite": "art/ui/panel_frame"}], [
            text("Title", (0, -30), (900, 90), 64, "Results", anchor=(0.5, 1), pivot=(0.5, 1)),
            stat("txt_airtime", 230), stat("txt_flip", 160), stat("txt_backflip", 90),
            picture("Bar", "art/ui/distance_bar", CENTRE, (0, 0.5), (-350, -20), (700, 64), children=[
                picture("Car", "art/ui/garage", (0, 0.5), (0.5, 0), (130, 29.2), (80, 60)),
                text("txt_distance", (350, -60), (400, 64), 48, anchor=(0, 0.5))]),
            total("txt_golds", "art/ui/coin_icon", -170), total("txt_gems", "art/ui/gem_icon", 170),
            node("Challenge", [rect(pos=(0, -260), size=(400, 70))], [
                picture("Icon", "art/ui/coin_icon", (0, 0.5), (0, 0.5), (0, 0), (64, 64)),
                text("txt_challenge", (80, 0), (300, 64), 44, anchor=(0, 0.5), pivot=(0, 0.5), align="MiddleLeft")],
                 active=False),
            labelled_button("btn_retry", "art/ui/button_wide_orange", (-230, -334), (400, 120), "Retry"),
            button("btn_next", "art/ui/button_wide", (230, -334), (400, 120), children=[
                text("Label", (0, 4), (360, 96), 46, "Continue"),
                picture("Ring", "art/ui/tutor_ring", size=(300, 300), active=False)]),
            labelled_button("btn_replay", "art/ui/button_wide", (-230, -490), (400, 110), "Watch replay", font=40),
            labelled_button("btn_ghost", "art/ui/button_wide", (230, -490), (400, 110), "Copy ghost code", font=40),
        ])], active=False)


def ads_notice():
    return node("AdsNotice", [rect(pos=(0, 250), size=(1100, 120))], [
        node("Backdrop", [stretch(), {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}]),
        text("Text", (0, 0), (1040, 100), 48, "An ad will play in a moment...", color="#FFFFFF00")])


def screens():
    return node("Screens", [{"type": "Canvas", "sortOrder": 8}, stretch()],
                [ads_notice(), buy_n2_panel(), pause_panel(), game_over_panel()])


for name, doc in (("HUD", hud()), ("Screens", screens())):
    path = os.path.join(HERE, name + ".json")
    with open(path, "w") as fh:
        json.dump(doc, fh, ensure_ascii=False, indent=1)
        fh.write("\n")
    print("wrote", path)
