#!/usr/bin/env python3
"""Writes the menu scene (content/scenes/menu.json) and the garage's confirmation templates
(content/ui/Panel/UpgradePanel.json, CostPanel.json). Canvas units: 1080 high, 1920 wide at
16:9 and wider on longer screens, so everything hangs from the edge it belongs to."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DARK = "#2B2840"
WHITE = "#FFFFFF"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(**extra):
    d = {"type": "RectTransform", "stretch": True}
    d.update(extra)
    return d


def node(name, *components, children=(), active=None):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if active is not None:
        o["active"] = active
    return o


def image(sprite, **extra):
    d = {"type": "Image", "sprite": sprite}
    d.update(extra)
    return d


def text(size, color=WHITE, outline=0, align=None, **extra):
    d = {"type": "Text", "fontSize": size, "color": color, "bestFit": True, "minFontSize": 18}
    if outline:
        d.update({"outline": outline, "outlineColor": DARK})
    if align:
        d["alignment"] = align
    d.update(extra)
    return d


def label(name, key, pos, size, font, color=WHITE, outline=3, **extra):
    return node(name, rect(pos, size, **extra), text(font, color, outline),
                {"type": "LocalizedComponent", "key": key})


def button(name, sprite, pos, size, *more, children=(), anchor=(0.5, 0.5), active=None, preserve=False):
    img = image(sprite, preserveAspect=True) if preserve else image(sprite)
    return node(name, rect(pos, size, anchor), img, {"type": "Button"}, *more, children=children, active=active)


def icon(name, sprite, pos, size, **extra):
    return node(name, rect(pos, size), image(sprite, preserveAspect=True, raycastTarget=False, **extra))


UI = "art/ui/"
LOBBY = "art/ui/lobby/"

# ---- header -------------------------------------------------------------------------------


def round_button(name, sprite, x, mark=None):
    children = [icon("Icon", sprite, (0, 4), (72, 72))]
    if mark:
        children.append(node(mark, rect((38, 38), (40, 40)), image(LOBBY + "red_dot", raycastTarget=False),
                             active=False))
    return button(name, LOBBY + "round_button", (x, -6), (104, 104), children=children, anchor=(0, 0.5))


def pill(name, sprite, x, value_name, plus_name):
    return node(name, rect((x, -6), (320, 90), (1, 0.5)), image(LOBBY + "pill", raycastTarget=False), children=[
        icon("Icon", sprite, (-140, 4), (84, 84)),
        node(value_name, rect((-10, 4), (180, 70)), text(44, WHITE, 3)),
        button(plus_name, LOBBY + "plus", (132, 4), (72, 72)),
    ])


header = node(
    "Header",
    rect((0, 0), (0, 130), (0, 1), (1, 1), (0.5, 1)),
    image(LOBBY + "header_bar", raycastTarget=False),
    {"type": "Header", "btn_ad_gold": "Coins/btn_ad_gold", "btn_diamond_gold": "Gems/btn_diamond_gold",
     "btn_danqi_gold": "Nitro/btn_danqi_gold", "txt_gold": "Coins/txt_gold", "txt_diamond": "Gems/txt_diamond",
     "txt_nitrogen": "Nitro/txt_nitrogen", "btn_task": "btn_task", "btn_achv": "btn_achv",
     "btn_setting": "btn_setting", "btn_signIn": "btn_signIn", "btn_goldDiscount": "btn_goldDiscount",
     "btn_adDiscount": "btn_adDiscount", "task_gang": "btn_task/task_gang", "achieve_gang": "btn_achv/achieve_gang",
     "txt_adDiscountTime": "btn_adDiscount/txt_adDiscountTime"},
    children=[
        round_button("btn_setting", UI + "settings", 80),
        round_button("btn_signIn", LOBBY + "icon_signin", 200),
        round_button("btn_task", LOBBY + "icon_task", 320, "task_gang"),
        round_button("btn_achv", LOBBY + "icon_achieve", 440, "achieve_gang"),
        pill("Coins", UI + "coin_icon", -940, "txt_gold", "btn_ad_gold"),
        pill("Gems", UI + "gem_icon", -590, "txt_diamond", "btn_diamond_gold"),
        pill("Nitro", UI + "nitro_icon", -240, "txt_nitrogen", "btn_danqi_gold"),
        button("btn_goldDiscount", LOBBY + "icon_gift", (80, -75), (110, 110), anchor=(0, 0), preserve=True),
        button("btn_adDiscount", LOBBY + "icon_discount", (220, -75), (110, 110), anchor=(0, 0), preserve=True,
               children=[node("txt_adDiscountTime", rect((60, -36), (140, 48)), text(36, WHITE, 3))]),
    ])

# ---- garage lists -------------------------------------------------------------------------

CONTENT_AREA = dict(anchor=(0, 0), anchor_max=(1, 1))


def panel_rect():
    # Between the row under the header (270 from the top) and the tab bar (340 from the bottom, which
    # leaves the bottom banner its strip).
    return rect((0, 35), (0, -610), **CONTENT_AREA)


def page_list(item_type, fields, card_children):
    page = node("Page", rect((0, 0), (640, 460)), item_type | fields, children=[
        node("Card", stretch(), image(LOBBY + "card", raycastTarget=False)),
        *card_children,
    ])
    return node("List", rect((0, 0), (0, 0), (0, 0), (1, 1)),
                {"type": "RectMask"},
                {"type": "PageList", "content": "Content", "pageTemplate": "Page", "pageWidth": 720},
                children=[node("Content", rect((0, 0), (720, 460))), page])


def arrows():
    return [
        button("btn_pre", LOBBY + "arrow_left", (90, 0), (100, 120), anchor=(0, 0.5)),
        button("btn_next", LOBBY + "arrow_right", (-90, 0), (100, 120), anchor=(1, 0.5)),
    ]


def price_button(extra_children):
    return button("btn_unlock", LOBBY + "price_on", (0, -168), (310, 92), children=[
        node("obj_price", rect((0, 6), (300, 90)), children=[
            icon("icon", UI + "coin_icon", (-100, 0), (70, 70)),
            node("txt_price", rect((36, 0), (190, 80)), text(44, WHITE, 3)),
        ]),
        *extra_children,
    ])


lock_overlay = node("obj_lock", stretch(), image(LOBBY + "card_lock", raycastTarget=False), children=[
    icon("Lock", UI + "lock", (0, 80), (140, 140)),
])

car_panel = node("Car_Panel", panel_rect(), {"type": "CarPanel", "scroll": "List", "btn_pre": "btn_pre",
                                             "btn_next": "btn_next"}, children=[
    page_list({"type": "CarItem"},
              {"txt_name": "txt_name", "img_car": "img_car", "obj_lock": "obj_lock",
               "btn_unlock": "btn_unlock", "obj_price": "btn_unlock/obj_price", "obj_unlocked": "btn_unlock/Owned",
               "icon": "btn_unlock/obj_price/icon", "txt_price": "btn_unlock/obj_price/txt_price"},
              [icon("img_car", "", (0, 70), (500, 250)),
               node("txt_name", rect((0, -88), (600, 60)), text(46, DARK, 0), {"type": "LocalizedComponent"}),
               lock_overlay,
               price_button([label("Owned", "Upgrade", (0, 6), (300, 80), 44)])]),
    *arrows(),
], active=False)

map_panel = node("Map_Panel", panel_rect(), {"type": "MapPanel", "scroll": "List", "btn_pre": "btn_pre",
                                             "btn_next": "btn_next", "btn_paste": "btn_paste"}, children=[
    page_list({"type": "MapItem"},
              {"txt_name": "txt_name", "img_map": "img_map", "obj_lock": "obj_lock",
               "btn_unlock": "btn_unlock", "obj_price": "btn_unlock/obj_price", "obj_unlocked": "btn_unlock/Owned",
               "icon": "btn_unlock/obj_price/icon", "txt_price": "btn_unlock/obj_price/txt_price",
               "obj_dis": "obj_dis", "txt_dis": "obj_dis/txt_dis", "flagRoadText": "obj_dis/flagRoadText"},
              [icon("img_map", "", (0, 70), (560, 260)),
               node("txt_name", rect((0, -88), (600, 60)), text(46, DARK, 0), {"type": "LocalizedComponent"}),
               node("obj_dis", rect((0, 175), (600, 56)), children=[
                   label("Best", "Best", (-200, 0), (180, 56), 36),
                   node("txt_dis", rect((-40, 0), (160, 56)), text(38, WHITE, 3)),
                   node("flagRoadText", rect((180, 0), (280, 56)), text(34, "#FFE98A", 3),
                        {"type": "LocalizedComponent", "key": "达到:{0}m", "HasParameters": True}),
               ]),
               lock_overlay,
               price_button([label("Owned", "Vehicles", (0, 6), (300, 80), 44)])]),
    *arrows(),
    # Above the cards and clear of the daily challenge, so it reads as the page's own.
    button("btn_paste", UI + "button_wide", (495, 65), (320, 96), anchor=(0, 1), children=[
        label("Label", "Paste ghost", (0, 4), (280, 76), 36)]),
], active=False)

# ---- part upgrades ------------------------------------------------------------------------


def part_item(i):
    return node(f"Item{i}", rect((0, 0), (360, 470)), image(LOBBY + "part_card"), {"type": "Button", "transition": "None"},
                {"type": "UpGrade_Item", "icon": "icon", "txt_name": "txt_name", "level": "level",
                 "progress": "progress", "btn_up": "btn_up", "btn_down": "btn_down", "btn_unlock": "btn_unlock",
                 "img_price": "btn_unlock", "price": "btn_unlock/price",
                 "sp_enable": LOBBY + "price_on", "sp_disable": LOBBY + "price_off"},
                children=[
                    icon("icon", "", (0, 140), (150, 150)),
                    node("txt_name", rect((0, 20), (360, 64)), text(42, DARK, 0), {"type": "LocalizedComponent"}),
                    node("level", rect((0, -40), (300, 56)), text(40, "#3F5FB8", 0)),
                    node("progress", rect((0, -95), (372, 34)),
                         {"type": "LayoutGroup", "axis": "Horizontal", "spacing": 2},
                         {"type": "MySlider", "img_obj": "pip", "lock_icon": LOBBY + "pip_lock",
                          "disable_icon": LOBBY + "pip_disable", "enable_icon": LOBBY + "pip_enable",
                          "active_icon": LOBBY + "pip_active"},
                         children=[node("pip", rect((0, 0), (13, 32)), image(LOBBY + "pip_lock", raycastTarget=False),
                                        active=False)]),
                    button("btn_down", LOBBY + "arrow_left", (-150, -185), (70, 84), preserve=True),
                    button("btn_up", LOBBY + "arrow_right", (150, -185), (70, 84), preserve=True),
                    button("btn_unlock", LOBBY + "price_on", (0, -185), (220, 80), children=[
                        icon("coin", UI + "coin_icon", (-72, 0), (56, 56)),
                        node("price", rect((22, 0), (140, 64)), text(38, WHITE, 3)),
                    ]),
                ])


upgrade_panel = node("Upgrade_Panel", panel_rect(), {"type": "UpGrade", "items": [f"Items/Item{i}" for i in range(4)]},
                     children=[node("Items", stretch(), {"type": "LayoutGroup", "axis": "Horizontal", "spacing": 36},
                                    children=[part_item(i) for i in range(4)])],
                     active=False)

# ---- shop ---------------------------------------------------------------------------------


def offer(name, sprite, key, x):
    return node(name, rect((x, 0), (460, 470)), image(LOBBY + "part_card"), {"type": "Button"}, children=[
        icon("Icon", sprite, (0, 130), (190, 190)),
        label("Text", key, (0, -40), (440, 150), 40, DARK, 0),
        node("Watch", rect((0, -185), (300, 90)), image(LOBBY + "price_on", raycastTarget=False), children=[
            icon("Video", UI + "video", (0, 4), (70, 70))]),
    ])


shop_panel = node("Shop_Panel", panel_rect(), {"type": "ShopPanel", "btn_gold": "Coins", "btn_diamond": "Gems",
                                               "btn_nitrogen": "Nitro"}, children=[
    offer("Coins", UI + "coin_icon", "video文本1", -560),
    offer("Gems", UI + "gem_icon", "video文本2", 0),
    offer("Nitro", UI + "nitro_icon", "Watch a video to get 1 nitro boost!", 560),
], active=False)

# ---- tab bar, Play, challenge -------------------------------------------------------------


def tab(name, sprite, key, x):
    # The slot holds the place; the tab inside rises when selected.
    return node(f"Slot_{name}", rect((x, 185), (240, 140), (0, 0)), children=[
        node(name, rect((0, 0), (240, 140)), image(LOBBY + "tab"), {"type": "Button"}, children=[
            node("ON", stretch(), image(LOBBY + "tab_on", raycastTarget=False), active=False),
            icon("Icon", sprite, (0, 20), (84, 84)),
            label("Label", key, (0, -44), (220, 46), 32),
        ])])


tabs = node("Tabs", stretch(), children=[
    tab("Btn_Shop", LOBBY + "icon_shop", "Shop", 150),
    tab("Btn_Map", LOBBY + "icon_map", "Maps", 405),
    tab("Btn_Car", LOBBY + "icon_car", "Vehicles", 660),
    tab("Btn_Upgrade", LOBBY + "icon_upgrade", "Upgrade", 915),
])

play = button("Btn_Play", LOBBY + "play_button", (-250, 195), (420, 170), anchor=(1, 0), children=[
    icon("Icon", UI + "play", (-120, 6), (90, 90)),
    label("Label", "Play", (40, 6), (250, 110), 68, WHITE, 4),
])

selection = node("Selection", rect((-600, 195), (220, 140), (1, 0)), image(LOBBY + "mini_frame", raycastTarget=False),
                 children=[icon("mini_map", "", (0, 10), (190, 110)),
                           node("mini_car", rect((30, -30), (120, 72)), image("", raycastTarget=False,
                                                                              preserveAspect=True))])

challenge = button("ChallengeButton", LOBBY + "challenge_button", (-200, -205), (340, 110), anchor=(1, 1), children=[
    label("Label", "Daily Challenge", (0, 20), (300, 50), 34),
    node("ChallengeTime", rect((0, -24), (300, 48)), text(36, "#FFE98A", 3)),
], active=False)


def pointer(name, pos, anchor=(0.5, 0.5)):
    return node(name, rect(pos, (130, 130), anchor), image(UI + "tutor_hand", raycastTarget=False,
                                                           preserveAspect=True), active=False)


lobby = node("Lobby", stretch(), active=False, children=[
    shop_panel, map_panel, car_panel, upgrade_panel, header, tabs, selection, play, challenge,
    pointer("img_tutorTune", (960, 150), (0, 0)),
    pointer("img_tutorUpG", (-300, -230)),
    pointer("img_tutorUpG2", (90, -300)),
    pointer("img_tutorPlay", (-140, 160), (1, 0)),
])

loading = node("Loading", stretch(), children=[
    icon("Logo", UI + "logo", (0, 140), (900, 300)),
    node("l_progress", rect((0, -170), (1000, 60)), image(LOBBY + "loading_track", raycastTarget=False),
         {"type": "Slider", "fillRect": "Fill", "interactable": False}, children=[
             node("Fill", stretch(), image(LOBBY + "loading_fill", raycastTarget=False))]),
    node("l_text", rect((0, -250), (300, 70)), text(48, WHITE, 3)),
    label("Loading", "Loading...", (0, -330), (600, 60), 40),
])

backdrop = node("Backdrop", stretch(), image("art/maps/countryside/sky", raycastTarget=False), children=[
    node("Far", rect((0, 0), (0, 420), (0, 0), (1, 0), (0.5, 0)),
         image("art/maps/countryside/background_far", raycastTarget=False)),
    node("Near", rect((0, -30), (0, 330), (0, 0), (1, 0), (0.5, 0)),
         image("art/maps/countryside/background_near", raycastTarget=False)),
])

game_ui = {
    "type": "GameUI", "loadingTransform": "Loading", "lobbyTransform": "Lobby", "UItransforms": ["Loading", "Lobby"],
    "Upgrade_Panel": "Lobby/Upgrade_Panel", "Shop_Panel": "Lobby/Shop_Panel", "Map_Panel": "Lobby/Map_Panel",
    "Car_Panel": "Lobby/Car_Panel",
    "PanelTransforms": ["Lobby/Shop_Panel", "Lobby/Map_Panel", "Lobby/Car_Panel", "Lobby/Upgrade_Panel"],
    "Btn_Shop": "Lobby/Tabs/Slot_Btn_Shop/Btn_Shop", "Btn_Map": "Lobby/Tabs/Slot_Btn_Map/Btn_Map", "Btn_Car": "Lobby/Tabs/Slot_Btn_Car/Btn_Car",
    "Btn_Upgrade": "Lobby/Tabs/Slot_Btn_Upgrade/Btn_Upgrade", "Btn_Play": "Lobby/Btn_Play",
    "ToggleButtons": ["Lobby/Tabs/Slot_Btn_Shop/Btn_Shop", "Lobby/Tabs/Slot_Btn_Map/Btn_Map", "Lobby/Tabs/Slot_Btn_Car/Btn_Car", "Lobby/Tabs/Slot_Btn_Upgrade/Btn_Upgrade"],
    "carPanel": "Lobby/Car_Panel", "mapPanel": "Lobby/Map_Panel", "upgradepanel": "Lobby/Upgrade_Panel",
    "l_progress": "Loading/l_progress", "l_text": "Loading/l_text",
    "mini_map": "Lobby/Selection/mini_map", "mini_car": "Lobby/Selection/mini_car",
    "img_tutorTune": "Lobby/img_tutorTune", "img_tutorUpG": "Lobby/img_tutorUpG",
    "img_tutorUpG2": "Lobby/img_tutorUpG2", "img_tutorPlay": "Lobby/img_tutorPlay",
    "obj_shop_on": "Lobby/Tabs/Slot_Btn_Shop/Btn_Shop/ON", "obj_map_on": "Lobby/Tabs/Slot_Btn_Map/Btn_Map/ON",
    "obj_car_on": "Lobby/Tabs/Slot_Btn_Car/Btn_Car/ON", "obj_upgrade_on": "Lobby/Tabs/Slot_Btn_Upgrade/Btn_Upgrade/ON",
    "ChallengeButton": "Lobby/ChallengeButton", "ChallengeTime": "Lobby/ChallengeButton/ChallengeTime",
}

canvas = {"name": "Canvas", "tag": "UICanvas",
          "components": [stretch(), {"type": "Canvas", "referenceResolution": [1920, 1080]}, game_ui],
          "children": [backdrop, loading, lobby,
                       node("NormalFormNode", stretch()), node("FixedFormNode", stretch()),
                       node("PopUpFormNode", stretch())]}

# The world camera the start-up expects of every scene; the menu draws only its canvas over it.
camera = {"name": "Main Camera", "components": [{"type": "Camera"}]}

# The menu's music and the sound switches of every screen.
audio = {"name": "AudioManager", "components": [{"type": "AudioManager", "bgm": "sounds/music_menu"}]}

scene = {"name": "Menu", "objects": [camera, canvas, audio]}

# ---- confirmations ------------------------------------------------------------------------


def dialog(form, fields, children):
    return {"name": form, "components": [stretch(), {"type": form, "formName": form, "mask": "mask",
                                                      "canvasGroup": "Content", "btn_close": "Content/btn_close",
                                                      "btn_mask": "mask"} | fields],
            "children": [
                node("mask", stretch(), {"type": "Image", "color": [0, 0, 0, 0.7], "alpha": 0},
                     {"type": "Button", "transition": "None"}),
                node("Content", rect((0, 0), (1100, 720)), {"type": "CanvasGroup"}, image(LOBBY + "dialog"),
                     children=[*children,
                               button("btn_close", UI + "close", (500, 300), (100, 100), preserve=True)]),
            ]}


upgrade_form = dialog("UpgradePanel", {
    "txt_title": "Content/txt_title", "txt_des": "Content/txt_des", "txt_img_des": "Content/des_icon/txt_img_des",
    "btn_gold": "Content/btn_gold", "txt_btn_gold": "Content/btn_gold/txt_btn_gold",
    "a_icon": "Content/btn_gold/a_icon",
    "des_icon": "Content/des_icon", "AdDiscountMark": "Content/AdDiscountMark"}, [
    node("txt_title", rect((0, 290), (900, 90)), text(56, WHITE, 4)),
    node("txt_des", rect((0, 75), (900, 300)), text(46, DARK)),
    node("des_icon", rect((0, 130), (560, 250)), image("", preserveAspect=True, raycastTarget=False), children=[
        node("txt_img_des", rect((0, -165), (900, 70)), text(36, DARK))]),
    button("btn_gold", LOBBY + "price_on", (0, -255), (440, 130), children=[
        icon("a_icon", UI + "coin_icon", (-140, 4), (84, 84)),
        node("txt_btn_gold", rect((40, 4), (300, 100)), text(56, WHITE, 4)),
    ]),
    icon("AdDiscountMark", LOBBY + "icon_discount", (250, -220), (110, 110)),
])

cost_form = dialog("CostPanel", {"txt_des": "Content/txt_des", "btn_ad": "Content/btn_ad",
                                 "txt_btn": "Content/btn_ad/txt_btn", "a_icon": "Content/btn_ad/a_icon"}, [
    node("txt_des", rect((0, 100), (900, 300)), text(52, DARK)),
    button("btn_ad", LOBBY + "price_on", (0, -255), (440, 130), children=[
        icon("a_icon", UI + "gem_icon", (-140, 4), (84, 84)),
        node("txt_btn", rect((40, 4), (300, 100)), text(56, WHITE, 4)),
    ]),
])


def absolute_links(obj, path=""):
    """Scene references are paths from the scene root; the layout above writes them relative to
    the object that holds the component. Rewrites every value that names a node below its owner."""
    here = f"{path}/{obj['name']}" if path else obj["name"]

    def find(o, rel):
        for part in rel.split("/"):
            o = next((c for c in o.get("children", []) if c["name"] == part), None)
            if o is None:
                return None
        return o

    def fix(v):
        if isinstance(v, str) and v and find(obj, v) is not None:
            return f"{here}/{v}"
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v

    for comp in obj.get("components", []):
        for key, value in comp.items():
            if key not in ("type", "key", "sprite"):
                comp[key] = fix(value)
    for child in obj.get("children", []):
        absolute_links(child, here)


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    absolute_links(canvas)
    write(os.path.join(HERE, "..", "scenes", "menu.json"), scene)
    write(os.path.join(HERE, "Panel", "UpgradePanel.json"), upgrade_form)
    write(os.path.join(HERE, "Panel", "CostPanel.json"), cost_form)
