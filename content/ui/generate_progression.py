#!/usr/bin/env python3
"""Writes the templates of the progression panels (content/ui/Panel/TaskPanel.json,
SignInPanel.json, AchievePanel.json, ChallengePanel.json, GaoFenPanel.json, GaoFenPanel2.json)
in the style of the lobby's (generate_menu.py). Scene references are written relative to the
object that holds them and rewritten to paths from the template root."""
import os

from generate_menu import (DARK, LOBBY, UI, WHITE, absolute_links, button, icon, image, label, node, rect,
                           stretch, text, write)

HERE = os.path.dirname(os.path.abspath(__file__))
ART = "art/ui/progress/"
GOLD = "#FFE98A"
BAND_Y = 390  # the title band of a full-screen board


def template_links(root):
    """Component fields below the root name nodes below their own object; template references
    are paths from the template root (whose own fields are written that way already)."""
    for child in root.get("children", []):
        absolute_links(child)
    return root


def mask():
    return node("mask", stretch(), {"type": "Image", "sprite": ART + "shade", "color": [0, 0, 0, 0.7], "alpha": 0},
                {"type": "Button", "transition": "None"})


def popup(form, size, title_key, fields, children, sprite=ART + "dialog_wide"):
    """A pop-up form: the dimming mask (closes it) and the content with a title band and a close button."""
    w, h = size
    return {"name": form, "components": [stretch(), {"type": form, "formName": form, "mask": "mask",
                                                      "canvasGroup": "Content", "btn_close": "Content/btn_close",
                                                      "btn_mask": "mask"} | fields],
            "children": [
                mask(),
                node("Content", rect((0, -20), size), {"type": "CanvasGroup"}, image(sprite), children=[
                    label("Title", title_key, (0, h / 2 - 70), (w - 400, 90), 56),
                    *children,
                    button("btn_close", UI + "close", (w / 2 - 70, h / 2 - 70), (100, 100), preserve=True),
                ]),
            ]}


def board(form, title_key, fields, children):
    """A full-screen form that fades in: a board over a dim backdrop (not a closing mask)."""
    return {"name": form, "components": [stretch(), {"type": form, "formName": form, "canvasGroup": "Content",
                                                      "btn_close": "Content/btn_close", "fullScreen": True} | fields],
            "children": [
                node("Content", stretch(), {"type": "CanvasGroup"}, children=[
                    node("Dim", stretch(), {"type": "Image", "sprite": ART + "shade", "color": [0, 0, 0, 0.7]}),
                    # Between the header strip and the bottom banner's.
                    node("Board", rect((0, 20), (1800, 860)), image(ART + "board")),
                    label("Title", title_key, (0, BAND_Y), (560, 90), 56),
                    *children,
                    button("btn_close", UI + "close", (830, BAND_Y), (100, 100), preserve=True),
                ]),
            ]}


def scroll_list(name, size, pos, spacing, item):
    """A vertical scroll view whose content grows with its items; `item` is the first child (the template)."""
    w, h = size
    return node(name, rect(pos, size), {"type": "RectMask"},
                {"type": "ScrollRect", "content": "Content", "horizontal": False},
                children=[node("Content", rect((0, 0), (w, h), (0.5, 1), (0.5, 1), (0.5, 1)),
                               {"type": "LayoutGroup", "axis": "Vertical", "spacing": spacing, "padTop": 10,
                                "padBottom": 10, "fitContent": True},
                               children=[item])])


def bar(name, pos, size):
    return node(name, rect(pos, size), image(LOBBY + "loading_track", raycastTarget=False),
                {"type": "Slider", "fillRect": "Fill", "interactable": False},
                children=[node("Fill", stretch(), image(LOBBY + "loading_fill", raycastTarget=False))])


# ---- daily tasks ---------------------------------------------------------------------------


def task_item(i):
    # Positions follow the card's own rule: the reward sits at (30, -175) under the bar and moves up
    # to (30, -100) once the task is done.
    return node(f"Item{i}", rect(((i - 1) * 520, -40), (480, 600)), image(ART + "task_card", raycastTarget=False),
                {"type": "TaskItem", "index": i, "txt_title": "txt_title", "img_icon": "img_icon",
                 "progress": "progress", "txt_percent": "progress/txt_percent", "txt_jiangli": "txt_jiangli",
                 "a_icon": "txt_jiangli/a_icon", "btn_get": "btn_get", "btn_got": "btn_got", "img_v": "img_v",
                 "over_sp": ART + "task_done"},
                children=[
                    node("txt_title", rect((0, 200), (440, 120)), text(40, DARK, 0),
                         {"type": "LocalizedComponent"}),
                    icon("img_icon", "", (0, 50), (160, 160)),
                    icon("img_v", UI + "check", (0, 90), (170, 170)),
                    bar("progress", (0, -70), (400, 44)),
                    node("txt_percent_holder", rect((0, -70), (10, 10))),
                    node("txt_jiangli", rect((30, -175), (260, 70)), text(46, WHITE, 3, align="MiddleLeft"),
                         children=[icon("a_icon", UI + "coin_icon", (-170, 0), (70, 70))]),
                    button("btn_get", LOBBY + "price_on", (0, -215), (300, 100), children=[
                        label("Label", "Claim", (0, 4), (280, 80), 44)]),
                    button("btn_got", LOBBY + "price_off", (0, -215), (300, 100), children=[
                        label("Label", "Claimed", (0, 4), (280, 80), 44)], active=False),
                ])


def fix_task_percent(item):
    # The percentage sits on the bar.
    progress = next(c for c in item["children"] if c["name"] == "progress")
    progress["children"].append(node("txt_percent", stretch(), text(32, WHITE, 3)))
    item["children"] = [c for c in item["children"] if c["name"] != "txt_percent_holder"]
    return item


task_panel = popup("TaskPanel", (1700, 880), "Daily Tasks", {"tasks": [f"Content/Tasks/Item{i}" for i in range(3)]}, [
    node("Tasks", rect((0, 0), (1600, 700)), children=[fix_task_percent(task_item(i)) for i in range(3)]),
])

# ---- sign-in calendar ----------------------------------------------------------------------

SIGN_IN_DAYS = 7


def day_item(i):
    x = (i - (SIGN_IN_DAYS - 1) / 2) * 225
    return node(f"Day{i}", rect((x, -10), (210, 300)), {"type": "SignInItem", "IndexText": "IndexText",
                                                        "RewardText": "RewardText",
                                                        "SmallRewardIcon": "SmallRewardIcon",
                                                        "BigRewardIcon": "BigRewardIcon", "GetMark": "GetMark",
                                                        "TodayMark": "TodayMark", "bgBlue": "bgBlue",
                                                        "bgGray": "bgGray", "bgRed": "bgRed",
                                                        "bgYellow": "bgYellow", "vfxRed": "vfxRed",
                                                        "vfxYellow": "vfxYellow"},
                children=[
                    node("vfxRed", rect((0, 0), (380, 460)), image(ART + "glow_red", raycastTarget=False),
                         active=False),
                    node("vfxYellow", rect((0, 0), (380, 460)), image(ART + "glow_yellow", raycastTarget=False),
                         active=False),
                    node("bgBlue", stretch(), image(ART + "day_blue", raycastTarget=False)),
                    node("bgGray", stretch(), image(ART + "day_gray", raycastTarget=False), active=False),
                    node("bgRed", stretch(), image(ART + "day_red", raycastTarget=False), active=False),
                    node("bgYellow", stretch(), image(ART + "day_yellow", raycastTarget=False), active=False),
                    node("IndexText", rect((0, 110), (190, 56)), text(34, DARK, 0), {"type": "LocalizedComponent"}),
                    node("SmallRewardIcon", rect((0, 10), (100, 100)),
                         image("", preserveAspect=True, raycastTarget=False)),
                    node("BigRewardIcon", rect((0, 10), (190, 120)),
                         image("", preserveAspect=True, raycastTarget=False), active=False),
                    node("RewardText", rect((0, -80), (190, 56)), text(36, WHITE, 3)),
                    node("TodayMark", rect((0, -132), (170, 52)), image(ART + "tag", raycastTarget=False),
                         children=[label("Label", "Today", (0, 2), (160, 46), 30)], active=False),
                    node("GetMark", rect((0, 10), (150, 150)), image(UI + "check", preserveAspect=True,
                                                                    raycastTarget=False), active=False),
                ])


sign_in_panel = popup("SignInPanel", (1700, 880), "Daily Rewards",
                      {"SignInItemList": [f"Content/Days/Day{i}" for i in range(SIGN_IN_DAYS)],
                       "obj_claimed": "Content/Hint"}, [
                          node("Days", rect((0, 0), (1600, 400)), children=[day_item(i) for i in range(SIGN_IN_DAYS)]),
                          node("Hint", rect((0, -300), (1200, 70)), text(40, DARK, 0),
                               {"type": "LocalizedComponent", "key": "Come back tomorrow!"}, active=False),
                      ])

# ---- achievements --------------------------------------------------------------------------

def hit_area():
    """The whole card as one button, under its pictures and texts (which take no touches)."""
    return node("btn", stretch(), {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "Button", "transition": "None"})


achieve_item = node("Item", rect((0, 0), (1500, 170)), image(ART + "row", raycastTarget=False),
                    {"type": "AchieveItem", "btn": "btn", "txt_title": "txt_title", "txt_des": "txt_des",
                     "txt_percent": "AchieveSlider/txt_percent", "img_head": "img_head", "img_gift": "img_gift",
                     "img_complete": "img_complete", "AchieveSlider": "AchieveSlider"},
                    children=[
                        hit_area(),
                        icon("img_head", "", (-650, 0), (120, 120)),
                        node("txt_title", rect((-300, 38), (520, 60)), text(42, DARK, 0, align="MiddleLeft"),
                             {"type": "LocalizedComponent"}),
                        node("txt_des", rect((-300, -30), (520, 56)), text(32, "#5A5670", 0, align="MiddleLeft"),
                             {"type": "LocalizedComponent"}),
                        node("AchieveSlider", rect((260, 0), (460, 48)), image(LOBBY + "loading_track",
                                                                               raycastTarget=False),
                             {"type": "Slider", "fillRect": "Fill", "interactable": False},
                             children=[node("Fill", stretch(), image(LOBBY + "loading_fill", raycastTarget=False)),
                                       node("txt_percent", stretch(), text(32, WHITE, 3))]),
                        icon("img_gift", LOBBY + "icon_gift", (620, 0), (130, 130)),
                        icon("img_complete", ART + "stamp", (620, 0), (110, 110)),
                    ])


def currency(name, sprite, x, value):
    return node(name, rect((x, BAND_Y), (260, 76)), image(LOBBY + "pill", raycastTarget=False), children=[
        icon("Icon", sprite, (-100, 0), (68, 68)),
        node(value, rect((20, 0), (170, 60)), text(38, WHITE, 3)),
    ])


achieve_panel = board("AchievePanel", "Achievements", {
    "obj_item": "Content/List/Content/Item", "content": "Content/List/Content", "btn_gaofen": "Content/btn_gaofen",
    "txt_gold": "Content/Gold/txt_gold", "txt_diamond": "Content/Diamond/txt_diamond",
    "obj_fly_gem": "Content/Fly/FlyGem", "fly_layer": "Content/Fly"}, [
    currency("Gold", UI + "coin_icon", -720, "txt_gold"),
    currency("Diamond", UI + "gem_icon", -440, "txt_diamond"),
    button("btn_gaofen", LOBBY + "price_on", (560, BAND_Y), (320, 90), children=[
        label("Label", "High Scores", (0, 4), (300, 76), 36)]),
    scroll_list("List", (1600, 680), (0, -30), 16, achieve_item),
    # Above the list; its gem stays hidden, a template of the flying ones.
    node("Fly", stretch(), children=[node("FlyGem", rect((0, 0), (80, 80)),
                                          image(UI + "gem_icon", preserveAspect=True, raycastTarget=False),
                                          active=False)]),
])

# ---- daily challenge -----------------------------------------------------------------------

challenge_panel = popup("ChallengePanel", (1500, 880), "Daily Challenge", {
    "img_map": "Content/img_map", "txt_title": "Content/img_map/txt_title", "img_gou": "Content/img_map/img_gou",
    "txt_dis": "Content/Goal/txt_dis", "txt_award": "Content/Reward/txt_award", "img_icon": "Content/Reward/img_icon",
    "TicketText": "Content/btn_start/TicketText", "TicketIcon": "Content/btn_start/TicketIcon",
    "txt_time": "Content/Time/txt_time", "btn_start": "Content/btn_start"}, [
    node("img_map", rect((-330, 40), (620, 380)), image("", preserveAspect=True, raycastTarget=False), children=[
        node("txt_title", rect((0, -225), (600, 64)), text(44, DARK, 0), {"type": "LocalizedComponent"}),
        icon("img_gou", ART + "stamp", (250, 140), (130, 130)),
    ]),
    node("Goal", rect((370, 170), (600, 80)), children=[
        label("Label", "Target", (-150, 0), (280, 70), 40, DARK, 0),
        node("txt_dis", rect((150, 0), (280, 70)), text(46, WHITE, 3)),
    ]),
    node("Reward", rect((370, 60), (600, 80)), children=[
        label("Label", "Reward", (-150, 0), (280, 70), 40, DARK, 0),
        node("img_icon", rect((40, 0), (80, 80)), image(UI + "coin_icon", preserveAspect=True, raycastTarget=False)),
        node("txt_award", rect((200, 0), (200, 70)), text(46, WHITE, 3, align="MiddleLeft")),
    ]),
    node("Time", rect((370, -50), (600, 80)), children=[
        label("Label", "Time left", (-150, 0), (280, 70), 40, DARK, 0),
        node("txt_time", rect((150, 0), (280, 70)), text(46, GOLD, 3)),
    ]),
    button("btn_start", LOBBY + "play_button", (370, -250), (520, 170), children=[
        label("Label", "Start", (0, 30), (460, 80), 56, WHITE, 4),
        node("TicketText", rect((0, -35), (440, 56)), text(34, WHITE, 3), {"type": "LocalizedComponent"}),
        icon("TicketIcon", UI + "gem_icon", (200, -35), (56, 56)),
    ]),
])

# ---- high scores ---------------------------------------------------------------------------

map_item = node("Item", rect((0, 0), (1500, 170)), image(ART + "row", raycastTarget=False),
                {"type": "GaoFenItem", "img": "img", "txt_map_name": "txt_map_name", "btn": "btn"},
                children=[
                    hit_area(),
                    icon("img", "", (-560, 0), (260, 150)),
                    node("txt_map_name", rect((0, 0), (700, 70)), text(46, DARK, 0), {"type": "LocalizedComponent"}),
                    icon("Arrow", LOBBY + "arrow_right", (640, 0), (70, 90)),
                ])

car_item = node("Item", rect((0, 0), (1500, 150)), image(ART + "row", raycastTarget=False),
                {"type": "GaoFenItem2", "img": "img", "txt_car_name": "txt_car_name", "txt_dis": "txt_dis"},
                children=[
                    icon("img", "", (-560, 0), (240, 130)),
                    node("txt_car_name", rect((-80, 0), (560, 70)), text(44, DARK, 0, align="MiddleLeft"),
                         {"type": "LocalizedComponent"}),
                    node("txt_dis", rect((480, 0), (360, 70)), text(46, "#3F5FB8", 0)),
                ])

gao_fen_panel = board("GaoFenPanel", "High Scores", {"obj_item": "Content/List/Content/Item",
                                                     "content": "Content/List/Content"}, [
    scroll_list("List", (1600, 680), (0, -30), 16, map_item),
])
gao_fen_panel2 = board("GaoFenPanel2", "High Scores", {"obj_item": "Content/List/Content/Item",
                                                       "content": "Content/List/Content"}, [
    label("Best", "Best", (480, 285), (360, 56), 38, DARK, 0),
    scroll_list("List", (1600, 620), (0, -60), 12, car_item),
])

if __name__ == "__main__":
    for name, doc in [("TaskPanel", task_panel), ("SignInPanel", sign_in_panel), ("AchievePanel", achieve_panel),
                      ("ChallengePanel", challenge_panel), ("GaoFenPanel", gao_fen_panel),
                      ("GaoFenPanel2", gao_fen_panel2)]:
        write(os.path.join(HERE, "Panel", name + ".json"), template_links(doc))
