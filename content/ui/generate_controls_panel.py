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
ROW_TOP, ROW_STEP = 262, 56


def key_button(name, x):
    return button(name, LOBBY + "price_on", (x, 0), (250, 50),
                  children=[node("txt", rect((0, 2), (230, 44)), text(28, WHITE, 2))])


def row(index, action, key):
    return node(action, rect((0, ROW_TOP - index * ROW_STEP), (1560, 54)), children=[
        label("txt_action", key, (-620, 0), (300, 54), 32, DARK, 0),
        key_button("btn_key0", -300),
        key_button("btn_key1", -30),
        node("txt_pad", rect((320, 0), (400, 54)), text(24, DARK, 0)),
        button("btn_reset", UI + "button_wide", (640, 0), (230, 50),
               children=[label("txt", "Reset", (0, 2), (210, 46), 26, WHITE, 2)]),
    ])


panel = node("ControlsPanel", stretch(),
             {"type": "ControlsPanel", "formName": "ControlsPanel", "mask": "mask", "canvasGroup": "Content",
              "btn_close": "Content/btn_close", "btn_mask": "mask", "txt_message": "Content/txt_message",
              "btn_resetAll": "Content/btn_resetAll"},
             children=[
                 node("mask", stretch(), image("", color=[0, 0, 0, 0.7], alpha=0), {"type": "Button", "transition": "None"}),
                 # Clear of the banner strip at the bottom; the plain card, as the settings have.
                 node("Content", rect((0, 45), (1660, 920)), {"type": "CanvasGroup"}, image(LOBBY + "dialog_tall"),
                      children=[
                     label("txt_title", "Controls", (0, 392), (800, 80), 56, WHITE, 3),
                     button("btn_close", UI + "close", (770, 400), (100, 100)),
                     node("Rows", rect((0, 0), (1600, 800)), children=[row(i, a, k) for i, (a, k) in enumerate(ACTIONS)]),
                     node("txt_message", rect((0, -300), (1400, 46)), text(30, "#C0392B", 0)),
                     button("btn_resetAll", UI + "button_wide", (0, -372), (340, 76),
                            children=[label("txt", "Reset all", (0, 2), (320, 66), 32, WHITE, 2)]),
                 ]),
             ])

if __name__ == "__main__":
    write(os.path.join(HERE, "Panel", "ControlsPanel.json"), panel)
