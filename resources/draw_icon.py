#!/usr/bin/python3
"""Draws the agent's application icon: a teal disc with a mint ring and a mint
play mark, on a transparent square. Reproducible: the same Pillow gives the same
bytes. Usage: /usr/bin/python3 resources/draw_icon.py [output.png] (default: icon.png
beside this script); with --hicolor [folder] it draws the smaller sizes of the desktop
icon theme instead (default: hicolor/ beside this script), each drawn at its own size; with
--ico [file] the Windows icon with every size Explorer asks for, each drawn at its own size
(default: windows/TimeTrackingAgent.ico beside this script)."""

import sys
from pathlib import Path

from PIL import Image, ImageDraw

SIZE = 256
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128)  # 256 is icon.png itself
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)  # small icons at 100-250 %, tiles, large icons
ICON_NAME = "time-tracking-agent"
SCALE = 4  # drawn large, then reduced, for smooth edges
TEAL = (22, 57, 69, 255)  # #163945
TEAL_LIGHT = (45, 94, 110, 255)  # #2D5E6E
MINT = (93, 227, 166, 255)  # #5DE3A6


def draw(size: int) -> Image.Image:
    big = size * SCALE
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    pen = ImageDraw.Draw(image)
    margin = big * 0.04
    pen.ellipse((margin, margin, big - margin, big - margin), fill=TEAL)
    inner = big * 0.10
    pen.ellipse((inner, inner, big - inner, big - inner), fill=TEAL_LIGHT)
    ring = big * 0.16
    pen.ellipse((ring, ring, big - ring, big - ring), outline=MINT, width=int(big * 0.045))
    # Play mark, nudged right so that it looks centred.
    cx, cy, r = big * 0.53, big * 0.5, big * 0.19
    pen.polygon([(cx - r * 0.75, cy - r), (cx - r * 0.75, cy + r), (cx + r, cy)], fill=MINT)
    return image.resize((size, size), Image.LANCZOS)


def main() -> None:
    args = sys.argv[1:]
    if args[:1] == ["--hicolor"]:
        root = Path(args[1]) if len(args) > 1 else Path(__file__).with_name("hicolor")
        for size in HICOLOR_SIZES:
            folder = root / f"{size}x{size}" / "apps"
            folder.mkdir(parents=True, exist_ok=True)
            draw(size).save(folder / f"{ICON_NAME}.png", format="PNG", optimize=True)
        return
    if args[:1] == ["--ico"]:
        out = Path(args[1]) if len(args) > 1 else Path(__file__).parent / "windows" / "TimeTrackingAgent.ico"
        out.parent.mkdir(parents=True, exist_ok=True)
        images = [draw(size) for size in ICO_SIZES]
        images[-1].save(out, format="ICO", sizes=[(s, s) for s in ICO_SIZES], append_images=images[:-1])
        return
    out = Path(args[0]) if args else Path(__file__).with_name("icon.png")
    draw(SIZE).save(out, format="PNG", optimize=True)


if __name__ == "__main__":
    main()
