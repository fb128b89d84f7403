#!/usr/bin/env python3
"""Prints a window title as the agent shows it in a language, as an anchored
pattern for xdotool: the translation of the .ts file when it is finished
(lrelease leaves unfinished ones out, so the English shows), the pseudo text
for "pseudo", the English itself for "en".

    shown_title.py <source folder> <language> <context> <English title>
"""
import re
import sys
import xml.etree.ElementTree as ET


def shown(top, language, context, source):
    if language == "pseudo":
        sys.path.insert(0, top + "/tools/pseudo_locale")
        import pseudo_translation
        return pseudo_translation.pseudo(source)
    if language == "en":
        return source
    root = ET.parse(f"{top}/resources/translations/agent_{language}.ts").getroot()
    for ctx in root.iter("context"):
        if ctx.findtext("name") != context:
            continue
        for message in ctx.iter("message"):
            translation = message.find("translation")
            if (message.findtext("source") == source and translation is not None
                    and translation.get("type") != "unfinished" and translation.text):
                return translation.text
    return source


if __name__ == "__main__":
    title = shown(*sys.argv[1:5])
    print("^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", title) + "$")
