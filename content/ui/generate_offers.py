#!/usr/bin/env python3
"""Writes the templates of the offers, the reward popup, the rating prompt, the settings and the
privacy page (content/ui/Panel/AdPanel2.json ... PrivacyPanel.json), in the style of the lobby's
confirmations (generate_menu.py). Canvas units: 1080 high."""
import json
import os

from generate_menu import (DARK, LOBBY, UI, WHITE, absolute_links, button, icon, image, label, node, rect, stretch,
                           text)

HERE = os.path.dirname(os.path.abspath(__file__))
YELLOW = "#FFE98A"


def press_feedback(sound="sounds/click"):
    # Every button of these panels swells a little and clicks when pressed.
    return {"type": "ClickScale", "scale": 1.1, "time": 0.1, "sound": sound}


def pushy(name, sprite, pos, size, children=(), active=None):
    return button(name, sprite, pos, size, press_feedback(), children=children, active=active)


def mask_node():
    return node("mask", stretch(), {"type": "Image", "color": [0, 0, 0, 0.7], "alpha": 0},
                {"type": "Button", "transition": "None"})


def form(name, fields, size, children, close=True, card="dialog", y=0):
    """A managed pop-up: the dimming mask, the content card with its close button."""
    w, h = size
    kids = list(children)
    if close:
        kids.append(pushy("btn_close", UI + "close", (w / 2 - 60, h / 2 - 60), (100, 100)))
    comp = {"type": name, "formName": name, "mask": "mask", "canvasGroup": "Content", "btn_mask": "mask"}
    if close:
        comp["btn_close"] = "Content/btn_close"
    return {"name": name, "components": [stretch(), comp | fields],
            "children": [mask_node(), node("Content", rect((0, y), size), {"type": "CanvasGroup"},
                                           image(LOBBY + card), children=kids)]}


def video_button(name, pos, size, extra=()):
    return pushy(name, UI + "button_wide_orange", pos, size, children=[
        icon("Video", UI + "video", (-size[0] / 2 + 70, 4), (80, 80)),
        label("Label", "Watch video", (40, 4), (size[0] - 150, 80), 40),
        *extra])


# ---- offers -------------------------------------------------------------------------------

ad_panel2 = form("AdPanel2", {"btn_ad": "Content/btn_ad", "txt_des": "Content/txt_des"}, (1000, 640), [
    icon("Icon", UI + "video", (0, 170), (170, 170)),
    node("txt_des", rect((0, -10), (860, 170)), text(48, DARK)),
    video_button("btn_ad", (0, -205), (460, 130)),
])

ad_panel3 = form("AdPanel3", {"btn_ad": "Content/btn_ad", "txt_des": "Content/txt_des", "btn_gold": "Content/btn_gold",
                              "txt_btn_gold": "Content/btn_gold/txt_btn_gold",
                              "img_gold_icon": "Content/btn_gold/img_gold_icon"}, (1100, 660), [
    icon("Icon", UI + "nitro_icon", (0, 180), (160, 160)),
    node("txt_des", rect((0, 0), (900, 150)), text(50, DARK)),
    pushy("btn_gold", LOBBY + "price_on", (-250, -210), (420, 130), children=[
        icon("img_gold_icon", UI + "gem_icon", (-120, 4), (84, 84)),
        node("txt_btn_gold", rect((40, 4), (260, 100)), text(56, WHITE, 4)),
    ]),
    video_button("btn_ad", (250, -210), (420, 130)),
])

ad_panel4 = form("AdPanel4", {"btn_ad": "Content/btn_ad", "txt_des": "Content/txt_des",
                              "txt_title": "Content/Title/txt_title", "img_icon": "Content/img_icon"}, (1000, 700), [
    label("Heading", "Free gift", (0, 270), (700, 80), 52, WHITE, 4),
    icon("img_icon", LOBBY + "icon_gift", (0, 110), (190, 190)),
    node("Title", rect((0, -20), (600, 100)), children=[
        icon("Coin", UI + "coin_icon", (-190, 0), (86, 86)),
        node("txt_title", rect((50, 0), (380, 100)), text(64, YELLOW, 4)),
    ]),
    node("txt_des", rect((0, -105), (800, 64)), text(40, DARK)),
    video_button("btn_ad", (0, -230), (460, 130)),
])

# ---- reward popup -------------------------------------------------------------------------

get_panel = {"name": "GetPanel", "components": [stretch(), {
    "type": "GetPanel", "img_icon": "Content/img_icon", "txt_num": "Content/txt_num", "AdNode": "Content/AdNode",
    "AdText": "Content/AdNode/AdText", "mask": "mask", "btn_Mask": "mask", "btn_get": "Content/btn_get",
    "canvasGroup": "Content"}],
    "children": [mask_node(), node("Content", rect((0, 0), (1000, 760)), {"type": "CanvasGroup"}, image(LOBBY + "dialog"),
                                   children=[
        label("Title", "Reward", (0, 300), (700, 84), 56, WHITE, 4),
        icon("img_icon", "", (0, 135), (380, 210)),
        node("txt_num", rect((0, -20), (600, 96)), text(68, YELLOW, 4)),
        pushy("btn_get", LOBBY + "price_on", (-230, -245), (400, 124), children=[
            label("Label", "Claim", (0, 4), (340, 90), 46)]),
        # The video option and its hint come and go together; without them Claim moves to the middle.
        pushy("AdNode", UI + "button_wide_orange", (230, -245), (400, 124), children=[
            icon("Video", UI + "video", (-110, 4), (80, 80)),
            node("AdText", rect((40, 4), (220, 90)), text(52, WHITE, 4)),
            label("Hint", "Watch a video to multiply your reward!", (-230, 135), (880, 60), 34, DARK, 0)]),
    ])]}

# ---- rating -------------------------------------------------------------------------------

stars = [button(f"btn_star{i + 1}", UI + "star_grey", (-340 + 170 * i, 0), (150, 150), press_feedback(), preserve=True)
         for i in range(5)]
rate_panel = {"name": "RatePanel", "components": [stretch(), {
    "type": "RatePanel", "mask": "mask", "btn_mask": "mask", "canvasGroup": "Content",
    "btn_close": "Content/btn_close", "btn_submit": "Content/btn_submit",
    **{f"btn_star{i + 1}": f"Content/Stars/btn_star{i + 1}" for i in range(5)},
    "img_stars": [f"Content/Stars/btn_star{i + 1}" for i in range(5)],
    "grey_star": UI + "star_grey", "shinny_star": UI + "star"}],
    "children": [mask_node(), node("Content", rect((0, 0), (1000, 680)), {"type": "CanvasGroup"}, image(LOBBY + "dialog"),
                                   children=[
        label("Title", "Rate Us", (0, 260), (700, 84), 56, WHITE, 4),
        label("Question", "Enjoying the game?", (0, 115), (860, 70), 44, DARK, 0),
        node("Stars", rect((0, -25), (900, 160)), children=stars),
        pushy("btn_submit", LOBBY + "price_on", (0, -220), (420, 124), children=[
            label("Label", "Submit", (0, 4), (360, 90), 46)]),
        pushy("btn_close", UI + "close", (440, 280), (100, 100)),
    ])]}

# ---- settings -----------------------------------------------------------------------------


def switch_row(name, key, y):
    return node(f"Row_{name}", rect((0, y), (900, 96)), children=[
        label("Label", key, (-170, 0), (520, 80), 44, DARK, 0),
        node(name, rect((300, 0), (160, 80)), image(UI + "toggle_on"), {"type": "Toggle", "transition": "None"},
             {"type": "MyToggle", "on_sprite": UI + "toggle_on", "off_sprite": UI + "toggle_off"},
             {"type": "ClickSound"}),
    ])


def slider_row(name, key, y):
    return node(f"Row_{name}", rect((0, y), (900, 96)), children=[
        label("Label", key, (-250, 0), (380, 80), 40, DARK, 0),
        node(name, rect((200, 0), (460, 44)), image(LOBBY + "loading_track"),
             {"type": "Slider", "fillRect": "Fill", "handleRect": "Handle", "transition": "None"}, children=[
                 node("Fill", stretch(), image(LOBBY + "loading_fill", raycastTarget=False)),
                 node("Handle", rect((0, 0), (64, 64)), image(UI + "button_round", raycastTarget=False)),
             ]),
    ])


setting_panel = form("SettingPanel", {
    "tog_yinyue": "Content/Row_tog_yinyue/tog_yinyue", "tog_yinxiao": "Content/Row_tog_yinxiao/tog_yinxiao",
    "tog_zhendong": "Content/Row_tog_zhendong/tog_zhendong",
    "tog_ghost": "Content/Row_tog_ghost/tog_ghost", "sld_music": "Content/Row_sld_music/sld_music",
    "sld_sound": "Content/Row_sld_sound/sld_sound", "btn_Privacy": "Content/btn_Privacy", "btn_controls": "Content/btn_controls"}, (1100, 880), [
    label("Title", "Settings", (0, 367), (700, 84), 56, WHITE, 4),
    switch_row("tog_yinyue", "Music", 242),
    switch_row("tog_yinxiao", "Sound", 150),
    switch_row("tog_zhendong", "Vibration", 58),
    switch_row("tog_ghost", "Ghosts", -34),
    slider_row("sld_music", "Music volume", -128),
    slider_row("sld_sound", "Sound volume", -220),
    pushy("btn_controls", UI + "button_wide", (-240, -335), (420, 116), children=[
        icon("Icon", LOBBY + "icon_controls", (-150, 4), (72, 72)),
        label("Label", "Controls", (36, 4), (290, 90), 38)]),
    pushy("btn_Privacy", UI + "button_wide", (240, -335), (420, 116), children=[
        label("Label", "Privacy Policy", (0, 4), (370, 90), 38)], active=False),
], card="dialog_tall", y=30)

# ---- privacy page -------------------------------------------------------------------------

PRIVACY_PARAGRAPHS = 5
privacy_panel = {"name": "PrivacyPanel", "components": [stretch(), {
    "type": "PrivacyPanel", "ShowRect": "Content/ShowRect", "mask": "mask", "btn_mask": "mask",
    "btn_close": "Content/btn_close", "canvasGroup": "Content"}],
    "children": [mask_node(), node("Content", rect((0, 30), (1500, 920)), {"type": "CanvasGroup"}, image(LOBBY + "dialog_tall"),
                                   children=[
        label("Title", "Privacy Policy", (0, 384), (900, 84), 52, WHITE, 4),
        node("ShowRect", rect((0, -60), (1380, 730)), {"type": "RectMask"},
             {"type": "ScrollRect", "content": "Page", "horizontal": False},
             {"type": "Image", "sprite": "", "color": "#E8F6FF"}, children=[
            node("Page", rect((0, 0), (1280, 0), (0.5, 1), pivot=(0.5, 1)),
                 {"type": "LayoutGroup", "axis": "Vertical", "spacing": 20, "padTop": 30, "padBottom": 30,
                  "fitContent": True},
                 children=[node(f"Paragraph{i + 1}", rect((0, 0), (1240, 200)),
                                text(36, DARK, align="UpperLeft"),
                                {"type": "LocalizedComponent", "key": f"Privacy page {i + 1}"})
                           for i in range(PRIVACY_PARAGRAPHS)]),
        ]),
        pushy("btn_close", UI + "close", (690, 400), (100, 100)),
    ])]}


def template_links(doc):
    """A template's references are paths from its root, the root's own name left out."""
    absolute_links(doc)
    prefix = doc["name"] + "/"

    def strip(v):
        if isinstance(v, list):
            return [strip(x) for x in v]
        return v[len(prefix):] if isinstance(v, str) and v.startswith(prefix) else v

    def walk(o):
        for comp in o.get("components", []):
            for key, value in comp.items():
                if key not in ("type", "key", "sprite"):
                    comp[key] = strip(value)
        for child in o.get("children", []):
            walk(child)

    walk(doc)


def write(name, doc):
    template_links(doc)
    with open(os.path.join(HERE, "Panel", name + ".json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    for name, doc in [("AdPanel2", ad_panel2), ("AdPanel3", ad_panel3), ("AdPanel4", ad_panel4),
                      ("GetPanelAd", get_panel), ("RatePanel", rate_panel), ("SettingPanel", setting_panel),
                      ("PrivacyPanel", privacy_panel)]:
        write(name, doc)
