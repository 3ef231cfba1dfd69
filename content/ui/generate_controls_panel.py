#!/usr/bin/env python3
"""Writes the controls page (content/ui/Panel/ControlsPanel.json): one row per action with its
name, its two keys (each a button that takes the next key pressed), the pad inputs and a reset,
then a line for messages and "Reset all". Row objects are named after the stored action names,
which is how ControlsPanel finds them."""
import os

from generate_menu import DARK, LOBBY, UI, WHITE, button, image, label, node, rect, stretch, text, write

HERE = os.path.dirname(os.path.abspath(__file__))

# (stored action name, text key of its name)
ACTIONS = [("gas", "Gas"), ("brake", "Brake"), ("boost", "Nitro boost"), ("pause", "Pause"),
           ("up", "Up"), ("down", "Down"), ("left", "Left"), ("right", "Right"),
           ("confirm", "Confirm"), ("back", "Back")]
ROW_TOP, ROW_STEP = 262, 58


def key_button(name, x):
    return button(name, LOBBY + "price_on", (x, 0), (250, 52),
                  children=[node("txt", rect((0, 2), (230, 46)), text(28, WHITE, 2))])


def row(index, action, key):
    return node(action, rect((0, ROW_TOP - index * ROW_STEP), (1560, 56)), children=[
        label("txt_action", key, (-620, 0), (300, 56), 32, DARK, 0),
        key_button("btn_key0", -300),
        key_button("btn_key1", -30),
        node("txt_pad", rect((300, 0), (320, 56)), text(24, DARK, 0)),
        button("btn_reset", UI + "button_wide", (630, 0), (200, 52),
               children=[label("txt", "Reset", (0, 2), (180, 46), 26, WHITE, 2)]),
    ])


panel = node("ControlsPanel", stretch(),
             {"type": "ControlsPanel", "formName": "ControlsPanel", "mask": "mask", "canvasGroup": "Content",
              "btn_close": "Content/btn_close", "btn_mask": "mask", "txt_message": "Content/txt_message",
              "btn_resetAll": "Content/btn_resetAll"},
             children=[
                 node("mask", stretch(), image("", color=[0, 0, 0, 0.7], alpha=0), {"type": "Button", "transition": "None"}),
                 node("Content", rect((0, 0), (1660, 1000)), {"type": "CanvasGroup"}, image(LOBBY + "dialog"), children=[
                     label("txt_title", "Controls", (0, 430), (800, 80), 56, WHITE, 3),
                     button("btn_close", UI + "close", (770, 440), (100, 100)),
                     node("Rows", rect((0, 0), (1600, 800)), children=[row(i, a, k) for i, (a, k) in enumerate(ACTIONS)]),
                     node("txt_message", rect((0, -325), (1400, 46)), text(30, "#C0392B", 0)),
                     button("btn_resetAll", UI + "button_wide", (0, -392), (340, 76),
                            children=[label("txt", "Reset all", (0, 2), (320, 66), 32, WHITE, 2)]),
                 ]),
             ])

if __name__ == "__main__":
    write(os.path.join(HERE, "Panel", "ControlsPanel.json"), panel)
