#!/usr/bin/env python3
"""Makes the pseudo translation: every source text of a lupdate .ts file about
40 % longer and accented, inside [ and ] so that a test can tell a translated
text from one that never went through tr(). Placeholders (%1, %n, %L1), the
mnemonic &, HTML tags and entities stay as they are.

    pseudo_translation.py <sources.ts> <pseudo.ts>
"""
import re
import sys
import xml.etree.ElementTree as ET

ACCENTED = dict(zip(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "àƀçđéƒĝĥîĵķľɱñöþǫŕšţûṽŵẋýžÀƁÇĐÉƑĜĤÎĴĶĽṀÑÖÞǪŔŠŢÛṼŴẊÝŽ"))
# Kept as written: placeholders, tags, entities, a mnemonic's & and "&&".
KEPT = re.compile(r"%L?\d+|%L?n|<[^>]*>|&[A-Za-z]+;|&#\d+;|&&|&")
GROWTH = 0.4
PAD = "\u00b7"


def pseudo(text):
    parts = []
    last = 0
    visible = 0
    for match in KEPT.finditer(text):
        plain = text[last:match.start()]
        parts.append("".join(ACCENTED.get(c, c) for c in plain))
        visible += len(plain)
        parts.append(match.group(0))
        last = match.end()
    plain = text[last:]
    parts.append("".join(ACCENTED.get(c, c) for c in plain))
    visible += len(plain)
    padding = max(3, round(visible * GROWTH))  # short texts grow most in real languages
    return "[" + "".join(parts) + " " + PAD * padding + "]"


def main(source_path, pseudo_path):
    tree = ET.parse(source_path)
    root = tree.getroot()
    root.set("language", "en")  # two plural forms
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            for old in message.findall("translation"):
                message.remove(old)
            translation = ET.SubElement(message, "translation")
            if name == "QGuiApplication" and source == "QT_LAYOUT_DIRECTION":
                translation.text = "LTR"
            elif message.get("numerus") == "yes":
                for _ in range(2):
                    ET.SubElement(translation, "numerusform").text = pseudo(source)
            else:
                translation.text = pseudo(source)
    tree.write(pseudo_path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
